/*
 * Shows the start screen and carries out what is chosen there. Clicks, keys and picks from the
 * recent list go into the model, which decides; Sync then copies its state back to the widgets,
 * and Act passes on help requests and closes the dialog once the model is done. The frame
 * functions at the end run the dialogs modally and turn their results into sessions, blank windows
 * or a further dialog. They settle the database's current character before NewMUD, which is told
 * only whether to go online.
 */
#include "dialogs/ui/welcome_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/char_db.h"
#include "dialogs/model/char_dialog.h"
#include "dialogs/ui/char_database_dialog.h"
#include "frame/big_btn.h"
#include "frame/own_panels.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// The start screen's picture: a few tiles of the program's colours.
QPixmap Picture() {
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  const QColor colours[] = {QColor(0, 0, 170), QColor(0, 170, 170), QColor(170, 0, 170),
                            QColor(170, 170, 0)};
  // Four cells of 32 pixels with a margin of 2: tile 3 has column 1 and row 1, so it starts at
  // (34, 34).
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colours[i]);
    p.setPen(Qt::black);
    p.drawRect((i % 2) * 32 + 2, (i / 2) * 32 + 2, 28, 28);
  }
  return pm;
}

WelcomeModel::Key KeyOf(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return WelcomeModel::kEnter;
    case Qt::Key_Up:
      return WelcomeModel::kUp;
    case Qt::Key_Down:
      return WelcomeModel::kDown;
    case Qt::Key_Left:
      return WelcomeModel::kLeft;
    case Qt::Key_Right:
      return WelcomeModel::kRight;
    default:
      return WelcomeModel::kOtherKey;
  }
}

}  // namespace

WelcomeDialog::WelcomeDialog(std::vector<RecentItem> recent, bool online,
                             const std::string& version, QWidget* parent)
    : QDialog(parent), model_(std::move(recent), online) {
  setWindowTitle(QStringLiteral("Welcome to Tessel"));
  auto* root = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* picture = new QLabel(this);
  picture->setPixmap(Picture());
  head->addWidget(picture);
  auto* titles = new QVBoxLayout;
  auto* welcome = new QLabel(QStringLiteral("Welcome to <b>Tessel</b>"), this);
  QFont big = welcome->font();
  big.setPointSize(big.pointSize() + 6);
  welcome->setFont(big);
  titles->addWidget(welcome);
  titles->addWidget(new QLabel(QStringLiteral("Corvane's Multi-User Dungeon Client"), this));
  // The part before the first '|' is shown, so "0.1|today" gives "0.1"; without a '|' find returns
  // npos and the whole text is kept.
  const std::string vers = version.substr(0, version.find('|'));
  titles->addWidget(new QLabel(QStringLiteral("Version: ") + Cp1252ToQString(vers), this));
  head->addLayout(titles, 1);
  root->addLayout(head);
  root->addWidget(new QLabel(QStringLiteral("To get started, you can either:"), this));

  const char* texts[3] = {"Use the Connection Wizard to create a NEW character",
                          "Read the Getting Started section of the HELP manual",
                          "EDIT one of your EXISTING characters "};
  const char* names[4] = {"WizardBtn", "HelpBtn", "CharBtn", "RecentBtn"};
  // The loop index is cast to WelcomeModel::Panel below, so the order of texts and names has to
  // match that enum; index 3 is the resume panel.
  for (int i = 0; i < 4; ++i) {
    auto* panel = new TBtnPanel(this);
    panel->setAccessibleName(QString::fromLatin1(names[i]));
    panel->BevelWidth = 2;
    // The ring that marks the panel with the focus, for Up, Down and Enter.
    panel->BorderWidth = 2;
    panel->setMinimumHeight(44);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 6, 10, 6);
    if (i < 3) {
      row->addWidget(new QLabel(QString::fromLatin1(texts[i]), panel), 1);
    } else {
      row->addWidget(new QLabel(QStringLiteral("RESUME your connection to:"), panel));
      recentList_ = new QComboBox(panel);
      recentList_->setAccessibleName(QStringLiteral("RecentChar"));
      recentList_->setMinimumWidth(180);
      // Without tracking, mouse moves arrive only while a button is held, and the MouseMove case
      // in eventFilter needs them on plain hovering.
      recentList_->setMouseTracking(true);
      for (const RecentItem& item : model_.Recent())
        recentList_->addItem(Cp1252ToQString(item.text), item.index);
      row->addWidget(recentList_, 1);
      onlineBtn_ = new TBigBtn(panel);
      offlineBtn_ = new TBigBtn(panel);
      onlineBtn_->setText(QStringLiteral("Online"));
      offlineBtn_->setText(QStringLiteral("Offline"));
      // Sharing a group index and a parent keeps one of the two down at a time. They take no
      // focus, so a click on them leaves the keyboard where it was.
      for (TBigBtn* b : {onlineBtn_, offlineBtn_}) {
        b->SetGroupIndex(1);
        b->setMinimumSize(60, 25);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        row->addWidget(b);
      }
      connect(onlineBtn_, &QAbstractButton::clicked, this, [this] {
        model_.Online = true;
        Sync();
      });
      connect(offlineBtn_, &QAbstractButton::clicked, this, [this] {
        model_.Online = false;
        Sync();
      });
      // Qt sends activated for a user's pick, even of the row already shown, so picking the
      // current character also resumes it.
      connect(recentList_, &QComboBox::activated, this, [this](int item) {
        if (syncing_) return;
        model_.ChooseRecent(item);
        Act(WelcomeModel::kResume);
      });
      recentList_->installEventFilter(this);
      panel->setVisible(model_.ResumeShown());
    }
    panel->Loaded();
    panel->installEventFilter(this);
    const auto which = static_cast<WelcomeModel::Panel>(i);
    panel->OnClick = [this, which] {
      model_.Activate(which);
      Act(which);
    };
    panels_[i] = panel;
    root->addWidget(panel);
  }
  Sync();
}

