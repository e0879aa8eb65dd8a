/*
 * Builds the program's small dialogs and its message strip. Marks in captions and rows are parsed
 * by free functions that touch no widget, and the dialogs turn the parsed result into controls. An
 * answer comes back as the dialog's result code, with the details in a public member or a getter
 * to be read afterwards. Strings are CP-1252 on the program's side and are converted where they
 * enter or leave a widget.
 */
#include "frame/small_windows.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/strings.h"
#include "platform/cp1252.h"

namespace tessel {

// Button values count from 1 in caption order, and a leading '*' marks the default and is cut off.
// {"*Go", "Stop"} gives "Go" with value 1 as default and "Stop" with value 2. Without captions the
// pair is Yes with 1 and No with 0.
std::vector<QuestionButton> QuestionButtons(const std::vector<std::string>& captions) {
  std::vector<QuestionButton> buttons;
  if (captions.empty()) return {{"&Yes", 1, true}, {"&No", 0, false}};
  for (std::size_t i = 0; i < captions.size(); ++i) {
    QuestionButton b;
    b.caption = captions[i];
    b.value = static_cast<int>(i) + 1;
    if (!b.caption.empty() && b.caption[0] == '*') {
      b.caption.erase(0, 1);
      b.isDefault = true;
    }
    buttons.push_back(b);
  }
  return buttons;
}

// Splits the rows into options and items. {"o:1", "*North", "South", "*East"} gives a
// single-select list of North, South and East. The marked indexes are first 0 and 2, and then only
// 2 is kept. Option prefixes are matched in either case.
PickListSetup PreparePickList(const std::vector<std::string>& rows) {
  PickListSetup s;
  bool promptGiven = false;
  for (const std::string& row : rows) {
    const std::string lower = LowerAscii(row.substr(0, 3));
    if (lower == "o:1") {
      s.single = true;
      // The single-select option drops the preset prompt but not one given by a "p:" row. The flag
      // makes this hold whichever of the two rows comes first.
      if (!promptGiven) s.prompt.clear();
      continue;
    }
    if (lower.substr(0, 2) == "p:") {
      s.prompt = row.substr(2);
      s.promptBold = true;
      promptGiven = true;
      continue;
    }
    if (!row.empty() && row[0] == '*') {
      // The index is taken before the item is added, so it counts items only. Option rows do not
      // shift it.
      s.preselected.push_back(static_cast<int>(s.items.size()));
      s.items.push_back(row.substr(1));
      continue;
    }
    s.items.push_back(row);
  }
  // A single-select list keeps one preselected item: the last one marked.
  if (s.single && s.preselected.size() > 1) s.preselected = {s.preselected.back()};
  return s;
}

// Lowers the number in the text by one and returns true when the time is up. "5" becomes "4" and
// "2" becomes "1", while "1" returns true with the text left alone, so a start at 5 reconnects on
// the fifth tick. Text that does not begin with a digit, such as "-", is left unchanged and never
// reconnects.
bool LostCountdownTick(std::string& timeout) {
  if (timeout.empty() || timeout[0] < '0' || timeout[0] > '9') return false;
  const int n = StrToIntLooseOr(timeout, 0);
  if (n > 1) {
    timeout = std::to_string(n - 1);
    return false;
  }
  return true;
}

TYesNo::TYesNo(const std::string& question, const std::vector<std::string>& captions,
               QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Question?"));
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* cancel = new QPushButton(QStringLiteral("X"), this);
  cancel->setFixedSize(18, 18);
  cancel->setToolTip(QStringLiteral("Cancel"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] {
    // A cancel ends with result 2 and Choice -1, while an answer ends with result 1 and its value
    // in Choice. This keeps a cancel apart from the 0 of the built-in No button.
    Choice = -1;
    done(2);
  });
  auto* label = new QLabel(Cp1252ToQString(question), this);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setAccessibleName(QStringLiteral("Question"));
  top->addWidget(cancel, 0, Qt::AlignTop);
  top->addWidget(label, 1);
  root->addLayout(top);
  auto* row = new QHBoxLayout;
  QPushButton* first = nullptr;
  for (const QuestionButton& q : QuestionButtons(captions)) {
    auto* b = new QPushButton(Cp1252ToQString(q.caption), this);
    b->setMinimumSize(77, 27);
    // With autoDefault left on, Qt could pick a default button by itself. Turned off here, the
    // default is the one marked in the captions.
    b->setAutoDefault(false);
    if (q.isDefault) {
      b->setDefault(true);
      first = b;
    }
    // The loop variable is gone by the time the button is clicked, so the lambda needs its own
    // copy of the value.
    const int value = q.value;
    connect(b, &QPushButton::clicked, this, [this, value] {
      Choice = value;
      done(1);
    });
    row->addWidget(b);
  }
  root->addLayout(row);
  // If several captions are marked, the last one gets the focus. If none is marked, the focus is
  // not set here.
  if (first) first->setFocus();
}

TChoose::TChoose(const std::vector<std::string>& rows, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Choose from List"));
  const PickListSetup s = PreparePickList(rows);
  auto* root = new QVBoxLayout(this);
  label_ = new QLabel(Cp1252ToQString(s.prompt), this);
  if (s.promptBold) {
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
  }
  root->addWidget(label_);
  list_ = new QListWidget(this);
  list_->setSelectionMode(s.single ? QAbstractItemView::SingleSelection
                                   : QAbstractItemView::MultiSelection);
  for (const std::string& item : s.items) list_->addItem(Cp1252ToQString(item));
  // In single mode, setting the current row also selects it, and PreparePickList has left at most
  // one index. In multiple mode each item is selected separately, so that all the marks survive.
  for (int i : s.preselected) {
    if (s.single)
      list_->setCurrentRow(i);
    else
      list_->item(i)->setSelected(true);
  }
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { done(1); });
  root->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  root->addLayout(buttons);
  list_->setFocus();
}

