#pragma once

// The small windows several parts of the program open: the question box
// with buttons made at run time (TYesNo), the pick list (TChoose), the text
// prompt (TPrompter), the lost-connection box with its countdown
// (TLostDialog), the message bar (TMessForm) and the about box (TAboutBox).
// Their rules are plain functions; the classes are thin views over them.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace tessel {

// --- Rules ---

struct QuestionButton {
  std::string caption;
  int value = 0;
  bool isDefault = false;
};
// One button per caption with value index + 1 (a leading "*" makes it the
// default and is dropped); without captions "&Yes" (1, the default) and
// "&No" (0).
std::vector<QuestionButton> QuestionButtons(const std::vector<std::string>& captions);

struct PickListSetup {
  std::string prompt = "You can click on multiple items to select them";
  bool promptBold = false;
  bool single = false;
  std::vector<std::string> items;
  std::vector<int> preselected;
};
// Walks the caller's items: "o:1" (any case) makes the list single-select
// (and empties the prompt unless one came before), "p:" gives the prompt in
// bold, a leading "*" preselects an item; those markers are removed.
PickListSetup PreparePickList(const std::vector<std::string>& rows);

// One tick of the lost-connection countdown: a number above 1 counts down;
// at 1 or below the box answers Reconnect (true). Any other text stops it.
bool LostCountdownTick(std::string& timeout);

// --- Windows ---

class TYesNo : public QDialog {
  Q_OBJECT
 public:
  TYesNo(const std::string& question, const std::vector<std::string>& captions,
         QWidget* parent = nullptr);
  // The value of the button pressed; -1 for Cancel.
  int Choice = -1;
};

class TChoose : public QDialog {
  Q_OBJECT
 public:
  explicit TChoose(const std::vector<std::string>& rows, QWidget* parent = nullptr);
  std::vector<int> Selected() const;
  QListWidget& ChooseList() const { return *list_; }
  QLabel& Prompt() const { return *label_; }

 private:
  QListWidget* list_ = nullptr;
  QLabel* label_ = nullptr;
};

class TPrompter : public QDialog {
  Q_OBJECT
 public:
  TPrompter(const std::string& caption, const std::string& label, const std::string& initial,
            char passwordChar, QWidget* parent = nullptr);
  std::string Text() const;
  QLineEdit& Edit() const { return *edit_; }

 private:
  QLineEdit* edit_ = nullptr;
};

class TLostDialog : public QDialog {
  Q_OBJECT
 public:
  // Results of the buttons.
  enum Result { kOffline = 1, kClose = 2, kQuit = 3, kReconnect = 4, kAnotherChar = 6 };
  TLostDialog(const std::string& caption, const std::string& host, int seconds,
              QWidget* parent = nullptr);
  QString TimeoutText() const;
  // What the one-second timer does (tests call it directly).
  void ConnectTimerTimer();
  void reject() override;

 private:
  QLabel* timeout_ = nullptr;
  QTimer connectTimer_;
};

class TMessForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMessForm(QWidget* parent = nullptr);
  void SetMessage(const std::string& text, int seconds);
  // Seconds until the bar closes itself; 0: it stays.
  int Countdown = 0;
  QString Message() const;

 private:
  QLabel* messVal_ = nullptr;
};

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(const std::string& versionText, QWidget* parent = nullptr);
  // The program's web page and mail address shown at the bottom.
  static const char* WebAddress();
  static const char* MailAddress();
  // Opens an address the user clicked (the web page, or "mailto:" and the
  // mail address); the frame sets it.
  std::function<void(const std::string& address)> OpenAddress;
  // Switches between the notice page and the credits page.
  void TogglePage();
  bool ShowsCredits() const;
  QString ToggleCaption() const;

 private:
  QStackedWidget* pages_ = nullptr;
  QPushButton* toggle_ = nullptr;
};

// The box shown when no browser could be started for an address; the
// address is on the clipboard by then.
class TLaunch : public QDialog {
  Q_OBJECT
 public:
  explicit TLaunch(QWidget* parent = nullptr);
};

}  // namespace tessel
