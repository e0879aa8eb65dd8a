#pragma once

// The folder chooser window: a tree of the folders on disk, the chosen one
// named above it, and "New Folder".

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "dialogs/model/folder_chooser.h"

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace tessel {

class FolderChooserDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks for the name of a new folder: the answer, none when cancelled.
  using Prompt = std::function<std::optional<std::string>(const std::string& caption,
                                                          const std::string& label)>;

  FolderChooserDialog(FolderChooserModel& model, Prompt prompt, QWidget* parent = nullptr);

  void accept() override;
  void reject() override;
  // "&New Folder".
  void NewFolderClick();

  QTreeView* Tree() const { return tree_; }
  QLabel* Label() const { return label_; }
  QFileSystemModel* Folders() const { return folders_; }
  // Puts the tree on a folder (the nearest one that exists).
  void SelectFolder(const QString& folder);

  // Shows the chooser modally from a start folder: the folder chosen, empty
  // after Cancel.
  static std::string Choose(QWidget* parent, const std::string& startFolder,
                            const QString& caption);

 private:
  FolderChooserModel& model_;
  Prompt prompt_;
  QFileSystemModel* folders_ = nullptr;
  QTreeView* tree_ = nullptr;
  QLabel* label_ = nullptr;
};

}  // namespace tessel