// The numbers are positions in the list, not in the rows given to the constructor. With
// {"p:Which?", "a", "b"}, choosing "b" gives 1. The result is in ascending order, and empty when
// nothing is selected.
std::vector<int> TChoose::Selected() const {
  std::vector<int> rows;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) rows.push_back(i);
  return rows;
}

TPrompter::TPrompter(const std::string& caption, const std::string& label,
                     const std::string& initial, char passwordChar, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(Cp1252ToQString(caption));
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(Cp1252ToQString(label), this));
  edit_ = new QLineEdit(Cp1252ToQString(initial), this);
  // The character only switches password mode on when it is not zero. What is drawn in place of
  // the text is left to Qt.
  if (passwordChar) edit_->setEchoMode(QLineEdit::Password);
  // The initial text is selected so that typing replaces it.
  edit_->selectAll();
  root->addWidget(edit_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  root->addLayout(buttons);
  edit_->setFocus();
}

std::string TPrompter::Text() const {
  return QStringToCp1252(edit_->text());
}

// The result code is one of the five button constants, whether it comes from a click, the
// countdown or reject(). With zero or fewer seconds the label shows "-" and the timer is not
// started, so the dialog waits for the user.
TLostDialog::TLostDialog(const std::string& caption, const std::string& host, int seconds,
                         QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption.empty() ? QStringLiteral("Lost Connection") : Cp1252ToQString(caption));
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(QStringLiteral("Lost Connection to:"), this));
  auto* hostLabel = new QLabel(Cp1252ToQString(host), this);
  QFont bold = hostLabel->font();
  bold.setBold(true);
  hostLabel->setFont(bold);
  root->addWidget(hostLabel);
  root->addWidget(
      new QLabel(QStringLiteral("This could have been caused by any of the following"), this));
  for (const char* cause :
       {"You quit", "MUD crashed", "Network went down", "If using SLIP/PPP: modem disconnected or",
        "call waiting feature caused line to drop"})
    root->addWidget(new QLabel(QStringLiteral("   ") + QString::fromLatin1(cause), this));
  auto* countdown = new QHBoxLayout;
  countdown->addWidget(new QLabel(QStringLiteral("Reconnecting in..."), this));
  timeout_ = new QLabel(seconds > 0 ? QString::number(seconds) : QStringLiteral("-"), this);
  timeout_->setAccessibleName(QStringLiteral("Seconds to reconnect"));
  countdown->addWidget(timeout_);
  countdown->addStretch(1);
  root->addLayout(countdown);
  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, int> kButtons[] = {{"&Reconnect", kReconnect},
                                                  {"&Another Char", kAnotherChar},
                                                  {"&Offline", kOffline},
                                                  {"&Close", kClose},
                                                  {"&Quit Tessel", kQuit}};
  for (const auto& [text, result] : kButtons) {
    auto* b = new QPushButton(QString::fromLatin1(text), this);
    b->setAutoDefault(false);
    if (result == kReconnect) b->setDefault(true);
    // A structured binding cannot be captured by a lambda before C++20, so the value is copied
    // into a plain variable.
    const int r = result;
    connect(b, &QPushButton::clicked, this, [this, r] {
      // The timer is stopped first, so that no later tick can end the dialog again with
      // kReconnect.
      connectTimer_.stop();
      done(r);
    });
    buttons->addWidget(b);
  }
  root->addLayout(buttons);
  connectTimer_.setInterval(1000);
  connect(&connectTimer_, &QTimer::timeout, this, [this] { ConnectTimerTimer(); });
  if (seconds > 0) connectTimer_.start();
}

