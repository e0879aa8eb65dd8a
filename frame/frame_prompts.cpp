/*
 * Asks the frame's questions with modal Qt dialogs and waits for the answer within the call. Text
 * comes in and goes out as Windows-1252 strings and is converted to and from QString at this edge.
 * A cancelled file or text question comes back as nullopt, while AskAutologin and ChooseLogFile
 * also write to the caller's arguments, even when the user declines.
 */
#include "frame/frame_prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/small_windows.h"
#include "platform/cp1252.h"

namespace tessel {

FrameQuestions::SaveAnswer DesktopQuestions::AskSaveSettings(const std::string& fileName) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Save Settings"),
                  Cp1252ToQString("Save settings to " + fileName + " ?"), QMessageBox::NoButton,
                  parent_);
  QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
  QPushButton* rename = box.addButton(QStringLiteral("&Rename"), QMessageBox::ActionRole);
  QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  // Escape and the window's close box count as Cancel, which is also what the last return gives.
  box.setEscapeButton(cancel);
  box.exec();
  // The buttons are custom ones, so the answer is read from the clicked button and not from exec's
  // number.
  if (box.clickedButton() == yes) return SaveAnswer::Yes;
  if (box.clickedButton() == rename) return SaveAnswer::Rename;
  if (box.clickedButton() == no) return SaveAnswer::No;
  return SaveAnswer::Cancel;
}

bool DesktopQuestions::Confirm(const std::string& title, const std::string& text) {
  // Anything but Yes, closing the box included, counts as a refusal.
  return QMessageBox::question(parent_, Cp1252ToQString(title), Cp1252ToQString(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> DesktopQuestions::ChooseSaveFile(const std::string& startFile) {
  QString name = QFileDialog::getSaveFileName(
      parent_, QStringLiteral("Save settings as"), Cp1252ToQString(startFile),
      QStringLiteral("MUD Files (*.mud *.MUD);;All Files (*)"));
  if (name.isEmpty()) return std::nullopt;
  if (!name.contains('.')) name += QStringLiteral(".mud");
  return QStringToCp1252(name);
}

std::optional<std::string> DesktopQuestions::ChooseOpenFile(const std::string& filter,
                                                            const std::string& startFile) {
  const QString name = QFileDialog::getOpenFileName(
      parent_, QStringLiteral("Open"), Cp1252ToQString(startFile), Cp1252ToQString(filter));
  if (name.isEmpty()) return std::nullopt;
  return QStringToCp1252(name);
}

void DesktopQuestions::ShowMessage(const std::string& text) {
  QMessageBox::information(parent_, QStringLiteral("Tessel"), Cp1252ToQString(text));
}

std::optional<std::string> DesktopQuestions::AskText(const std::string& title,
                                                     const std::string& prompt,
                                                     const std::string& initial) {
  bool ok = false;
  QString text = QInputDialog::getText(parent_, Cp1252ToQString(title), Cp1252ToQString(prompt),
                                       QLineEdit::Normal, Cp1252ToQString(initial), &ok);
  // The flag tells a cancel from an empty entry: accepting an empty line returns an empty string,
  // not nullopt.
  if (!ok) return std::nullopt;
  return QStringToCp1252(text);
}

int DesktopQuestions::AskAutologin(AutologinFields& f) {
  QDialog box(parent_);
  box.setWindowTitle(QStringLiteral("Auto-login Wizard"));
  // The box lives on the stack and comes to own the layouts and widgets made with new below, so
  // they go with it.
  auto* root = new QVBoxLayout(&box);
  for (const char* line :
       {"To create an auto-login trigger for this MUD,", "edit the data below (if necessary),",
        "and click Yes, otherwise click No",
        "Click Stop Asking to prevent any auto-login creation"})
    root->addWidget(new QLabel(QString::fromLatin1(line), &box));
  auto* form = new QFormLayout;
  // The fields, labels and edits share one index. A new field needs the same place in all three,
  // and the fixed 5 and the password's index 4 must follow.
  std::string* fields[] = {&f.initial, &f.namePrompt, &f.name, &f.passPrompt, &f.password};
  const char* labels[] = {
      "Initial text:", "Name trigger:", "Character Name:", "Password trigger:", "Password:"};
  QLineEdit* edits[5];
  for (int i = 0; i < 5; ++i) {
    edits[i] = new QLineEdit(Cp1252ToQString(*fields[i]), &box);
    form->addRow(QString::fromLatin1(labels[i]), edits[i]);
  }
  edits[4]->setEchoMode(QLineEdit::Password);
  root->addLayout(form);
  auto* row = new QHBoxLayout;
  // Stands when the box is closed without a button, so closing equals No.
  int result = 2;
  const std::pair<const char*, int> kButtons[] = {{"&Yes", 1}, {"&No", 2}, {"Stop Asking", 7}};
  for (const auto& [text, value] : kButtons) {
    auto* b = new QPushButton(QString::fromLatin1(text), &box);
    // A plain copy, since before C++20 a lambda can't capture a structured binding.
    const int v = value;
    // Capturing locals by reference works because exec below returns before they go out of scope.
    QObject::connect(b, &QPushButton::clicked, &box, [&box, &result, v] {
      result = v;
      box.accept();
    });
    row->addWidget(b);
  }
  root->addLayout(row);
  box.exec();
  // Runs whatever the answer was, so edits reach the caller's fields after No as well.
  for (int i = 0; i < 5; ++i) *fields[i] = QStringToCp1252(edits[i]->text());
  return result;
}

std::optional<std::string> DesktopQuestions::ChooseLogFile(const std::string& title, bool append,
                                                           std::string& folder) {
  QFileDialog dialog(parent_, Cp1252ToQString(title), Cp1252ToQString(folder),
                     QStringLiteral("Text Files (*.txt);;All Files (*)"));
  // Applies to a name typed without an extension: "mud" becomes "mud.txt".
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setOption(QFileDialog::ReadOnly, false);
  // Appending needs a file that exists; a new log may take any name.
  if (append) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  }
  const int result = dialog.exec();
  // Read before the result is tested, so the folder the user moved to is kept even after a cancel.
  folder = QStringToCp1252(dialog.directory().absolutePath());
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QStringToCp1252(dialog.selectedFiles().first());
}

void DesktopQuestions::ShowLaunchError(const std::string&) {
  TLaunch box(parent_);
  box.exec();
}

}  // namespace tessel
