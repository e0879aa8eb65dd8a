#pragma once

// The folder chooser: a tree of folders with the chosen one named above it,
// and a button that makes a new folder inside the chosen one. The result is
// the chosen folder, or nothing after Cancel.

#include <optional>
#include <string>

namespace tessel {

class FolderChooserModel {
 public:
  // The folder the tree starts on; one final separator is dropped.
  void SetStartDirectory(const std::string& folder);
  std::string GetSelectedDirectory() const { return selected_; }
  // Showing, and every click in the tree: the label follows the choice.
  void FormShow() { Label = selected_; }
  void Select(const std::string& folder);

  void OK() { Result = selected_; }
  void Cancel() { Result.clear(); }

  // "New Folder" with the answer of its prompt: an empty answer (or none)
  // does nothing; otherwise the folder is made inside the chosen one. A folder
  // that cannot be made is not told; the tree then simply lacks it. The full
  // path of the folder made, or empty.
  std::string NewFolder(const std::optional<std::string>& answer);

  // The prompt of "New Folder".
  static constexpr const char* kNewFolderCaption = "New Folder";
  static constexpr const char* kNewFolderLabel = "Enter name for new folder:";

  std::string Label;
  std::string Result;

 private:
  std::string selected_;
};

}  // namespace tessel
