#pragma once

// THistory: the Command History window. It lists the history newest first;
// a click copies an entry into its own edit line, a double click or Enter
// sends it and closes the window, the right button closes it. Its Send
// button runs the edit line at once, its Edit button opens the line in the
// command-list editor. ShowHistoryText is the numbered listing the frame
// prints into a session.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QToolButton;

namespace tessel {

class TMyEdit;

// The numbered history, oldest first: each entry's number counted from the
// newest, a blank, one blank more for each of the nine oldest entries, and
// the entry.
std::vector<std::string> NumberedHistory(const std::vector<std::string>& oldestFirst);

class THistory : public QDialog {
  Q_OBJECT
 public:
  explicit THistory(QWidget* parent = nullptr);

  // The entries, oldest first (the list shows them newest first).
  void SetEntries(const std::vector<std::string>& oldestFirst);
  // The text of the edit line is run at once (Send) or edited (Edit).
  std::function<void(const std::string& text)> OnSend;
  std::function<void(std::string& text)> OnEdit;
  // Asked for the entries again each time the window is activated.
  std::function<std::vector<std::string>()> Entries;

  QListWidget& HistList() const { return *list_; }
  TMyEdit& OutStr() const { return *outStr_; }
  QToolButton& SendBtn() const { return *sendBtn_; }
  QToolButton& EditBtn() const { return *editBtn_; }
  // Sends the edit line, then closes.
  void SendAndClose();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* list_ = nullptr;
  TMyEdit* outStr_ = nullptr;
  QToolButton* sendBtn_ = nullptr;
  QToolButton* editBtn_ = nullptr;
};

}  // namespace tessel