// The model is reset for showing before its Focus is read. The focus change comes back through
// eventFilter as FocusIn and writes the same panel again.
void WelcomeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  model_.Show();
  Sync();
  panels_[model_.Focus]->setFocus(Qt::OtherFocusReason);
}

// Copies one way, from model to widgets. With an empty recent list the test 0 < 0 fails and the
// combo box is left alone; syncing_ keeps the list's handler from taking the change for a choice.
void WelcomeDialog::Sync() {
  syncing_ = true;
  if (onlineBtn_) {
    onlineBtn_->SetDown(model_.Online);
    offlineBtn_->SetDown(!model_.Online);
  }
  if (recentList_ && model_.Selected < recentList_->count())
    recentList_->setCurrentIndex(model_.Selected);
  syncing_ = false;
}

// The topics are swapped out of the model first, so each is shown once even if showing help leads
// back here. Help comes before done, which ends exec with the model's code.
void WelcomeDialog::Act(WelcomeModel::Panel) {
  std::vector<std::string> topics;
  topics.swap(model_.HelpTopics);
  for (const std::string& t : topics)
    if (ShowHelp) ShowHelp(t);
  if (model_.Done) done(model_.ResultCode);
}

bool WelcomeDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // The open drop-down list keeps its own keys.
      if (recentList_ && watched == recentList_ && recentList_->view()->isVisible()) break;
      const WelcomeModel::Panel before = model_.Focus;
      // The model gets the row now shown, so that the key acts on what the user sees; -1, for an
      // empty list, is not passed on.
      if (recentList_ && recentList_->currentIndex() >= 0)
        model_.Selected = recentList_->currentIndex();
      // A key the model does not take goes on to the widget as usual.
      if (!model_.KeyDown(KeyOf(key->key()))) break;
      Sync();
      if (model_.Focus != before) panels_[model_.Focus]->setFocus(Qt::TabFocusReason);
      Act(model_.Focus);
      return true;
    }
    // Keeps the model in step when Tab or the mouse moves the focus. The recent list counts as
    // part of the resume panel, and the event still reaches its widget.
    case QEvent::FocusIn:
      for (int i = 0; i < 4; ++i)
        if (watched == panels_[i]) model_.Focus = static_cast<WelcomeModel::Panel>(i);
      if (watched == recentList_) model_.Focus = WelcomeModel::kResume;
      break;
    case QEvent::MouseMove:
      if (watched == recentList_) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (WelcomeModel::FocusesResume(static_cast<int>(me->position().x()), recentList_->width(),
                                        recentList_->height()))
          panels_[WelcomeModel::kResume]->setFocus(Qt::MouseFocusReason);
      }
      break;
    // The first click of the pair has already set Online through the clicked handler, so a double
    // click on Offline resumes offline at once.
    case QEvent::MouseButtonDblClick:
      if (watched == onlineBtn_ || watched == offlineBtn_) {
        model_.Activate(WelcomeModel::kResume);
        Act(WelcomeModel::kResume);
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------ frame actions

void RunCharDialog(TParentForm& frame) {
  CharDatabaseDialog d(CharDatabase::Process(), FrameCharFolders(frame), &frame);
  d.Picker = MakeMudPicker(frame);
  d.ShowHelp = [&frame](int context) { frame.ShowHelp(std::to_string(context)); };
  const int result = d.exec();
  if (result == CharDatabaseDialog::kConnect) {
    frame.NewMUD(true);
  } else if (result == CharDatabaseDialog::kOffline) {
    frame.NewMUD(false);
  } else if (result == CharDatabaseDialog::kBlankWindow) {
    // A current window whose character has no name is already blank and is kept instead of opening
    // a second one.
    TMUDForm* current = frame.CurMUD();
    if (!current || !current->Character().Name.empty()) frame.EmptyWindow();
  }
}

void ConnectionWizard1Click(TParentForm& frame) {
  std::string error;
  // The wizard can succeed and still leave a message; that is noted and the connection goes ahead.
  // On false nothing is opened.
  if (RunConnectionWizard(CharDatabase::Process(), true, MakeMudPicker(frame), &error)) {
    if (!error.empty()) frame.Note(error);
    frame.NewMUD(true);
  }
}

void RunWelcomeScreen(TParentForm& frame, bool byUser) {
  CharDatabase& db = CharDatabase::Process();
  for (;;) {
    // Done again on every round, since the wizard may have changed the database since the last
    // one.
    db.SelectStartupChar();
    WelcomeDialog d(RecentCharItems(db), frame.Ini().GetBool("Settings", "Online", true),
                    frame.VersionText(), &frame);
    d.ShowHelp = [&frame](const std::string& topic) { frame.ShowHelp(topic); };
    const int result = d.exec();
    // Saved whatever the result, cancelling included, so the next round or run starts with the
    // same Online choice.
    frame.Ini().WriteString("Settings", "Online", d.Model().Online ? "1" : "0");
    const WelcomeModel& m = d.Model();
    // A negative ChosenIndex clears the current character, which makes the switch below open an
    // empty window instead of a session.
    if (result == WelcomeModel::kOnline || result == WelcomeModel::kOffline) {
      if (m.ChosenIndex >= 0)
        db.SelectChar(m.ChosenIndex);
      else
        db.CurCharIndex = -1;
    }
    switch (result) {
      case WelcomeModel::kRunWizard:
        ConnectionWizard1Click(frame);
        // A wizard that left no window open leads back to the welcome screen; continue here
        // belongs to the for loop, not the switch.
        if (!frame.CurWindow()) continue;
        return;
      case WelcomeModel::kOnline:
      case WelcomeModel::kOffline:
        if (db.CurCharIndex < 0)
          frame.EmptyWindow();
        else
          frame.NewMUD(result == WelcomeModel::kOnline);
        return;
      case WelcomeModel::kEditChars:
        RunCharDialog(frame);
        return;
      default:
        // The zero timer closes the frame from the event loop, after this function has returned
        // and the dialog is gone, rather than from inside the call.
        if (!byUser) QTimer::singleShot(0, &frame, [&frame] { frame.close(); });
        return;
    }
  }
}

}  // namespace tessel
