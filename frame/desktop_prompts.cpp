/*
 * Turns each question of the engine into a modal dialog over parent_ and returns once the user has
 * closed it. The dialogs with results are local objects, so the answer is read after exec and
 * before the method returns. Where a question can be dismissed, the dialog's result code decides
 * between an answer and none.
 */
#include "frame/desktop_prompts.h"

#include <QMessageBox>

#include "frame/small_windows.h"
#include "platform/cp1252.h"

namespace tessel {

void DesktopPrompts::MessageBox(const std::string& text) {
  QMessageBox::information(parent_, QStringLiteral("Tessel"), Cp1252ToQString(text));
}

int DesktopPrompts::AskYesNo(const std::string& question,
                             const std::vector<std::string>& captions) {
  TYesNo box(question, captions, parent_);
  box.exec();
  // The result of exec is not looked at: the answer is what Choice holds once the box has closed.
  return box.Choice;
}

std::optional<std::vector<int>> DesktopPrompts::PickFromList(const std::vector<std::string>& rows) {
  TChoose box(rows, parent_);
  // A result other than 1 drops the marked rows, so a dismissed list is not taken for a selection.
  if (box.exec() != 1) return std::nullopt;
  return box.Selected();
}

std::optional<std::string> DesktopPrompts::PromptString(const std::string& caption,
                                                        const std::string& prompt,
                                                        const std::string& initial,
                                                        char passwordChar) {
  TPrompter box(caption, prompt, initial, passwordChar, parent_);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Text();
}

std::optional<std::string> DesktopPrompts::LookupDialog(const std::string& host,
                                                        const std::string& address, bool timedOut) {
  const std::string text =
      (timedOut ? "The lookup of " + host + " took too long." : "Could not look up " + host + ".") +
      " Type an address to try instead:";
  // The address takes the place of the initial text, so the user can edit it.
  TPrompter box("Host Lookup", text, address, 0, parent_);
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  return box.Text();
}

PromptServices::LostResult DesktopPrompts::LostConnectionDialog(const std::string& caption,
                                                                const std::string& characterLine,
                                                                int seconds) {
  TLostDialog box(caption, characterLine, seconds, parent_);
  switch (box.exec()) {
    case TLostDialog::kReconnect:
      return LostResult::Reconnect;
    case TLostDialog::kAnotherChar:
      return LostResult::AnotherChar;
    case TLostDialog::kOffline:
      return LostResult::Offline;
    case TLostDialog::kQuit:
      return LostResult::Quit;
    // Results without a case above become Close, so the caller gets a defined answer.
    default:
      return LostResult::Close;
  }
}

}  // namespace tessel