// QDialog also turns closing the window into reject(), so the title bar's close button has the
// same effect as Escape.
void TLostDialog::reject() {
  // Escape is "Quit Tessel".
  connectTimer_.stop();
  done(kQuit);
}

QString TLostDialog::TimeoutText() const {
  return timeout_->text();
}

void TLostDialog::ConnectTimerTimer() {
  // The label's text is the only place where the remaining seconds are kept. It is read, lowered
  // and written back on each tick, so whatever it shows is what the countdown goes on from.
  std::string text = QStringToCp1252(timeout_->text());
  const bool reconnect = LostCountdownTick(text);
  timeout_->setText(Cp1252ToQString(text));
  if (reconnect) {
    connectTimer_.stop();
    done(kReconnect);
  } else if (text.empty() || text[0] < '0' || text[0] > '9') {
    connectTimer_.stop();
  }
}

// The window has no frame and so no title bar to close it with, which is why it carries its own
// close button.
TMessForm::TMessForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(427, 28);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::red);
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  messVal_ = new QLabel(this);
  QFont bold = messVal_->font();
  bold.setBold(true);
  messVal_->setFont(bold);
  messVal_->setAlignment(Qt::AlignCenter);
  row->addWidget(messVal_, 1);
  auto* close = new QPushButton(QStringLiteral("X"), this);
  close->setFixedSize(18, 18);
  close->setToolTip(QStringLiteral("Close"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  row->addWidget(close);
}

void TMessForm::SetMessage(const std::string& text, int seconds) {
  messVal_->setText(Cp1252ToQString(text));
  // A new message replaces the old count as well as the text. Negative seconds are stored as 0.
  Countdown = seconds > 0 ? seconds : 0;
}

QString TMessForm::Message() const {
  return messVal_->text();
}

const char* TAboutBox::WebAddress() {
  return "http://www.example.org/tessel/";
}

const char* TAboutBox::MailAddress() {
  return "feedback@tessel.example.invalid";
}

namespace {

// An address in the about box: underlined, in the highlight colour, opened
// with a click.
QLabel* AddressLabel(const QString& text, QWidget* parent, std::function<void()> click) {
  // The click is passed on through a std::function, so this local class needs no signal of its own
  // and no Q_OBJECT, which Qt does not support in local classes.
  class Link : public QLabel {
   public:
    Link(const QString& text, QWidget* parent, std::function<void()> click)
        : QLabel(text, parent), click_(std::move(click)) {
      QFont f = font();
      f.setUnderline(true);
      setFont(f);
      QPalette pal = palette();
      pal.setColor(QPalette::WindowText, pal.color(QPalette::Highlight));
      setPalette(pal);
      setCursor(Qt::PointingHandCursor);
    }

   protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
      // The action runs on release, and only while the pointer is still over the label, so
      // dragging away before letting go calls it off.
      if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
          click_)
        click_();
    }

   private:
    std::function<void()> click_;
  };
  return new Link(text, parent, std::move(click));
}

}  // namespace

