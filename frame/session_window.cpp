/*
 * Puts one session on screen and ties the life of its widgets to that of the session. The
 * constructor makes the session first, then the terminal, button bar and panels that read from it;
 * the session talks back through the SessionView overrides. User actions travel the other way,
 * through lambdas, event filters on child widgets and calls to the frame. Closing has a fixed
 * order: save question, exit alias, disconnect, save, then leaving the frame's list. The
 * destructor takes the views down before the data they refer to.
 */
#include "frame/session_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/file_names.h"
#include "core/matcher.h"
#include "core/mud_file.h"
#include "frame/button_bar.h"
#include "frame/grab_bar.h"
#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/program_ini.h"
#include "frame/term_prefs.h"
#include "mapper/session/map_session.h"
#include "mapper/view/map_window.h"
#include "platform/cp1252.h"
#include "session/clock/session_clock.h"
#include "session/net/connection.h"
#include "terminal/view/tterm.h"

namespace tessel {

SessionWindow::SessionWindow(TParentForm& frame, const EngineServices& services, int scrollBack,
                             SessionWindow* parentSession)
    : frame_(frame), parentSession_(parentSession) {
  // The session comes before the widgets because the terminal and the button bar are built on it.
  // It gets this window as its view while the widget pointers are still null, so view calls such
  // as SetStatusText must not arrive before the controls below exist.
  session_ = std::make_unique<TMUDForm>(services, nullptr, this);
  if (parentSession_) session_->MainWindow = &parentSession_->Session();
  session_->UserOut().SetMaxSize(scrollBack);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  // The terminal with its vertical scroll bar, and the button bar docked
  // around them.
  auto* middle = new QGridLayout;
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  userOut_ = new TTerm(session_->UserOut(), this);
  userOut_->setAccessibleName(QStringLiteral("Session output"));
  vScroll_ = new QScrollBar(Qt::Vertical, this);
  userOut_->SetVScroll(vScroll_);
  panelTop_ = new ButtonBarPanel(*session_, this);
  middle->addWidget(userOut_, 1, 1);
  middle->addWidget(vScroll_, 1, 2);
  middle->setRowStretch(1, 1);
  middle->setColumnStretch(1, 1);
  // The terminal is cell (1,1) and its scroll bar (1,2). Position 0 puts the panel in the row
  // above, across both columns, 1 in the row below, 2 in the column to the left and 3 to the right
  // of the scroll bar. The panel leaves the grid first, so another value leaves it in no cell.
  panelTop_->OnDock = [this, middle](int position) {
    middle->removeWidget(panelTop_);
    switch (position) {
      case 0:
        middle->addWidget(panelTop_, 0, 1, 1, 2);
        break;
      case 1:
        middle->addWidget(panelTop_, 2, 1, 1, 2);
        break;
      case 2:
        middle->addWidget(panelTop_, 1, 0);
        break;
      case 3:
        middle->addWidget(panelTop_, 1, 3);
        break;
      default:
        break;
    }
    // Lifts any minimum and maximum size the panel carried, so that a size fixed for one side does
    // not bind it on another.
    panelTop_->setMinimumSize(0, 0);
    panelTop_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  };
  panelTop_->OnPressed = [this] { UpdateButtonBar(); };
  panelTop_->OnEditButton = [this](int tag) { frame_.OpenDialog("Buttons", {tag, "", ""}); };
  root->addLayout(middle, 1);

  // The reconnect bar.
  butBar_ = new QWidget(this);
  auto* bb = new QHBoxLayout(butBar_);
  bb->setContentsMargins(4, 2, 4, 2);
  butBarText_ = new QLabel(butBar_);
  auto* lostConn = new QPushButton(QStringLiteral("&Reconnect"), butBar_);
  auto* lostCancel = new QPushButton(QStringLiteral("&Cancel"), butBar_);
  bb->addWidget(butBarText_, 1);
  bb->addWidget(lostConn);
  bb->addWidget(lostCancel);
  connect(lostConn, &QPushButton::clicked, this, [this] { session_->Link().ReconnectClick(); });
  connect(lostCancel, &QPushButton::clicked, this,
          [this] { session_->Link().CancelReconnectClick(); });
  butBar_->hide();
  root->addWidget(butBar_);

  // The bottom bar: status line (with the clock and tick panels), the grab
  // bar, the horizontal scroll bar and the split-view button.
  panel1_ = new QWidget(this);
  panel1_->setFixedHeight(20);
  statPanel_ = new QWidget(panel1_);
  auto* sp = new QHBoxLayout(statPanel_);
  sp->setContentsMargins(0, 0, 0, 0);
  sp->setSpacing(2);
  statBar_ = new QLabel(statPanel_);
  statBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statBar_->setAccessibleName(QStringLiteral("Status line"));
  // Without this QLabel guesses the format from the content, and expanded variables that hold tags
  // could be drawn as rich text.
  statBar_->setTextFormat(Qt::PlainText);
  tickBar_ = new QLabel(statPanel_);
  tickBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  tickBar_->hide();
  tickBar_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tickBar_, &QLabel::customContextMenuRequested, this,
          [this](const QPoint& at) { TickMenu()->popup(tickBar_->mapToGlobal(at)); });
  timeBar_ = new QLabel(statPanel_);
  timeBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  timeBar_->setTextFormat(Qt::PlainText);
  sp->addWidget(statBar_, 1);
  sp->addWidget(tickBar_);
  sp->addWidget(timeBar_);
  statBar_->installEventFilter(this);
  grabBar1_ = new TGrabBar(panel1_);
  grabBar1_->SetStyle(TGrabBar::gbVertical);
  panel4_ = new QWidget(panel1_);
  auto* p4 = new QHBoxLayout(panel4_);
  p4->setContentsMargins(0, 0, 0, 0);
  p4->setSpacing(0);
  hScroll_ = new QScrollBar(Qt::Horizontal, panel4_);
  userOut_->SetHScroll(hScroll_);
  p4->addWidget(hScroll_, 1);
  pauseBut_ = new QToolButton(panel4_);
  pauseBut_->setCheckable(true);
  pauseBut_->setText(QStringLiteral("="));
  pauseBut_->setToolTip(QStringLiteral("Split view"));
  pauseBut_->setFixedSize(18, 18);
  p4->addWidget(pauseBut_);
  // setChecked does not emit clicked, so SetSplitScreen and SetSplitButton can set the button
  // without coming back here.
  connect(pauseBut_, &QToolButton::clicked, this, [this](bool on) { SetSplitScreen(on); });
  // The grab bar divides the space between these two panels. Neither is in a layout of panel1_, so
  // the resize branch of eventFilter has to place them.
  grabBar1_->SetWindowA(statPanel_);
  grabBar1_->SetWindowB(panel4_);
  grabBar1_->OnMove = [this] { GrabBar1Move(); };
  root->addWidget(panel1_);
  panel1_->installEventFilter(this);

