/*
 * Collects a message, a return address and an SMTP server from the user and mails them together
 * with some facts about the system. The constructor builds two pages and fills them from the INI
 * settings; OKBtnClick checks the fields, stores the addresses, builds the message and gives it to
 * the mailer. The mailer answers through two callbacks: OnStatus writes to the status pane, and
 * OnDone closes the dialog after a successful send. Open wires this up for the running program,
 * adding the active session's game and the help hook.
 */
#include "dialogs/ui/feedback_dialog.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/char_db.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// Takes the seconds and the UTC offset from one clock reading, so the two belong to the same
// moment. The offset is in seconds: one hour east of UTC gives 3600.
std::string NowForMail() {
  const QDateTime now = QDateTime::currentDateTime();
  return FeedbackDate(now.toSecsSinceEpoch(), now.offsetFromUtc());
}

}  // namespace

TFeedbackDialog::TFeedbackDialog(IniServices& ini, TWinSock& winSock, FeedbackSystemInfo info,
                                 QWidget* parent)
    : QDialog(parent),
      ini_(ini),
      info_(std::move(info)),
      mailer_(std::make_unique<FeedbackMailer>(winSock)) {
  setWindowTitle(QStringLiteral("Feedback"));
  // Only a default: the member is public, so a caller can replace it after construction, and
  // OnDone looks it up at the time of the call.
  ShowMessage = [this](const std::string& text) {
    QMessageBox::information(this, QStringLiteral("Feedback"), Q(text));
  };
  auto* root = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  root->addWidget(pages);

  auto* message = new QWidget(pages);
  auto* m = new QVBoxLayout(message);
  m->addWidget(
      new QLabel(QStringLiteral("enter your return email address and comments below"), message));
  m->addWidget(new QLabel(QStringLiteral("then click the Send button"), message));
  auto* fields = new QFormLayout;
  mailTo_ = new QLabel(message);
  mailTo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  email_ = new QLineEdit(message);
  subject_ = new QLineEdit(message);
  fields->addRow(QStringLiteral("To:"), mailTo_);
  fields->addRow(QStringLiteral("Your &email address:"), email_);
  fields->addRow(QStringLiteral("&Subject:"), subject_);
  m->addLayout(fields);
  memo_ = new QPlainTextEdit(message);
  // The Tab key types a tab into the message instead of moving to the next field.
  memo_->setTabChangesFocus(false);
  memo_->setAccessibleName(QStringLiteral("Message"));
  m->addWidget(memo_, 1);
  pages->addTab(message, QStringLiteral("Message"));

  auto* options = new QWidget(pages);
  auto* o = new QVBoxLayout(options);
  auto* server = new QFormLayout;
  smtp_ = new QLineEdit(options);
  server->addRow(QStringLiteral("SMTP &server:"), smtp_);
  o->addLayout(server);
  o->addWidget(new QLabel(QStringLiteral("Sent with your message:"), options));
  headers_ = new QPlainTextEdit(options);
  headers_->setReadOnly(true);
  headers_->setAccessibleName(QStringLiteral("Sent with your message"));
  o->addWidget(headers_, 1);
  pages->addTab(options, QStringLiteral("Options"));

  statPanel_ = new QLabel(this);
  statPanel_->setFrameShape(QFrame::StyledPanel);
  // Keeps room for one line of text while the pane is still empty, so the layout does not jump
  // when the first status arrives. A font height of 16 gives 22 pixels.
  statPanel_->setMinimumHeight(statPanel_->fontMetrics().height() + 6);
  root->addWidget(statPanel_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  okBtn_ = new QPushButton(QStringLiteral("Send"), this);
  okBtn_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  connect(okBtn_, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    // Tested at each click rather than here in the constructor, because Open sets ShowHelp only
    // after the dialog is built.
    if (ShowHelp)
      ShowHelp(std::to_string(kHelpContext));
    else
      statPanel_->setText(QStringLiteral(" Help: not available yet"));
  });
  buttons->addWidget(okBtn_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  root->addLayout(buttons);

  mailer_->OnStatus = [this](const std::string& status) { statPanel_->setText(Q(status)); };
  mailer_->OnDone = [this](bool sent) {
    if (!sent) return;  // the status says why; Send stays off
    // The default message box blocks, so the dialog stays open behind it until the user has
    // dismissed it.
    if (ShowMessage) ShowMessage("Mail sent to " + settings_.MailTo());
    accept();
  };

  // Showing: the addresses as the INI file keeps them.
  settings_ = LoadFeedbackSettings(ini_);
  email_->setText(Q(settings_.from));
  smtp_->setText(Q(settings_.smtp));
  mailTo_->setText(Q(settings_.MailTo()));
  UpdateSentHeaders();
  email_->setFocus();
  resize(480, 400);
}

TFeedbackDialog::~TFeedbackDialog() = default;

// Fills the read-only preview on the Options page. The mailed text is built separately by
// BuildFeedbackMessage from the same info_, so a change to the headers has to be made in both
// places. One call from the constructor is enough, as info_ is not changed afterwards.
void TFeedbackDialog::UpdateSentHeaders() {
  std::string text = "X-Host: " + info_.localHost + "\n";
  // The game goes in front of the host line, and the line is left out altogether when no session
  // supplied one.
  if (info_.mud) text = "X-MUD: " + *info_.mud + "\n" + text;
  text += "X-Windows-Version: " + info_.systemVersion + "\nX-DOS-Version: " + info_.dosVersion +
          "\nX-WinSock: " + info_.winSock + "\nTessel: v" + info_.version;
  headers_->setPlainText(Q(text));
}

void TFeedbackDialog::OKBtnClick() {
  const std::string from = S(email_->text());
  const std::string subject = S(subject_->text());
  const std::string refusal = CheckFeedbackFields(from, subject);
  if (!refusal.empty()) {
    statPanel_->setText(Q(" " + refusal));
    return;
  }
  // Turned off before sending so that a second click cannot start another send. A refused field
  // returns above this point and leaves the button usable.
  okBtn_->setEnabled(false);
  settings_.from = from;
  // Cuts the server name to at most 255 characters; a shorter or empty name passes unchanged.
  settings_.smtp = S(smtp_->text()).substr(0, 255);
  // Stored before the send starts, so the addresses are kept even when the mail does not go out.
  StoreFeedbackSettings(ini_, settings_);
  const std::string messageText =
      BuildFeedbackMessage(settings_, subject, info_, NowForMail(), S(memo_->toPlainText()));
  mailer_->Send(settings_.smtp, port_,
                SmtpDialogue(info_.localHost, settings_.from, settings_.MailTo(), messageText));
}

void TFeedbackDialog::Open(TParentForm& frame) {
  FeedbackSystemInfo info = CurrentSystemInfo(frame.VersionText());
  // Without an active session info.mud stays unset. With one it reads like "somehost 4000 (My
  // Game)".
  if (TMUDForm* session = frame.CurMUD()) {
    const pCharRec& c = session->Character();
    info.mud = c.Host + " " + std::to_string(c.Port) + " (" + c.Title + ")";
  }
  TFeedbackDialog dialog(frame.Ini(), TWinSock::CreateShared(), std::move(info), &frame);
  dialog.ShowHelp = [&frame](const std::string& topic) { frame.ShowHelp(topic); };
  dialog.exec();
}

}  // namespace tessel