TAboutBox::TAboutBox(const std::string& versionText, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Tessel"));
  auto* root = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("Tessel"), this);
  QFont big = name->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  name->setFont(big);
  root->addWidget(name);
  // The first '|' splits the text over two labels: "2.1|Beta" shows "Version 2.1" and below it
  // "Beta". Without a bar, find gives npos, substr returns the whole text and the second label is
  // left out.
  const std::size_t bar = versionText.find('|');
  root->addWidget(
      new QLabel(QStringLiteral("Version ") + Cp1252ToQString(versionText.substr(0, bar)), this));
  if (bar != std::string::npos)
    root->addWidget(new QLabel(Cp1252ToQString(versionText.substr(bar + 1)), this));
  pages_ = new QStackedWidget(this);
  pages_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  auto* notice =
      new QLabel(QStringLiteral("A client for text games played over the network:\n"
                                "colour terminal, command language, triggers, maps and sounds.\n\n"
                                "Tessel is free to use and to pass on.\n"
                                "It comes with no warranty: you use it at your own risk."),
                 pages_);
  notice->setMargin(6);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* credits =
      new QLabel(QStringLiteral("Written by the Tessel developers.\n\n"
                                "Thanks to everyone who sent a bug report or a suggestion\n"
                                "with Help > Send Feedback, and to the players who\n"
                                "tried the first versions."),
                 pages_);
  credits->setMargin(6);
  credits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The order matters: ShowsCredits takes page 1 to be the credits, and page 0 is the one shown
  // first.
  pages_->addWidget(notice);
  pages_->addWidget(credits);
  root->addWidget(pages_, 1);
  const QString web = QString::fromLatin1(WebAddress());
  const QString mail = QString::fromLatin1(MailAddress());
  root->addWidget(AddressLabel(web, this, [this] {
    // The callback is tested at the click, not here, so it can be set after the dialog is built.
    // Without one the click does nothing.
    if (OpenAddress) OpenAddress(WebAddress());
  }));
  root->addWidget(AddressLabel(mail, this, [this] {
    if (OpenAddress) OpenAddress(std::string("mailto:") + MailAddress());
  }));
  auto* buttons = new QHBoxLayout;
  toggle_ = new QPushButton(this);
  toggle_->setAutoDefault(false);
  connect(toggle_, &QPushButton::clicked, this, &TAboutBox::TogglePage);
  buttons->addWidget(toggle_);
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(ok);
  root->addLayout(buttons);
  // The caption depends on the page shown, so it can be set only after the pages are in the stack.
  toggle_->setText(ToggleCaption());
}

bool TAboutBox::ShowsCredits() const {
  return pages_->currentIndex() == 1;
}

// The button names the page it leads to, not the one on view.
QString TAboutBox::ToggleCaption() const {
  return ShowsCredits() ? QStringLiteral("Notice") : QStringLiteral("Credits");
}

void TAboutBox::TogglePage() {
  pages_->setCurrentIndex(ShowsCredits() ? 0 : 1);
  toggle_->setText(ToggleCaption());
}

// Only shows the message. Nothing here touches the clipboard, so the caller has to have copied the
// URL for the text to be true.
TLaunch::TLaunch(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Launch Error"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Cannot launch Web Browser"), this));
  auto* copied = new QLabel(QStringLiteral("URL has been copied to the clipboard"), this);
  QFont bold = copied->font();
  bold.setBold(true);
  copied->setFont(bold);
  layout->addWidget(copied);
  layout->addWidget(new QLabel(
      QStringLiteral("Launch your browser manually and paste URL into Open dialog"), this));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

}  // namespace tessel