  // Typing into the output types into the input line; a right click
  // brings the speed menu.
  userOut_->installEventFilter(this);
  userOut_->OnRDblClick = [this] { UserOutRDblClick(); };
  speedMenuTimer_.setSingleShot(true);
  connect(&speedMenuTimer_, &QTimer::timeout, this, [this] { ShowSpeedMenu(); });

  // Closing leaves the object alive, so closed_ can still tell the destructor whether the frame's
  // list was already left.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // This comes last because it reaches into the terminal, the bottom bar and the grab bar.
  ApplySettings();
}

SessionWindow::~SessionWindow() {
  // A window destroyed without closing leaves the frame's list too.
  if (!closed_) frame_.RemoveWindow(this);
  // The widgets that show the session go before it, then the session.
  session_->SetView(nullptr);
  // The button records belong to the session's settings and outlive the panel deleted below, so
  // their Control pointers are cleared before they can dangle.
  pList<ButtonRec>& buttons = session_->Prefs().Buttons;
  for (int i = 0; i < buttons.Count(); ++i)
    if (ButtonRec* b = buttons.Get(i)) b->Control = nullptr;
  // Both widgets are children of this window. Left to the QWidget base destructor, they would be
  // deleted only after session_ was gone, although they were built on it.
  delete userOut_;
  userOut_ = nullptr;
  delete panelTop_;
  panelTop_ = nullptr;
  // The map is saved before the session it belongs to goes.
  if (mapWin_ && mapWin_->isVisible()) SaveMapPlacement();
  // The map window was given *map_, and map_ was given *session_, so they go in that order.
  // Resetting the pointer also takes the window out of this widget's children, so the base
  // destructor does not delete it a second time.
  mapWin_.reset();
  if (map_) {
    map_->Close();
    session_->SetMapWindow(nullptr);
    map_.reset();
  }
  session_.reset();
}

