/*
 * Shows the folders on disk as a tree and keeps a FolderChooserModel in step with the current one.
 * Moving in the tree passes the path to the model's Select, and the label then shows the text the
 * model made of it. OK and Cancel are reported to the model before the window closes. Choose wraps
 * all this in one modal call and reads the answer from the model, not from the dialog's return
 * code.
 */
#include "dialogs/ui/folder_chooser_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace tessel {

FolderChooserDialog::FolderChooserDialog(FolderChooserModel& model, Prompt prompt, QWidget* parent)
    : QDialog(parent), model_(model), prompt_(std::move(prompt)) {
  setWindowTitle(tr("Choose a Folder"));
  auto* root = new QVBoxLayout(this);
  label_ = new QLabel(this);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  root->addWidget(label_);
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  // QFileSystemModel reads nothing from disk until a root path is set. The tree gets no root index
  // of its own, so it shows the model from the top.
  folders_->setRootPath(QDir::rootPath());
  tree_ = new QTreeView(this);
  tree_->setModel(folders_);
  // Column 0 holds the name; the others, such as size and date, are hidden.
  for (int c = 1; c < folders_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->header()->hide();
  tree_->setAccessibleName(tr("Folders"));
  root->addWidget(tree_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* newFolder = buttons->addButton(tr("&New Folder"), QDialogButtonBox::ActionRole);
  newFolder->setToolTip(tr("Make a new folder inside the chosen one"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(newFolder, &QPushButton::clicked, this, &FolderChooserDialog::NewFolderClick);
  root->addWidget(buttons);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // The current index can become invalid, for instance when the model drops its rows;
            // the last choice is then kept.
            if (!current.isValid()) return;
            model_.Select(QDir::toNativeSeparators(folders_->filePath(current)).toStdString());
            label_->setText(QString::fromStdString(model_.Label));
          });
  resize(400, 420);
  // Comes after the connection above, so that moving the tree already updates the model and the
  // label. FormShow runs on the chosen folder, and the label is read again in case it changed the
  // text.
  SelectFolder(QString::fromStdString(model_.GetSelectedDirectory()));
  model_.FormShow();
  label_->setText(QString::fromStdString(model_.Label));
}

void FolderChooserDialog::SelectFolder(const QString& folder) {
  // A folder that is not there (any more): its nearest parent that is.
  QString path = folder.isEmpty() ? QDir::currentPath() : QDir::fromNativeSeparators(folder);
  QFileInfo info(path);
  // Climbs one level at a time: with only /a present, /a/b/c becomes /a/b and then /a. A path to a
  // file ends at its folder. At the root absolutePath returns the root itself, and the second test
  // ends the loop there.
  while (!info.isDir() && info.absoluteFilePath() != info.absolutePath())
    info = QFileInfo(info.absolutePath());
  path = info.absoluteFilePath();
  const QModelIndex index = folders_->index(path);
  if (index.isValid()) {
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
  }
  // Needed besides the signal, which does not fire when the index is invalid or is already the
  // current one.
  model_.Select(QDir::toNativeSeparators(path).toStdString());
  label_->setText(QString::fromStdString(model_.Label));
}

void FolderChooserDialog::NewFolderClick() {
  if (!prompt_) return;
  const std::string made = model_.NewFolder(
      prompt_(FolderChooserModel::kNewFolderCaption, FolderChooserModel::kNewFolderLabel));
  // Empty when no folder was made, so the tree is left as it is.
  if (made.empty()) return;
  // The tree shows the new folder as soon as it has read the chosen folder
  // again; the choice stays where it was.
  const QModelIndex current = tree_->currentIndex();
  if (current.isValid()) tree_->expand(current);
}

void FolderChooserDialog::accept() {
  model_.OK();
  QDialog::accept();
}

// Esc and the window's close button also end up here through QDialog, so the model hears of those
// as a Cancel too.
void FolderChooserDialog::reject() {
  model_.Cancel();
  QDialog::reject();
}

std::string FolderChooserDialog::Choose(QWidget* parent, const std::string& startFolder,
                                        const QString& caption) {
  FolderChooserModel model;
  model.SetStartDirectory(startFolder);
  FolderChooserDialog dialog(
      model,
      [parent](const std::string& title, const std::string& label) -> std::optional<std::string> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, QString::fromStdString(title),
                                  QString::fromStdString(label), QLineEdit::Normal, QString(), &ok);
        // Keeps a cancelled prompt apart from an empty name that was confirmed with OK.
        if (!ok) return std::nullopt;
        return text.toStdString();
      },
      parent);
  if (!caption.isEmpty()) dialog.setWindowTitle(caption);
  dialog.exec();
  return model.Result;
}

}  // namespace tessel
