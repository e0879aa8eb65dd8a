/*
 * Imports a TinTin++ script into a session's settings and reports how it went. Open asks for the
 * script, runs the whole import and only then shows the dialog, so the user sees a finished
 * result: the last line number, the warnings and the name of the error file. TinTinImport does the
 * conversion and reports back through the two callbacks.
 */
#include "dialogs/ui/tintin_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/model/tintin_import.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

TttDialog::TttDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("tintin++ Conversion"));
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  filename_ = new QLabel(this);
  line_ = new QLabel(QStringLiteral("0"), this);
  form->addRow(QStringLiteral("Importing:"), filename_);
  form->addRow(QStringLiteral("Line:"), line_);
  root->addLayout(form);
  root->addWidget(
      new QLabel(QStringLiteral("Exceptions and warnings will be displayed below"), this));
  root->addWidget(new QLabel(QStringLiteral("and the offending lines will be written to:"), this));
  errorFile_ = new QLabel(this);
  errorFile_->setAccessibleName(QStringLiteral("Error file"));
  root->addWidget(errorFile_);
  errorMemo_ = new QPlainTextEdit(this);
  errorMemo_->setReadOnly(true);
  errorMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  errorMemo_->setAccessibleName(QStringLiteral("Warnings"));
  errorMemo_->setMinimumSize(560, 160);
  root->addWidget(errorMemo_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  okBtn_ = new QPushButton(QStringLiteral("OK"), this);
  okBtn_->setDefault(true);
  connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(okBtn_);
  root->addLayout(buttons);
}

// Returns false when ImportFile does, leaving the file name labels unset. The callbacks hold this,
// which is sound because the import object is a local and ends with the call.
bool TttDialog::ImportTinTinFile(PrefData& prefs,
                                 const std::function<void(const std::string&)>& execute,
                                 const std::filesystem::path& script) {
  TinTinImport import(prefs, execute);
  // Keeps the warnings of an earlier run in the same dialog from mixing with the new ones.
  errorMemo_->clear();
  okBtn_->setEnabled(false);
  import.OnLine = [this](int n) { line_->setText(QString::number(n));
};
import.OnWarning = [this](const std::string& w) { errorMemo_->appendPlainText(Cp1252ToQString(w));
};  // namespace tessel
QApplication::setOverrideCursor(Qt::WaitCursor);
const bool found = import.ImportFile(script);
// Override cursors form a stack, so each set needs its restore. Both this and the OK button are
// put right before the early return, so a failed import leaves neither behind.
QApplication::restoreOverrideCursor();
okBtn_->setEnabled(true);
if (!found) return false;
filename_->setText(Cp1252ToQString(import.FileName()));
errorFile_->setText(Cp1252ToQString(import.ErrorFileName()));
// A failure to write the error file is added below the warnings, in the same memo.
if (!import.WriteError().empty()) errorMemo_->appendPlainText(Cp1252ToQString(import.WriteError()));
return true;
}

void TttDialog::Open(TParentForm& frame, TMUDForm& session) {
  // The folder of the last script chosen, for the next choice.
  static std::string lastFolder;
  std::optional<std::string> file = frame.Questions().ChooseOpenFile(
      "TinTin++ Files (*.tin *.TIN *.txt *.TXT);;All Files (*)", lastFolder);
  if (!file) return;
  // Remembered before the import runs, so a script that fails still sets the next start:
  // /mud/a.tin gives /mud.
  lastFolder = std::filesystem::path(*file).parent_path().string();
  TttDialog dialog(&frame);
  // Lines that the import hands to the callback run as commands in the session while the import is
  // still going on. If it returns false, no dialog appears.
  if (!dialog.ImportTinTinFile(
          session.Prefs(), [&session](const std::string& line) { session.ExecuteCommand(line); },
          *file))
    return;
  dialog.exec();
}

}  // namespace tessel