// The map session and its window are made once and then reused. The window keeps to the map it was
// made with, so map_ has to exist first. MapperOn is set on every call, and StoreWindowSettings
// reads it when it picks the map mode to store.
void SessionWindow::OpenMapWindow() {
  if (!map_) {
    map_ = std::make_unique<MapSession>(*session_, SettingsFolder());
    session_->SetMapWindow(map_.get());
    map_->OpenFromSettings();
  }
  session_->Prefs().MapperOn = true;
  if (!mapWin_) {
    mapWin_ = std::make_unique<TMapWin>(*map_, &frame_.Ini(), this);
    mapWin_->OnFocusInput = [this] { frame_.FocusInput(true); };
    const QRect full = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry()
                                                     : QRect(0, 0, 1024, 768);
    // Reads the section that SaveMapPlacement writes. When there is nothing to apply, the window
    // keeps its own size. The 1024 by 768 above serves only when Qt reports no primary screen.
    const RestoredPlacement p = PlacementFromIni(frame_.Ini().File(), "Map", true, mapWin_->width(),
                                                 mapWin_->height(), full.width(), full.height());
    if (p.apply) mapWin_->setGeometry(p.left, p.top, p.width, p.height);
    mapWin_->OnHidden = [this] { SaveMapPlacement(); };
  }
  mapWin_->show();
  mapWin_->raise();
  mapWin_->Refresh();
}

std::string SessionWindow::WindowName() const {
  return session_->Character().Name;
}

std::string SessionWindow::SettingsFolder() const {
  const DirectoryChoices& d = frame_.Ini().Dirs;
  // The base folder comes from the frame's directory choices. The character's own folder is added
  // below it, and when that is empty the base folder itself is the result.
  std::filesystem::path folder = frame_.Ini().Context().ChoiceFolder(d.SetLoc, d.SetDir);
  const std::string& sub = session_->Character().Folder;
  if (!sub.empty()) folder /= sub;
  return folder.string();
}

void SessionWindow::ApplySettings() {
  PrefData& prefs = session_->Prefs();
  ApplyTermPrefs(prefs, *userOut_, frame_.PrintBlackWhite);
  const SpecialChars chars = prefs.EffectiveChars();
  // Starts from the current matcher configuration, so that fields other than the wildcard
  // exclusions and the quote character keep their values.
  MatchConfig config = PatternConfig();
  config.SetWildcardExcluded(
      std::string{chars[kVarChar], chars[kComChar], chars[kSepChar], chars[kParamChar]});
  config.PatternQuoteChar = chars[kQuoteChar];
  SetPatternConfig(config);
  // The grab bar sits at its share of the bar's width.
  if (panel1_->width() > 0) {
    applyingGrab_ = true;
    // GrabBarPos is a percentage: 60 on a bar 800 pixels wide gives 480. The flag makes
    // GrabBar1Move ignore this move. Both conversions round down, so 50 on a width of 333 gives
    // 166, which would be stored back as 49 and creep further with each call.
    grabBar1_->MoveTo(prefs.GrabBarPos * panel1_->width() / 100);
    applyingGrab_ = false;
  }
}

