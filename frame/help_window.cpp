/*
 * Builds the help window's widgets, switches it between a page view and a search view, and keeps
 * one such window for the frame. A topic from a button, a link or the search list goes through
 * ShowTopic, which remembers the page being left, asks the book for the new one and hands its HTML
 * to the browser. page_ still holds the last topic while the search view covers it, so Back can
 * uncover it without touching history_. FrameHelp::Open settles the syntax characters and the
 * window's owner before anything is shown, and its callers then show and raise the window.
 */
#include "frame/help_window.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "frame/program_ini.h"
#include "platform/cp1252.h"
#include "platform/ini_file.h"

namespace tessel {

THelpWindow::THelpWindow(const HelpBook& book, IniSource ini, QWidget* parent)
    : QWidget(parent, Qt::Window), book_(book), ini_(std::move(ini)) {
  setWindowTitle(QStringLiteral("Tessel Help"));
  setAccessibleName(QStringLiteral("Help"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QHBoxLayout;
  auto* contents = new QToolButton(this);
  contents->setText(QStringLiteral("&Contents"));
  contents->setToolTip(QStringLiteral("The contents of the help"));
  auto* search = new QToolButton(this);
  search->setText(QStringLiteral("&Search"));
  search->setToolTip(QStringLiteral("Find a topic by its keyword"));
  backBtn_ = new QToolButton(this);
  backBtn_->setText(QStringLiteral("&Back"));
  backBtn_->setToolTip(QStringLiteral("The page shown before this one"));
  backBtn_->setEnabled(false);
  auto* reference = new QToolButton(this);
  reference->setText(QStringLiteral("&Reference"));
  reference->setToolTip(QStringLiteral("Every command and function"));
  for (QToolButton* b : {contents, search, backBtn_, reference}) bar->addWidget(b);
  bar->addStretch(1);
  root->addLayout(bar);

  pages_ = new QStackedWidget(this);
  browser_ = new QTextBrowser(pages_);
  // Link addresses name topics, not documents, so the browser must not load them itself; a click
  // only raises anchorClicked, handled below.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  browser_->setAccessibleName(QStringLiteral("Help text"));
  // The order of adding fixes the indexes used elsewhere: the browser is 0, the search page 1.
  pages_->addWidget(browser_);

  auto* searchPage = new QWidget(pages_);
  auto* sl = new QVBoxLayout(searchPage);
  sl->setContentsMargins(0, 0, 0, 0);
  auto* label =
      new QLabel(QStringLiteral("&Type the first letters of the word you look for:"), searchPage);
  filter_ = new QLineEdit(searchPage);
  filter_->setAccessibleName(QStringLiteral("Keyword"));
  label->setBuddy(filter_);
  list_ = new QListWidget(searchPage);
  list_->setAccessibleName(QStringLiteral("Keywords"));
  auto* display = new QPushButton(QStringLiteral("&Display"), searchPage);
  sl->addWidget(label);
  sl->addWidget(filter_);
  sl->addWidget(list_, 1);
  auto* dl = new QHBoxLayout;
  dl->addStretch(1);
  dl->addWidget(display);
  sl->addLayout(dl);
  pages_->addWidget(searchPage);
  root->addWidget(pages_, 1);

  connect(contents, &QToolButton::clicked, this, [this] { ShowTopic("contents"); });
  connect(reference, &QToolButton::clicked, this, [this] { ShowTopic("Reference"); });
  connect(search, &QToolButton::clicked, this, [this] { ShowSearch(""); });
  connect(backBtn_, &QToolButton::clicked, this, [this] { Back(); });
  // An address that HelpLinkTopic does not recognise gives no topic, and the click does nothing.
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (std::optional<std::string> topic = HelpLinkTopic(url.toString().toStdString()))
      ShowTopic(*topic);
  });
  connect(filter_, &QLineEdit::textChanged, this, [this] { FillKeywords(); });
  connect(filter_, &QLineEdit::returnPressed, this, [this] { OpenSelected(); });
  connect(list_, &QListWidget::itemActivated, this, [this] { OpenSelected(); });
  connect(display, &QPushButton::clicked, this, [this] { OpenSelected(); });

  resize(520, 440);
  // Without an INI file the window keeps the default size just set, and its position is left to
  // the window system.
  IniFile* file = ini_ ? ini_() : nullptr;
  if (!file) return;
  RestoredPlacement p = PlacementFromIni(*file, "Help", true, width(), height(), 0, 0);
  if (p.apply) setGeometry(p.left, p.top, p.width, p.height);
}

THelpWindow::~THelpWindow() {
  IniFile* file = ini_ ? ini_() : nullptr;
  if (!file) return;
  // geometry() leaves out the window frame, as the setGeometry call in the constructor does, so
  // the place does not drift from one run to the next.
  const QRect g = geometry();
  SavePlacement(*file, "Help", g.left(), g.top(), g.width(), g.height(), false);
}

bool THelpWindow::SearchShown() const {
  return pages_->currentIndex() == 1;
}

void THelpWindow::ShowTopic(const std::string& topic) {
  // An empty title means no page was shown yet, so there is nothing to go back to. Going from
  // "contents" to "Reference" pushes "contents"; asking for "Reference" again pushes nothing,
  // unless the search view was in between.
  if (!page_.title.empty() && (SearchShown() || page_.key != topic)) history_.push_back(page_.key);
  page_ = book_.Topic(topic);
  browser_->setHtml(Cp1252ToQString(page_.html));
  pages_->setCurrentIndex(0);
  setWindowTitle(QStringLiteral("Tessel Help - ") + Cp1252ToQString(page_.title));
  backBtn_->setEnabled(!history_.empty());
}

void THelpWindow::ShowSearch(const std::string& partialKey) {
  pages_->setCurrentIndex(1);
  setWindowTitle(QStringLiteral("Tessel Help - Search"));
  // Back works here even with an empty history, since it only has to uncover the page under the
  // search.
  backBtn_->setEnabled(!page_.title.empty());
  filter_->setText(Cp1252ToQString(partialKey));
  // Setting a text equal to the old one raises no textChanged, so the list is filled here as well;
  // otherwise opening the search twice with an empty key would leave the old list.
  FillKeywords();
  filter_->setFocus();
}

void THelpWindow::Back() {
  if (SearchShown()) {
    if (page_.title.empty()) return;
    pages_->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Tessel Help - ") + Cp1252ToQString(page_.title));
    backBtn_->setEnabled(!history_.empty());
    return;
  }
  if (history_.empty()) return;
  // Copied, because pop_back destroys the entry.
  const std::string previous = history_.back();
  history_.pop_back();
  // The book is asked directly: ShowTopic would push the page being left, and Back would swing
  // between two pages for ever.
  page_ = book_.Topic(previous);
  browser_->setHtml(Cp1252ToQString(page_.html));
  setWindowTitle(QStringLiteral("Tessel Help - ") + Cp1252ToQString(page_.title));
  backBtn_->setEnabled(!history_.empty());
}

// Row i of the list is shown_[i]; OpenSelected relies on the two being filled together in the same
// order. The first row is made current so that Enter in the filter field opens the first match.
void THelpWindow::FillKeywords() {
  shown_ = book_.Search(QStringToCp1252(filter_->text()));
  list_->clear();
  for (const HelpKeyword& k : shown_) list_->addItem(Cp1252ToQString(k.text));
  if (!shown_.empty()) list_->setCurrentRow(0);
}

void THelpWindow::OpenSelected() {
  // The row is -1 when no entry matches the filter.
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(shown_.size())) return;
  ShowTopic(shown_[static_cast<std::size_t>(row)].topic);
}

