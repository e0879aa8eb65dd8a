#include "frame/desktop_prompts.h"

#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "platform/cp1252.h"

namespace tessel {

void DesktopPrompts::MessageBox(const std::string& text) {
  QMessageBox::information(parent_, QStringLiteral("Tessel"), Cp1252ToQString(text));
}

int DesktopPrompts::AskYesNo(const std::string& question,
                             const std::vector<std::string>& captions) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Question?"), Cp1252ToQString(question),
                  QMessageBox::NoButton, parent_);
  std::vector<std::pair<QPushButton*, int>> buttons;
  if (captions.empty()) {
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    box.setDefaultButton(yes);
    buttons.emplace_back(yes, 1);
    buttons.emplace_back(box.addButton(QStringLiteral("&No"), QMessageBox::NoRole), 0);
  } else {
    for (std::size_t i = 0; i < captions.size(); ++i) {
      std::string c = captions[i];
      const bool isDefault = !c.empty() && c[0] == '*';
      if (isDefault) c.erase(0, 1);
      QPushButton* b = box.addButton(Cp1252ToQString(c), QMessageBox::ActionRole);
      if (isDefault) box.setDefaultButton(b);
      buttons.emplace_back(b, static_cast<int>(i) + 1);
    }
  }
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setEscapeButton(cancel);
  box.exec();
  for (const auto& [b, value] : buttons)
    if (box.clickedButton() == b) return value;
  return -1;
}

std::optional<std::vector<int>> DesktopPrompts::PickFromList(const std::vector<std::string>& rows) {
  QStringList items;
  for (const std::string& r : rows) items << Cp1252ToQString(r);
  bool ok = false;
  QString chosen = QInputDialog::getItem(parent_, QStringLiteral("Choose from List"), QString(),
                                         items, 0, false, &ok);
  if (!ok) return std::nullopt;
  return std::vector<int>{static_cast<int>(items.indexOf(chosen))};
}

std::optional<std::string> DesktopPrompts::PromptString(const std::string& caption,
                                                        const std::string& prompt,
                                                        const std::string& initial,
                                                        char passwordChar) {
  bool ok = false;
  QString text = QInputDialog::getText(parent_, Cp1252ToQString(caption), Cp1252ToQString(prompt),
                                       passwordChar ? QLineEdit::Password : QLineEdit::Normal,
                                       Cp1252ToQString(initial), &ok);
  if (!ok) return std::nullopt;
  return QStringToCp1252(text);
}

std::optional<std::string> DesktopPrompts::LookupDialog(const std::string& host,
                                                        const std::string& address, bool timedOut) {
  const std::string text = (timedOut ? "The lookup of " : "Could not look up ") + host +
                           ". Type a host name or an address to try instead:";
  return PromptString("Host lookup", text, address, 0);
}

PromptServices::LostResult DesktopPrompts::LostConnectionDialog(const std::string& caption,
                                                                const std::string& characterLine,
                                                                int) {
  QMessageBox box(QMessageBox::Warning, Cp1252ToQString(caption),
                  Cp1252ToQString("Lost Connection to:\n" + characterLine), QMessageBox::NoButton,
                  parent_);
  QPushButton* reconnect = box.addButton(QStringLiteral("&Reconnect"), QMessageBox::AcceptRole);
  QPushButton* another = box.addButton(QStringLiteral("&Another Char"), QMessageBox::ActionRole);
  QPushButton* offline = box.addButton(QStringLiteral("&Offline"), QMessageBox::ActionRole);
  QPushButton* close = box.addButton(QStringLiteral("&Close"), QMessageBox::RejectRole);
  QPushButton* quit = box.addButton(QStringLiteral("&Quit Tessel"), QMessageBox::DestructiveRole);
  box.setDefaultButton(reconnect);
  box.exec();
  if (box.clickedButton() == reconnect) return LostResult::Reconnect;
  if (box.clickedButton() == another) return LostResult::AnotherChar;
  if (box.clickedButton() == offline) return LostResult::Offline;
  if (box.clickedButton() == quit) return LostResult::Quit;
  static_cast<void>(close);
  return LostResult::Close;
}

}  // namespace tessel