void SessionWindow::GrabBar1Move() {
  // Moves made by the program are skipped, and a width of zero is refused because it is the
  // divisor below.
  if (applyingGrab_ || panel1_->width() <= 0) return;
  session_->Prefs().GrabBarPos = static_cast<std::int16_t>(grabBar1_->x() * 100 / panel1_->width());
}

bool SessionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel1_ && event->type() == QEvent::Resize) {
    // The bars fill the height; the grab bar keeps its share of the width.
    const int h = panel1_->height();
    // The panels get their height first, then the grab bar moves, then panel4_ is set once more.
    // Its width is worked out from its left edge, which the move can change, and it has to reach
    // the right end of the bar.
    statPanel_->setGeometry(0, 0, statPanel_->width(), h);
    panel4_->setGeometry(panel4_->x(), 0, panel1_->width() - panel4_->x(), h);
    applyingGrab_ = true;
    grabBar1_->MoveTo(session_->Prefs().GrabBarPos * panel1_->width() / 100);
    applyingGrab_ = false;
    panel4_->setGeometry(panel4_->x(), 0, panel1_->width() - panel4_->x(), h);
  } else if (watched == userOut_ && event->type() == QEvent::KeyPress) {
    // The frame's key handling sees the terminal's keys first.
    if (frame_.TerminalKey(static_cast<QKeyEvent*>(event))) return true;
  } else if (watched == userOut_ && event->type() == QEvent::MouseButtonPress) {
    auto* me = static_cast<QMouseEvent*>(event);
    // In character mode a click also brings the window forward and gives the terminal the focus.
    // The press is not consumed and still reaches the terminal, unlike the right press on the
    // status line below.
    if (session_->Prefs().CharMode && !userOut_->hasFocus()) {
      ShowAndRaise();
      userOut_->setFocus();
    }
    if (me->button() == Qt::RightButton) UserOutRightPress();
  } else if (watched == statBar_ && event->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      frame_.OpenDialog("StatusDefinition");
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SessionWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) frame_.ShowHistory();
  QWidget::mouseDoubleClickEvent(event);
}

void SessionWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
}

void SessionWindow::StoreWindowSettings() {
  PrefData& prefs = session_->Prefs();
  QWidget* w = subWindow_ ? static_cast<QWidget*>(subWindow_) : this;
  // A maximised window stores its normal left, width and height, so the size to restore is not
  // lost, while its top is stored as -4.
  const QRect g = w->isMaximized() ? w->normalGeometry() : w->geometry();
  prefs.WinTop = static_cast<std::int16_t>(w->isMaximized() ? -4 : g.top());
  prefs.WinLeft = static_cast<std::int16_t>(g.left());
  prefs.WinWidth = static_cast<std::int16_t>(g.width());
  prefs.WinHeight = static_cast<std::int16_t>(g.height());
  prefs.SplitPercent = static_cast<std::int16_t>(session_->UserOut().SplitPercent());
  // With the mapper off the mode is stored as 2. With the mapper on but no map made yet, the
  // stored mode stays as it was.
  if (!prefs.MapperOn)
    prefs.MapMode = 2;
  else if (map_)
    prefs.MapMode = static_cast<std::uint8_t>(map_->Mapper().Mode());
}

void SessionWindow::SaveMapPlacement() {
  if (!mapWin_) return;
  const QRect g = mapWin_->geometry();
  SavePlacement(frame_.Ini().File(), "Map", g.left(), g.top(), g.width(), g.height(), false);
}

void SessionWindow::UpdateCaption() {
  const pCharRec& rec = session_->Character();
  // Name "Main", character "Bob" and title "Arena" give "Main (Bob Arena)". When the character
  // name is empty or equal to the window name it is left out: "Main (Arena)".
  std::string title = rec.Name + " (";
  if (rec.CharName != rec.Name && !rec.CharName.empty()) title += rec.CharName + " ";
  title += rec.Title + ")";
  session_->UserOut().SetPrintTitle(title);
  session_->UserOut().SetPrintSubtitle(rec.Host + " " + std::to_string(rec.Port));
}