// ------------------------------------------------------------------ service

FrameHelp::FrameHelp(QWidget* parent, THelpWindow::IniSource ini,
                     std::function<std::pair<char, char>()> chars)
    : parent_(parent), ini_(std::move(ini)), chars_(std::move(chars)), book_(ProgramComDefs()) {}

FrameHelp::~FrameHelp() {
  // The window holds a reference to book_, so it must go before the members do. If its parent
  // already deleted it, the QPointer is null and the delete does nothing.
  delete window_.data();
}

THelpWindow& FrameHelp::Open() {
  if (chars_) {
    const auto [comChar, paramChar] = chars_();
    book_.SetChars(comChar, paramChar);
  }
  if (!window_) window_ = new THelpWindow(book_, ini_, parent_);
  // A modal dialog blocks every window but its own, so while one runs (the
  // welcome screen, the command wizard) the help window belongs to it, and
  // it goes back to the frame when the dialog closes.
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* owner = modal && modal != window_ ? modal : parent_;
  // setParent hides the window, so it is called only when the owner really changes. Qt::Window has
  // to be passed again, or the window would become a plain child inside its owner.
  if (window_->parentWidget() != owner) {
    window_->setParent(owner, Qt::Window);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      QObject::connect(dialog, &QDialog::finished, window_, [this] {
        if (!window_) return;
        // Read before setParent, which hides the window and would lose the answer.
        const bool shown = window_->isVisible();
        window_->setParent(parent_, Qt::Window);
        if (shown) window_->show();
      });
    }
  }
  return *window_;
}

void FrameHelp::ShowContents() {
  ShowTopic("contents");
}

void FrameHelp::ShowTopic(const std::string& topic) {
  THelpWindow& w = Open();
  w.ShowTopic(topic);
  // Shown after Open, which may have hidden the window by giving it another owner; raise and
  // activateWindow serve a window already open behind others.
  w.show();
  w.raise();
  w.activateWindow();
}

void FrameHelp::ShowSearch(const std::string& partialKey) {
  THelpWindow& w = Open();
  w.ShowSearch(partialKey);
  w.show();
  w.raise();
  w.activateWindow();
}

}  // namespace tessel
