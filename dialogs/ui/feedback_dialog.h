#pragma once

// "Feedback": a message to the program's feedback address, sent through the
// SMTP server the user names. The Options page shows what the message tells
// about the system besides the user's own text.

#include <QDialog>
#include <functional>
#include <memory>

#include "dialogs/model/feedback_mail.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessel {

class TParentForm;

class TFeedbackDialog : public QDialog {
  Q_OBJECT

 public:
  // The INI file keeps the addresses; info is what the headers tell.
  TFeedbackDialog(IniServices& ini, TWinSock& winSock, FeedbackSystemInfo info,
                  QWidget* parent = nullptr);
  ~TFeedbackDialog() override;

  static constexpr int kHelpContext = 225;

  // Help > Send Feedback: modal, over the frame's INI file, with the active
  // session's game in the headers.
  static void Open(TParentForm& frame);

  // "Mail sent to ..." once the server took the message; a message box in
  // the program, tests answer themselves.
  std::function<void(const std::string& text)> ShowMessage;
  // The Help button's topic is shown through this (none: the status pane
  // says help is not there).
  std::function<void(const std::string& topic)> ShowHelp;
  // The server's port (25); tests use their own server's.
  void SetPort(std::uint16_t port) { port_ = port; }

  // Send, as its button does.
  void OKBtnClick();

  QLineEdit* Email() const { return email_; }
  QLineEdit* Subject() const { return subject_; }
  QPlainTextEdit* Memo1() const { return memo_; }
  QLineEdit* SMTP() const { return smtp_; }
  QLabel* MailTo() const { return mailTo_; }
  QLabel* StatPanel() const { return statPanel_; }
  QPushButton* OKBtn() const { return okBtn_; }

 private:
  void UpdateSentHeaders();

  IniServices& ini_;
  FeedbackSettings settings_;
  FeedbackSystemInfo info_;
  std::unique_ptr<FeedbackMailer> mailer_;
  std::uint16_t port_ = 25;
  QLabel* mailTo_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* subject_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QLineEdit* smtp_ = nullptr;
  QPlainTextEdit* headers_ = nullptr;
  QLabel* statPanel_ = nullptr;
  QPushButton* okBtn_ = nullptr;
};

}  // namespace tessel