void SessionWindow::UpdateButtonBar() {
  // The status line first: it depends on variables like the buttons do.
  PrefData& prefs = session_->Prefs();
  if (frame_.StatusWindowOpen()) frame_.UpdateStatusWindow(prefs.StatusWindowDef);
  SetStatusText(" " + session_->ExpandText(prefs.StatusLineDef, 0, /*plain=*/true));
  timeBar_->setText(Cp1252ToQString(session_->Clock().ClockText));
  panelTop_->Update();
}

void SessionWindow::SetSplitScreen(bool on) {
  session_->UserOut().SetSplitPos(on ? 1 : 0);
  // Callers other than the button come through here too, so the button is set to match the
  // terminal.
  pauseBut_->setChecked(on);
}

// ------------------------------------------------------------ SessionView

void SessionWindow::SetCaption(const std::string& caption) {
  const QString text = Cp1252ToQString(caption);
  setWindowTitle(text);
  if (subWindow_) subWindow_->setWindowTitle(text);
  UpdateCaption();
}

void SessionWindow::ShowAndRaise() {
  if (subWindow_) {
    subWindow_->show();
    frame_.MdiArea().setActiveSubWindow(subWindow_);
  }
}

void SessionWindow::RebuildButtonBar() {
  UpdateButtonBar();
}

void SessionWindow::SetSplitButton(bool down) {
  pauseBut_->setChecked(down);
}

void SessionWindow::ReleaseButtonControl(ButtonRec& button) {
  panelTop_->ReleaseControl(button);
}

void SessionWindow::RequestClose() {
  // The close waits for the event loop, so the session code that asked for it can return before
  // its window goes. The QPointer becomes null if the child frame is deleted in the meantime, and
  // then nothing is closed.
  QPointer<QMdiSubWindow> sub = subWindow_;
  QTimer::singleShot(0, &frame_, [sub] {
    if (sub) sub->close();
  });
}

void SessionWindow::SetStatusText(const std::string& text) {
  statBar_->setText(Cp1252ToQString(text));
}

void SessionWindow::SetClockPanel(const std::string& text, bool red) {
  timeBar_->setText(Cp1252ToQString(text));
  timeBar_->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

void SessionWindow::SetTickDisplay(const std::string& text, bool red) {
  tickBar_->setText(Cp1252ToQString(text));
  // An empty text hides the panel, so clearing the text is enough to switch the display off.
  tickBar_->setVisible(!text.empty());
  tickBar_->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

void SessionWindow::RefreshTickDialog() {
  frame_.Dialogs().Notify("TickTimer");
}

void SessionWindow::ShowReconnectBar(bool shown) {
  butBar_->setVisible(shown);
}

void SessionWindow::SetReconnectBarText(const std::string& text) {
  butBarText_->setText(Cp1252ToQString(text));
}

QString SessionWindow::StatusText() const {
  return statBar_->text();
}

QString SessionWindow::ClockPanelText() const {
  return timeBar_->text();
}

// ---------------------------------------------------------------- closing

bool SessionWindow::SaveOnClose() {
  // This only settles the question; SaveSettingsNow does the writing later. Yes changes nothing,
  // because Modified is already true at that point. No clears Modified, which makes
  // SaveSettingsNow skip the write, since the question is asked only when autosave is off.
  PrefData& prefs = session_->Prefs();
  if (frame_.Autosave && !prefs.FileName.empty()) return true;
  if (!prefs.Modified || prefs.FileName.empty()) return true;
  switch (frame_.Questions().AskSaveSettings(FileNameOfPath(prefs.FileName))) {
    case FrameQuestions::SaveAnswer::Yes:
      return true;
    case FrameQuestions::SaveAnswer::Rename:
      // If the chooser returns no name, the old file name stays and the close still goes on.
      if (auto name = frame_.Questions().ChooseSaveFile(prefs.FileName)) prefs.FileName = *name;
      return true;
    case FrameQuestions::SaveAnswer::No:
      prefs.Modified = false;
      return true;
    case FrameQuestions::SaveAnswer::Cancel:
      return false;
  }
  return true;
}

void SessionWindow::SaveSettingsNow() {
  PrefData& prefs = session_->Prefs();
  if (prefs.FileName.empty()) return;
  if (!frame_.Autosave && !prefs.Modified) return;
  // Placement and split state have to be in the settings before they are written. A failed save is
  // shown as a message and does not stop the close.
  StoreWindowSettings();
  try {
    SaveSettings(SettingsFolder(), prefs, frame_.Ini().Context());
  } catch (const std::exception& error) {
    frame_.Questions().ShowMessage(error.what());
  }
}

void SessionWindow::closeEvent(QCloseEvent* event) {
  // Once closed_ is set, a further close event is let through without repeating the steps below.
  if (closing_ || closed_) {
    // A second request while the first is still running (events run during
    // the disconnect) waits for the first.
    if (closing_) event->ignore();
    return;
  }
  closing_ = true;
  // The save question comes first, so that Cancel really keeps the window,
  // its connection and its settings as they are.
  if (!SaveOnClose()) {
    closing_ = false;
    frame_.CloseState = 0;
    event->ignore();
    return;
  }
  // The alias can end with this window and its session destroyed. The token is taken before the
  // call and tested after it. Once it has expired no member may be touched, not even closing_, so
  // the method just returns.
  std::weak_ptr<void> alive = session_->AliveToken();
  session_->RunEventAlias("atexit");
  if (alive.expired()) return;
  if (session_->IsConnected()) session_->Disconnect(false, false);
  SaveSettingsNow();

  if (!frame_.RemoveWindow(this)) frame_.Questions().ShowMessage("Error: form not found");
  if (parentSession_) {
    // The main window forgets this stored window.
    pList<WindowRec>& list = parentSession_->Session().Prefs().Windows;
    for (int i = 0; i < list.Count(); ++i) {
      WindowRec* w = list.Get(i);
      // The loop stops after the deletion, as the indexes behind the removed entry have shifted.
      if (w && w->Form == static_cast<StoredWindowForm*>(this)) {
        list.Delete(i);
        break;
      }
    }
  } else {
    // A main window takes its sub-windows with it.
    for (SessionWindow* w : std::vector<SessionWindow*>(frame_.WindowList())) {
      if (w->ParentSession() == this && w->SubWindow()) w->SubWindow()->close();
    }
  }
  closing_ = false;
  closed_ = true;
  event->accept();
}

QMenu* SessionWindow::TickMenu() {
  // The menu is built anew for each request and deletes itself when it closes, so the check mark
  // shows the clock's state at that moment. setChecked does not emit triggered, so setting the
  // mark does not run Enable1Click.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  SessionClock& clock = session_->Clock();
  menu->addAction(QStringLiteral("Tick &Timer..."), this,
                  [this] { frame_.OpenDialog("TickTimer"); });
  menu->addAction(QStringLiteral("&Start"), this, [this] { session_->Clock().TickStart1Click(); });
  menu->addAction(QStringLiteral("S&ync"), this, [this] { session_->Clock().Sync1Click(); });
  QAction* enable = menu->addAction(QStringLiteral("&Enabled"), this,
                                    [this] { session_->Clock().Enable1Click(); });
  enable->setCheckable(true);
  enable->setChecked(clock.TickEnabledChecked());
  return menu;
}

void SessionWindow::Speedwalking1Click() {
  frame_.OpenDialog("Paths", {-1, "", "Actions"});
}

void SessionWindow::SlowWalking1Click() {
  frame_.OpenDialog("Paths", {-1, "", "Settings"});
}

}  // namespace tessel
