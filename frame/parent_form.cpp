/*
 * Runs the main window: an MDI area of game sessions with a tab bar, a shared input line, an icon
 * box with the clock, and the menus. Construction builds the panels and menus, then reads the INI
 * file and the character database; the timers start when the window is first shown. windowList_ is
 * the centre of it: a window's place there equals its TabIndex, and most lookups go through
 * CurWindow or WindowOf. Input, menu choices and queued messages are passed to the session found
 * that way. On closing, sessions go before the services they borrow.
 */
#include "frame/parent_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/char_db.h"
#include "core/file_names.h"
#include "core/load_order.h"
#include "core/mud_file.h"
#include "core/strings.h"
#include "core/sys_vars.h"
#include "frame/desktop_prompts.h"
#include "frame/desktop_shell.h"
#include "frame/frame_icons.h"
#include "frame/help_window.h"
#include "frame/history_window.h"
#include "frame/input_line.h"
#include "frame/own_panels.h"
#include "frame/print_progress.h"
#include "frame/session_lookup.h"
#include "frame/session_menus.h"
#include "frame/session_window.h"
#include "frame/setting_font.h"
#include "frame/small_windows.h"
#include "frame/startup_line.h"
#include "frame/status_window.h"
#include "platform/cp1252.h"
#include "session/clock/session_clock.h"
#include "session/language/com_defs.h"
#include "session/language/command_queue.h"
#include "session/net/connection.h"
#include "terminal/view/tterm.h"

namespace tessel {

namespace {

// A colour of the INI file: 0x00BBGGRR.
QColor FromWindowsColor(int value) {
  // Red sits in the lowest byte, so 255 is pure red and 0xff0000 is pure blue.
  return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

QFont InputFont(const FontSetting& setting) {
  return StyledFont(InstalledFamily(setting.name), setting.size, setting.style);
}

}  // namespace

TParentForm::TParentForm(QWidget* parent) : TParentForm(Setup{}, parent) {}

// Builds the frame from optional services; whatever the caller left null gets a desktop default.
// ini_ is built from paths_, and members are initialised in the order of their declaration, so
// paths_ has to stay declared before ini_.
TParentForm::TParentForm(Setup setup, QWidget* parent)
    : QMainWindow(parent),
      setup_(std::move(setup)),
      paths_(setup_.paths ? *setup_.paths : PathContext::Process()),
      ini_(paths_) {
  setWindowTitle(QStringLiteral("Tessel"));
  resize(640, 509);
  // These services are moved out of setup_, which is left without them. Sound, help and dde stay
  // in setup_, and Services() reads them from there.
  prompts_ = setup_.prompts ? std::move(setup_.prompts) : std::make_unique<DesktopPrompts>(this);
  shell_ = setup_.shell ? std::move(setup_.shell) : std::make_unique<DesktopShell>();
  keyboard_ = setup_.keyboard ? std::move(setup_.keyboard) : std::make_unique<FixedKeyboard>();
  questions_ =
      setup_.questions ? std::move(setup_.questions) : std::make_unique<DesktopQuestions>(this);
  clock_ = setup_.clock ? std::move(setup_.clock) : std::make_unique<SystemClock>();
  // The panels have to exist before FormCreate, which sets the background of mdi_ and shows or
  // hides speedBar_. FormCreate in turn needs keyboard_ and questions_ from above.
  BuildPanels();
  BuildMenus();
  FormCreate();
  if (!setup_.help) {
    // Both callbacks run when the help asks, not here, so they see the INI file and the session of
    // that moment. Without a session the characters fall back to '#' and '%'.
    auto help = std::make_unique<FrameHelp>(
        this, [this] { return &ini_.File(); },
        [this] {
          const TMUDForm* s = CurMUD();
          if (!s) return std::pair<char, char>('#', '%');
          const SpecialChars chars = s->Prefs().EffectiveChars();
          return std::pair<char, char>(chars[kComChar], chars[kParamChar]);
        });
    // Plain pointer to the help that setup_.help owns. It stays null when the caller brought its
    // own help, and the frame then does not close that help's window.
    ownHelp_ = help.get();
    setup_.help = std::move(help);
  }
}

TParentForm::~TParentForm() {
  // Makes a late ClockTick return at once while the windows are being taken down.
  closing_ = true;
  idle_.reset();
  startupTimer_.stop();
  blinkTimer_.stop();
  // The sessions go first: their windows still use the frame's services.
  // Windows closed but not deleted yet go too.
  windowList_.clear();
  // A QPointer turns null when its window dies, so a window that was destroyed together with an
  // earlier one is skipped instead of being deleted twice.
  QList<QPointer<SessionWindow>> windows;
  for (SessionWindow* w : findChildren<SessionWindow*>()) windows.append(w);
  for (const QPointer<SessionWindow>& w : windows) {
    if (!w) continue;
    if (QMdiSubWindow* sub = w->SubWindow())
      delete sub;
    else
      delete w.data();
  }
  windowList_.clear();
  // The small windows write their places into the INI file as they go.
  delete statForm_.data();
  delete historyForm_.data();
  if (ownHelp_) ownHelp_->CloseWindow();
  CommandQueue().Clear();
  // NumLock is switched off only if it was off when the frame started; a user who had it on keeps
  // it.
  if (keyboard_->CanSetNumLock() && !numLockAtStart_) keyboard_->SetNumLock(false);
  // The program-wide options point at ini_, which dies with this frame. They are cleared only
  // while they still point here, so options set by someone else survive.
  if (CurrentProgramOptions() == &ini_) SetProgramOptions(nullptr);
}

// Stacks the window from top to bottom: speed buttons, MDI area, session tabs, a thin line, then
// the command panel with history button, input line and icon box. The MDI area takes all spare
// height.
void TParentForm::BuildPanels() {
  auto* central = new QWidget(this);
  auto* root = new QVBoxLayout(central);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  speedBar_ = new QWidget(central);
  speedBar_->setFixedHeight(22);
  auto* sb = new QHBoxLayout(speedBar_);
  sb->setContentsMargins(2, 0, 2, 0);
  sb->setSpacing(1);
  // The first text of each pair is the button's label, the second the name that SpeedButtonClick
  // receives. "Paths" is handled there as a special case and is not opened as a dialog.
  static const char* const kSpeedButtons[][2] = {
      {"Aliases", "Aliases"},   {"Variables", "Variables"}, {"Paths", "Paths"},
      {"Triggers", "Triggers"}, {"Keys", "MacroKeys"},      {"General", "Preferences"},
      {"Colors", "Colors"},     {"Fonts", "Fonts"},         {"Sounds", "Sounds"}};
  for (const auto& b : kSpeedButtons) {
    auto* button = new QToolButton(speedBar_);
    button->setText(QString::fromLatin1(b[0]));
    button->setAutoRaise(true);
    button->setFixedHeight(20);
    const std::string dialog = b[1];
    button->setFixedWidth(70);
    connect(button, &QToolButton::clicked, this, [this, dialog] { SpeedButtonClick(dialog); });
    sb->addWidget(button);
  }
  sb->addStretch(1);
  root->addWidget(speedBar_);

  mdi_ = new QMdiArea(central);
  mdi_->setAccessibleName(QStringLiteral("Session windows"));
  connect(mdi_, &QMdiArea::subWindowActivated, this,
          [this](QMdiSubWindow* sub) { SessionActivated(sub); });
  root->addWidget(mdi_, 1);

  windowSet_ = new TWindowSet(central);
  windowSet_->setShape(QTabBar::RoundedSouth);
  windowSet_->setExpanding(false);
  windowSet_->setDrawBase(false);
  // Hidden until NameTab gets a second session; RemoveWindow hides it again when one tab or none
  // is left.
  windowSet_->hide();
  connect(windowSet_, &QTabBar::tabBarClicked, this, [this](int i) { WindowSetClick(i); });
  windowSet_->installEventFilter(this);
  root->addWidget(windowSet_);

  auto* panel3 = new QFrame(central);
  panel3->setFixedHeight(3);
  panel3->setFrameStyle(QFrame::HLine | QFrame::Raised);
  root->addWidget(panel3);

  comPanel_ = new QWidget(central);
  auto* cp = new QHBoxLayout(comPanel_);
  cp->setContentsMargins(0, 0, 0, 0);
  cp->setSpacing(0);
  histPanel_ = new QWidget(comPanel_);
  auto* hp = new QHBoxLayout(histPanel_);
  hp->setContentsMargins(1, 1, 1, 1);
  histBtn_ = new QToolButton(histPanel_);
  histBtn_->setText(QStringLiteral("^"));
  histBtn_->setToolTip(QStringLiteral("Command history"));
  connect(histBtn_, &QToolButton::clicked, this, [this] { ShowHistoryMenu(); });
  hp->addWidget(histBtn_);
  userIn_ = new TMyEdit(comPanel_);
  userIn_->History = true;
  // Sends the input line's keys through eventFilter before the edit handles them.
  userIn_->installEventFilter(this);
  // The callbacks look up the current session on every call, so the one input line follows
  // whichever session is active.
  userIn_->SessionSettings = [this]() -> const PrefData* {
    TMUDForm* s = CurMUD();
    return s ? &s->Prefs() : nullptr;
  };
  userIn_->CopyTerminalSelection = [this] {
    SessionWindow* w = CurWindow();
    if (!w || !w->Session().UserOut().HasSelection()) return false;
    w->UserOut().CopyToClipboard(true);
    return true;
  };
  // Marks the text as typed by hand; SendCommandLine clears the mark when the line is sent.
  userIn_->OnTyped = [this] { history_.UserTyped = true; };
  userIn_->IsMacroKey = [this](int key, int shift) {
    TMUDForm* s = CurMUD();
    return s && s->Prefs().FindMacro(key, shift) >= 0;
  };
  userIn_->OnPasted = [this](const std::string& text) { pendingInput_ = text; };
  iconBox_ = new TIconPanel(comPanel_);
  // ClockWidth measures with the icon box's own font, so the box must have been created before
  // this line.
  iconBox_->setFixedWidth(IconBoxWidth(nullptr, true, ClockWidth()));
  iconBox_->BevelOuter = Bevel::Lowered;
  iconBox_->Alignment = Qt::AlignRight;
  iconBox_->OnPaint = [this](TIconPanel&, QPainter& canvas) { IconBoxPaint(canvas); };
  iconBox_->installEventFilter(this);
  cp->addWidget(histPanel_);
  cp->addWidget(userIn_, 1);
  cp->addWidget(iconBox_);
  root->addWidget(comPanel_);

  setCentralWidget(central);
  setFocusProxy(userIn_);
}

// Reads the settings and applies them to the panels that BuildPanels made. The directories are
// loaded first, then the INI file is opened, and everything below reads from it. A missing key
// takes the default given in its call.
void TParentForm::FormCreate() {
  abort_ = false;
  ini_.LoadDirectories();
  ini_.OpenIniFile();
  SetProgramOptions(&ini_);
  firstTick_ = true;
  closing_ = false;

  const IniFile& ini = ini_.File();
  // NumLock goes on for the keypad's digits, and back off at the end.
  numLockAtStart_ = keyboard_->NumLock();
  if (keyboard_->CanSetNumLock() && ini.ReadBool("Settings", "NumLock", true) && !numLockAtStart_)
    keyboard_->SetNumLock(true);
  StatColor = ini.ReadInteger("Settings", "StatColor", 2);
  MainLines = ini.ReadInteger("Memory", "MainLines", 1000);
  ChildLines = ini.ReadInteger("Memory", "ChildLines", 1000);
  EditLines = ini.ReadInteger("Memory", "EditLines", 1000);
  StatWindow = ini.ReadBool("Settings", "StatWindow", false);
  PrintBlackWhite = !ini.ReadBool("Settings", "PrintColor", true);
  ClockOn = ini.ReadBool("Settings", "Clock", true);
  WindowTabs = ini.ReadBool("Settings", "WindowTabs", true);
  // The default 8421504 is 0x808080, which gives 128 for red, green and blue: a middle grey.
  BackColor = FromWindowsColor(ini.ReadInteger("Settings", "BackColor", 8421504));
  UseBitmap = ini.ReadBool("Settings", "UseBitmap", true);
  SoundFlag = ini.ReadBool("Settings", "Sound", true);
  Autosave = ini.ReadBool("Settings", "Autosave", true);
  BackupFlag = ini.ReadBool("Settings", "Backup", true);
  mdi_->setBackground(BackColor);
  const std::string background = ini.ReadString("Settings", "Background", "");
  if (UseBitmap && !background.empty()) {
    std::string name = background;
    const std::string file = ResolveFileName(name, 0, "", "", "", paths_);
    QPixmap picture(Cp1252ToQString(file));
    // A picture that cannot be loaded leaves the plain background colour in place.
    if (!picture.isNull()) mdi_->setBackground(QBrush(picture));
  }
  HistoryMax = ini.ReadInteger("Settings", "History", 20);
  HintsOn = ini.ReadBool("Settings", "Hints", true);
  // Filters the events of the whole application, which is what lets HintsOn suppress tooltips of
  // widgets that have no filter of their own. Tests in eventFilter must therefore check the
  // watched object before they consume anything else.
  qApp->installEventFilter(this);

  // Messages queued for the frame run one at a time; the idle hook keeps
  // the queue moving should a post have been missed.
  idle_ = std::make_unique<IdleHandler>([this] { AppIdle(); });

  // The frame's placement.
  const QRect full = QGuiApplication::primaryScreen()
                         ? QGuiApplication::primaryScreen()->availableGeometry()
                         : QRect(0, 0, 1024, 768);
  RestoredPlacement p =
      PlacementFromIni(ini, "Screen", true, width(), height(), full.width(), full.height());
  if (p.apply) setGeometry(p.left, p.top, p.width, p.height);
  // Maximising waits for the event loop, since the frame is still under construction here.
  if (p.maximise) QTimer::singleShot(0, this, [this] { showMaximized(); });
  speedBar_->setVisible(ini.ReadBool("Settings", "Speedbuttons", true));

  // The character database.
  try {
    // A file named in the setup is used as it stands; otherwise the standard name is looked up
    // through the character directories. A database that fails to load is reported, and the frame
    // opens all the same.
    std::string name = setup_.charDbFile;
    if (name.empty()) {
      name = kCharDbFileName;
      name = ResolveFileName(name, ini_.Dirs.CharLoc, "", "", ini_.Dirs.CharDir, paths_);
    }
    CharDatabase::Process().LoadCharDatabase(name);
  } catch (const CharDbError& error) {
    questions_->ShowMessage(error.what());
  }

  // The timers are only prepared here. showEvent starts the first, and the first tick starts the
  // blink timer. The one-second interval is also what makes a message window's Countdown run in
  // seconds.
  startupTimer_.setInterval(1000);
  connect(&startupTimer_, &QTimer::timeout, this, [this] { StartupTimerTimer(); });
  blinkTimer_.setInterval(250);
  connect(&blinkTimer_, &QTimer::timeout, this, [this] { BlinkTimerTimer(); });
}

void TParentForm::BlinkTimerTimer() {
  for (SessionWindow* w : windowList_) w->UserOut().BlinkTick();
  if (statForm_) statForm_->StatOut().BlinkTick();
}

void TParentForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Hiding and showing the frame again neither reloads the fonts nor restarts the timer: within
  // the first second the timer is active, and after it firstTick_ is false.
  if (firstTick_ && !startupTimer_.isActive()) {
    LoadFonts();
    startupTimer_.start();
  }
}

void TParentForm::LoadFonts() {
  const IniFile& ini = ini_.File();
  userIn_->setFont(InputFont(ReadFontSetting(ini, "")));
  // The input panel fits the font: nine pixels more than its height.
  const int h = 9 + QFontInfo(userIn_->font()).pixelSize();
  comPanel_->setFixedHeight(h);
  histPanel_->setFixedSize(h + 1, h);
  histBtn_->setFixedSize(h - 2, h - 2);
}

// The first tick, a second after the frame is shown, runs the start-up callback; later ones drive
// the clock.
void TParentForm::StartupTimerTimer() {
  if (firstTick_) {
    // Cleared before the callback, so a show event during it cannot start the timer again. With
    // the timer stopped, a callback that runs its own event loop, such as a modal dialog, gets no
    // ticks until it returns.
    firstTick_ = false;
    startupTimer_.stop();
    if (OnFirstTick) OnFirstTick(*this);
    startupTimer_.start();
    blinkTimer_.start();
    return;
  }
  ClockTick();
}

void TParentForm::ClockTick() {
  if (closing_) return;
  // The message bar closes itself when its seconds are up.
  if (messForm_ && messForm_->isVisible() && messForm_->Countdown > 0) {
    if (--messForm_->Countdown == 0) messForm_->close();
  }
  iconBox_->SetCaption(IconBoxText());
  // Walks a copy, because a session's timer work may close windows and change the list. Each
  // pointer is looked up in the live list before use, so a window removed meanwhile is not
  // touched.
  for (SessionWindow* w : std::vector<SessionWindow*>(windowList_)) {
    if (std::find(windowList_.begin(), windowList_.end(), w) == windowList_.end()) continue;
    w->Session().ConnectTimerTimer();
  }
}

QString TParentForm::IconBoxText() const {
  if (!ClockOn) return {};
  const LocalTime now = clock_->Now();
  return QString::fromLatin1(ClockText(now.hour, now.minute));
}

// Uses 12:59 as the sample for a wide time and adds 4 pixels, but never goes below 52. A sample 60
// pixels wide gives 64, one of 40 gives 52.
int TParentForm::ClockWidth() const {
  const QString widest = QString::fromLatin1(ClockText(12, 59));
  return std::max(52, iconBox_->fontMetrics().horizontalAdvance(widest) + 4);
}

// Posts a RunQueued message if commands wait and none is on its way. runQueuedPending_ keeps
// repeated idle calls from piling up messages for the same queue.
void TParentForm::AppIdle() {
  for (SessionWindow* w : windowList_) w->Session().UserOut().SetUpdateScreen(true);
  if (!CommandQueue().Empty() && !runQueuedPending_) {
    runQueuedPending_ = true;
    Post(FrameMsg::RunQueued);
  }
}

// Handles the messages posted to the frame. lParam may carry the address of a session; it is only
// compared with the open sessions and not followed. A value of 0 matches none, and the reconnect
// and disconnect handlers take the resulting null as the current window.
void TParentForm::HandleMessage(unsigned msg, WParam, LParam lParam) {
  auto sessionOf = [this](LParam l) -> SessionWindow* {
    for (SessionWindow* w : windowList_)
      if (reinterpret_cast<LParam>(&w->Session()) == l) return w;
    return nullptr;
  };
  switch (msg) {
    case FrameMsg::RunQueued:
      // Cleared before the command runs, so that more commands left in the queue, or added by this
      // one, can lead to a new message.
      runQueuedPending_ = false;
      RunQueuedCommand(*this);
      break;
    case FrameMsg::Reconnect:
      Reconnect1Click(sessionOf(lParam));
      break;
    case FrameMsg::Disconnect:
      Disconnect1Click(sessionOf(lParam));
      break;
    case FrameMsg::Exit:
      Exit1Click();
      break;
    case FrameMsg::AnotherChar:
      Connect1Click();
      break;
    case FrameMsg::PendingInput:
      UMSetInput();
      break;
    default:
      break;
  }
}

// The current session's menus: each item acts on the session window that is
// active when it is chosen, and is disabled while no session is open.
void TParentForm::BuildSessionMenus() {
  auto sessionItem = [this](QMenu* menu, const QString& text, auto handler) {
    QAction* a = menu->addAction(text, this, [this, handler] {
      if (SessionWindow* w = CurWindow()) handler(*w);
    });
    return a;
  };
  auto dialogItem = [this](QMenu* menu, const QString& text, const char* dialog,
                           const char* page = "") {
    // The names are copied into strings that the menu item's callback keeps. The request's first
    // field is -1 for all items made here.
    const std::string name = dialog, p = page;
    menu->addAction(text, this, [this, name, p] { OpenDialog(name, {-1, "", p}); });
  };
  // Sets the items' state each time the menu opens, so items added after this call are covered
  // too. Separators and entries that open a submenu are skipped, which leaves Import open to the
  // user at all times.
  auto enableWithSession = [this](QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      SessionWindow* w = CurWindow();
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu()) a->setEnabled(w != nullptr);
    });
  };

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  const std::pair<const char*, EditCommand> editItems[] = {{"Cu&t", EditCommand::Cut},
                                                           {"&Copy", EditCommand::Copy},
                                                           {"&Paste", EditCommand::Paste},
                                                           {"Select &All", EditCommand::SelectAll},
                                                           {"Cl&ear", EditCommand::Clear}};
  for (const auto& [text, command] : editItems) {
    const int c = static_cast<int>(command);
    sessionItem(edit, QString::fromLatin1(text), [c](SessionWindow& w) { w.EditAction(c); });
  }
  edit->addSeparator();
  sessionItem(edit, QStringLiteral("&Find..."), [](SessionWindow& w) { w.Find1Click(); });
  enableWithSession(edit);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  dialogItem(view, QStringLiteral("&Preferences..."), "Preferences", "General");
  dialogItem(view, QStringLiteral("Special &Characters..."), "Preferences", "Characters");
  dialogItem(view, QStringLiteral("&Memory..."), "Preferences", "Memory");
  dialogItem(view, QStringLiteral("&Directories..."), "Preferences", "Directories");
  dialogItem(view, QStringLiteral("C&olors..."), "Colors");
  dialogItem(view, QStringLiteral("&Font..."), "Fonts");
  dialogItem(view, QStringLiteral("&Sounds..."), "Sounds");
  view->addSeparator();
  dialogItem(view, QStringLiteral("&Aliases..."), "Aliases");
  dialogItem(view, QStringLiteral("&Variables..."), "Variables");
  dialogItem(view, QStringLiteral("&Triggers..."), "Triggers");
  dialogItem(view, QStringLiteral("Macro &Keys..."), "MacroKeys");
  view->addAction(QStringLiteral("&Buttons..."), this, [this] {
    // Opens the same dialog as Make Button in the Actions menu, but with 1 in the request's first
    // field where that one passes 0.
    OpenDialog("Buttons", {1, "", ""});
  });
  dialogItem(view, QStringLiteral("Tab Com&pletion..."), "TabWords");
  dialogItem(view, QStringLiteral("Speed &Menu..."), "SpeedMenu");
  sessionItem(view, QStringLiteral("Speed&walking..."),
              [](SessionWindow& w) { w.Speedwalking1Click(); });
  dialogItem(view, QStringLiteral("Di&rections..."), "Directions");
  enableWithSession(view);

  QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
  sessionItem(settings, QStringLiteral("&New"), [](SessionWindow& w) { w.New2Click(); });
  sessionItem(settings, QStringLiteral("&Load..."), [](SessionWindow& w) { w.Load1Click(); });
  sessionItem(settings, QStringLiteral("&Save"), [](SessionWindow& w) { w.Save2Click(); });
  sessionItem(settings, QStringLiteral("Save &As..."), [](SessionWindow& w) { w.Save3Click(); });
  QMenu* import = settings->addMenu(QStringLiteral("&Import"));
  dialogItem(import, QStringLiteral("&Settings..."), "ImportSettings");
  sessionItem(import, QStringLiteral("S&cript..."), [](SessionWindow& w) { w.ASCII1Click(); });
  dialogItem(import, QStringLiteral("&TinTin++..."), "ImportTintin");
  dialogItem(settings, QStringLiteral("&Export..."), "Export");
  settings->addSeparator();
  QAction* parse = sessionItem(settings, QStringLiteral("&Parse Commands"),
                               [](SessionWindow& w) { w.Parse1Click(); });
  parse->setCheckable(true);
  QAction* triggers = sessionItem(settings, QStringLiteral("&Enable Triggers"),
                                  [](SessionWindow& w) { w.EnableTriggers1Click(); });
  triggers->setCheckable(true);
  enableWithSession(settings);
  // The marks are read from the active window whenever the menu opens. A checkable item also flips
  // its own mark when chosen, and with several sessions that mark could belong to another one.
  connect(settings, &QMenu::aboutToShow, this, [this, parse, triggers] {
    SessionWindow* w = CurWindow();
    parse->setChecked(w && w->ParseChecked());
    triggers->setChecked(w && w->TriggersChecked());
  });

  QMenu* actions = menuBar()->addMenu(QStringLiteral("&Actions"));
  sessionItem(actions, QStringLiteral("Make &Alias..."),
              [](SessionWindow& w) { w.MakeAlias1Click(); });
  sessionItem(actions, QStringLiteral("Make &Trigger..."),
              [](SessionWindow& w) { w.MakeTrigger1Click(); });
  dialogItem(actions, QStringLiteral("&Macros..."), "KeyCapture");
  actions->addAction(QStringLiteral("Make &Button..."), this, [this] {
    OpenDialog("Buttons", {0, "", ""});
  });
  sessionItem(actions, QStringLiteral("Add Tab &Word"),
              [](SessionWindow& w) { w.AddTabWord1Click(); });
  sessionItem(actions, QStringLiteral("Speed&walking..."),
              [](SessionWindow& w) { w.Speedwalking1Click(); });
  sessionItem(actions, QStringLiteral("S&low Walking..."),
              [](SessionWindow& w) { w.SlowWalking1Click(); });
  actions->addSeparator();
  // The handler ignores the window it is given, since OpenDialog finds the current session itself.
  // Going through sessionItem still makes the choice do nothing without a session.
  QAction* tickTimer = sessionItem(actions, QStringLiteral("Tic&k Timer..."),
                                   [this](SessionWindow&) { OpenDialog("TickTimer"); });
  tickTimer->setCheckable(true);
  sessionItem(actions, QStringLiteral("&Sync Timer"),
              [](SessionWindow& w) { w.Session().Clock().TickStart1Click(); });
  connect(actions, &QMenu::aboutToShow, this, [this, tickTimer] {
    SessionWindow* w = CurWindow();
    tickTimer->setChecked(w && w->TickChecked());
  });
  dialogItem(actions, QStringLiteral("&Define Status Bar..."), "StatusDefinition");
  enableWithSession(actions);
}

// ----------------------------------------------------------------- sessions

EngineServices TParentForm::Services() {
  EngineServices s;
  s.frame = this;
  s.prompts = prompts_.get();
  s.sound = setup_.sound.get();
  s.help = setup_.help.get();
  s.ini = &ini_;
  s.dde = setup_.dde.get();
  s.clock = clock_.get();
  s.random = &random_;
  s.characters = this;
  return s;
}

// Opens a session window, as a main window or, given a parent, as a sub-window. It loads the
// settings, places the window, registers it in windowList_ with its tab, applies the settings and
// shows it. A failure while loading does not stop the window from opening.
SessionWindow* TParentForm::NewWindow(const std::string& name, const std::string& file,
                                      const std::string& inheritedFile, const std::string& folder,
                                      SessionWindow* parent, bool activate, bool addToList) {
  // Remembered because showing the new window can move the activation, which is given back at the
  // end when activate is false.
  SessionWindow* previous = CurWindow();
  // A sub-window always belongs to a main window.
  while (parent && parent->ParentSession()) parent = parent->ParentSession();

  auto* window = new SessionWindow(*this, Services(), parent ? ChildLines : MainLines, parent);
  TMUDForm& session = window->Session();
  PrefData& prefs = session.Prefs();
  const SettingsDirectory directory{ini_.Dirs.SetLoc, ini_.Dirs.SetDir};
  try {
    if (parent) {
      std::string fileName = file.empty() ? name : file;
      // A name without a dot gets the extension: "chat" becomes "chat.mud". If the resolved file
      // does not exist, the sub-window starts with default settings.
      if (fileName.find('.') == std::string::npos) fileName += ".mud";
      const std::string full =
          ResolveFileName(fileName, ini_.Dirs.SetLoc, folder, "", ini_.Dirs.SetDir, paths_);
      if (std::filesystem::exists(full)) {
        if (LowerAscii(full).find(".ksc") != std::string::npos)
          RunScriptFile(full, prefs);
        else
          LoadSettings(full, prefs, &ini_);
      }
      // The main window's list of sub-windows has its own record of each place. The first record
      // with this name overrides the place read from the file above.
      const pList<WindowRec>& stored = parent->Session().Prefs().Windows;
      for (int i = 0; i < stored.Count(); ++i) {
        const WindowRec* w = stored.Get(i);
        if (w && w->Name == name) {
          prefs.WinTop = w->Top;
          prefs.WinLeft = w->Left;
          prefs.WinWidth = w->Width;
          prefs.WinHeight = w->Height;
          break;
        }
      }
    } else {
      LoadSessionSettings(file, inheritedFile, folder, prefs, directory, paths_, &ini_);
    }
  } catch (const std::exception& error) {
    // The message goes into the new window itself, which stays open with whatever had been read
    // before the error.
    session.EchoText(error.what(), prefs.InfoColor);
  }
  session.Character().Name = name;

  // A sub-window shows its main window's colours unless it has its own.
  if (parent && !prefs.UseOwnColors) {
    prefs.SetEffectiveColors(parent->Session().Prefs().OwnColors);
  }

  QMdiSubWindow* sub = mdi_->addSubWindow(window);
  // Closing the frame around the session deletes it together with the session window inside it, so
  // pointers to either must not be kept past a close.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  window->SetSubWindow(sub);
  window->SetCaption(name.empty() ? std::string("Tessel") : name);
  // A WinTop of -1 means no stored place: the window then gets three quarters of the area, at
  // least 400 by 260. In an area of 800 by 400 that is 600 by 300. Values below -1 mean maximised;
  // for -2 the stored size is still set, with the top raised to 0.
  if (prefs.WinTop != -1 && prefs.WinWidth > 0 && prefs.WinHeight > 0) {
    sub->setGeometry(prefs.WinLeft, std::max<int>(prefs.WinTop, 0), prefs.WinWidth,
                     prefs.WinHeight);
  } else {
    sub->resize(std::max(400, mdi_->width() * 3 / 4), std::max(260, mdi_->height() * 3 / 4));
  }
  const bool maximise = prefs.WinTop < -1;

  windowList_.push_back(window);
  // TabIndex equals the window's place in windowList_. WindowSetClick relies on this, and
  // RemoveWindow restores it after a removal.
  window->TabIndex = static_cast<int>(windowList_.size()) - 1;
  NameTab(window->TabIndex, name, true);
  // The stored place has been used up; maximise was worked out from it before this reset.
  prefs.WinTop = -1;

  // Records the window in its main window's list, or in its own if it is one. NewMUD passes false
  // for the sub-windows it restores: their records already exist, and adding more would lengthen
  // the list it is walking.
  if (addToList) {
    auto rec = std::make_unique<WindowRec>();
    rec->Name = name;
    rec->Text = prefs.FileName;
    rec->Form = window;
    (parent ? parent->Session().Prefs() : prefs).Windows.Add(std::move(rec));
  }
  window->ApplySettings();
  if (maximise)
    sub->showMaximized();
  else
    sub->show();
  if (activate) {
    mdi_->setActiveSubWindow(sub);
  } else if (previous && previous != CurWindow() && previous->SubWindow()) {
    mdi_->setActiveSubWindow(previous->SubWindow());
  }
  // A session whose settings have the mapper on opens with its map.
  if (!parent && prefs.MapperOn) window->OpenMapWindow();
  return window;
}

// Opens the database's current character: settings files and folder, main window, saved
// sub-windows, status window, then the connection. Returns null without opening anything if the
// character has no host.
SessionWindow* TParentForm::NewMUD(bool connect) {
  CharDatabase& db = CharDatabase::Process();
  if (!CharHasHost(db.CurChar)) return nullptr;
  // A copy, changed below and written back through StoreCharRec. The original record is not edited
  // directly.
  pCharRec current = *db.CurChar;
  std::string file = current.SetFile;
  std::string inherited = current.ParentFile;
  std::string folder = current.Folder;
  // A character without a settings file gets its names here. They are put into the record too, so
  // the next start finds them and skips this step.
  if (file.empty()) {
    file = MudFileName(current);
    inherited = MudTypeFileName(current);
    folder = NameWithoutExt(file);
    current.SetFile = file;
    current.ParentFile = inherited;
    current.Folder = folder;
    // The character's folder, with its "Maps" folder, under the settings folder.
    std::error_code ec;
    const auto base = ini_.Context().ChoiceFolder(ini_.Dirs.SetLoc, ini_.Dirs.SetDir);
    // With the error code given, a folder that cannot be created raises no exception, and the
    // session still opens.
    if (!folder.empty()) std::filesystem::create_directories(base / folder / "Maps", ec);
  }
  SessionWindow* window = NewWindow(current.Name, file, inherited, folder, nullptr, true, false);
  TMUDForm& session = window->Session();
  // NewWindow filled in just the name; the whole record replaces it here. CharIndex must be set
  // before the store below, which uses it to find the entry.
  session.Character() = current;
  session.CharIndex = db.CurCharIndex;
  window->SetCaption(CharDisplayName(current));
  // An empty result means success; otherwise it is the error text, shown in the new session.
  const std::string stored = StoreCharRec(session.CharIndex, current);
  if (!stored.empty()) session.EchoText(stored, session.Prefs().InfoColor);
  SetSysVar(kSysWindow, current.Name, session.Prefs());
  session.UserOut().SetTextAttr(session.Prefs().DefaultColor);
  session.UserOut().SetSplitPercent(session.Prefs().SplitPercent);
  NameTab(window->TabIndex, current.Name, true);

  const pList<WindowRec>& subs = session.Prefs().Windows;
  for (int i = 0; i < subs.Count(); ++i) {
    WindowRec* rec = subs.Get(i);
    if (!rec) continue;
    // Restored sub-windows are opened without activation, so the main window stays current. The
    // record then points at the window now open for it.
    SessionWindow* sub = NewWindow(rec->Name, "", "", folder, window, false, false);
    rec->Form = sub;
  }
  if (StatWindow && !statForm_) {
    // Status1Click flips StatWindow, so it is set to false first: the flip brings it back to true
    // and opens the window.
    StatWindow = false;
    Status1Click();
  }
  window->ApplySettings();
  window->UpdateButtonBar();
  session.Connect(connect);
  FocusInput(true);
  return window;
}

// Makes a new character record for the address, and NewMUD then opens it as the current character.
// If the database cannot be saved, the error goes to stderr and the connection is tried anyway.
SessionWindow* TParentForm::ConnectTo(const std::string& host, int port) {
  CharDatabase& db = CharDatabase::Process();
  db.NewCharRec();
  db.CurChar->Host = host;
  db.CurChar->Port = static_cast<std::int16_t>(port);
  try {
    db.SaveCharDatabase();
  } catch (const CharDbError& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  return NewMUD(true);
}

// Finds the session that menus and input act on. QMdiArea has no active sub-window while another
// top-level window is active, so the last activated one stands in. The result is matched against
// windowList_, so a window already removed is never returned.
SessionWindow* TParentForm::CurWindow() const {
  if (windowList_.empty()) return nullptr;
  QObject* sub = mdi_->activeSubWindow();
  if (!sub) sub = lastActive_.data();
  for (SessionWindow* w : windowList_)
    if (static_cast<QObject*>(w->SubWindow()) == sub) return w;
  return nullptr;
}

TMUDForm* TParentForm::NewWindow(TMUDForm& owner, const std::string& name, bool activate) {
  // The new window shares the owner's settings folder and is recorded in its main window's list.
  // If the owner is a sub-window itself, the other overload climbs to the main window.
  SessionWindow* window = NewWindow(name, std::string(), std::string(), owner.Character().Folder,
                                    WindowOf(&owner), activate, true);
  return window ? &window->Session() : nullptr;
}

SessionWindow* TParentForm::WindowOf(const TMUDForm* session) const {
  for (SessionWindow* w : windowList_)
    if (&w->Session() == session) return w;
  return nullptr;
}

// Takes a closing window out of the list and the tab bar. Returns false if it is not listed, as
// during the frame's destructor, which empties the list first.
bool TParentForm::RemoveWindow(SessionWindow* window) {
  auto it = std::find(windowList_.begin(), windowList_.end(), window);
  if (it == windowList_.end()) return false;
  const int index = static_cast<int>(it - windowList_.begin());
  windowList_.erase(it);
  if (index < windowSet_->count()) windowSet_->removeTab(index);
  // Moves later windows down by one, in step with the list and the tabs: with 0, 1 and 2 open,
  // removing 1 turns 2 into 1.
  for (SessionWindow* w : windowList_)
    if (w->TabIndex > index) --w->TabIndex;
  if (windowSet_->count() <= 1) windowSet_->hide();
  // Stops CurWindow from falling back to the window that is going away.
  if (lastActive_.data() == static_cast<QObject*>(window->SubWindow())) lastActive_ = nullptr;
  // The refresh waits for the event loop, after the current close has run its course. With the
  // frame as context it is dropped if the frame dies first.
  QTimer::singleShot(0, this, [this] {
    UpdateMenus();
    UpdateIconBox();
  });
  return true;
}

// Renames a tab, or appends one if the index lies past the last. A negative index changes no tab.
// The bar appears from the second session on, provided WindowTabs is set.
void TParentForm::NameTab(int index, const std::string& text, bool select) {
  if (index > 0 && WindowTabs) windowSet_->show();
  const QString caption = Cp1252ToQString(text);
  if (index >= windowSet_->count())
    index = windowSet_->addTab(caption);
  else if (index >= 0)
    windowSet_->setTabText(index, caption);
  if (select && index >= 0) windowSet_->setCurrentIndex(index);
  RepaintTabs();
}

void TParentForm::NameTab(TMUDForm& session, const std::string& name) {
  if (SessionWindow* w = WindowOf(&session)) NameTab(w->TabIndex, name, false);
}

void TParentForm::RepaintTabs() {
  // Each tab shows its session's state as a picture after its name.
  for (SessionWindow* w : windowList_) {
    if (w->TabIndex < 0 || w->TabIndex >= windowSet_->count()) continue;
    const int state = w->Session().Link().SessionState;
    // A new connection watches for a login typed by hand again.
    if (state == kStateConnected && w->LastTabState != kStateConnected) w->Login.Reset();
    // Stored after the test above, so the login watch is reset once on entering the connected
    // state and not on every repaint.
    w->LastTabState = state;
    const QString text = Cp1252ToQString(w->WindowName());
    if (windowSet_->tabText(w->TabIndex) != text) windowSet_->setTabText(w->TabIndex, text);
    windowSet_->SetTabState(w->TabIndex, state);
  }
  UpdateMenus();
}

QString TParentForm::TabHint(int index) const {
  for (SessionWindow* w : windowList_) {
    if (w->TabIndex != index) continue;
    const QString caption =
        w->SubWindow() ? w->SubWindow()->windowTitle() : Cp1252ToQString(w->WindowName());
    return caption + QString::fromLatin1(StateHintSuffix(windowSet_->TabState(index)));
  }
  return {};
}

void TParentForm::WindowSetClick(int index) {
  // Qt reports -1 for a click beside the tabs. A valid tab number is used directly as a place in
  // windowList_.
  if (index < 0 || index >= static_cast<int>(windowList_.size())) return;
  if (QMdiSubWindow* sub = windowList_[index]->SubWindow()) mdi_->setActiveSubWindow(sub);
}

void TParentForm::SessionActivated(QMdiSubWindow* sub) {
  // The area signals null when no sub-window is active any more. lastActive_ is kept then, so
  // CurWindow still knows the session.
  if (!sub) return;
  lastActive_ = sub;
  for (SessionWindow* w : windowList_) {
    if (w->SubWindow() != sub) continue;
    TMUDForm& s = w->Session();
    SetSysVar(kSysWindow, w->WindowName(), s.Prefs());
    if (w->TabIndex >= 0 && w->TabIndex < windowSet_->count())
      windowSet_->setCurrentIndex(w->TabIndex);
    // Any state except connecting becomes active here, so the tab picture follows the switch. It
    // must come before RepaintTabs, which reads the state.
    if (s.Link().SessionState != kStateConnecting) s.Link().SessionState = kStateActive;
    RepaintTabs();
    w->ApplySettings();
  }
  UpdateIconBox();
}

// --------------------------------------------------------------- input line

bool TParentForm::eventFilter(QObject* watched, QEvent* event) {
  // Without hints no tooltip shows anywhere.
  if (event->type() == QEvent::ToolTip && !HintsOn) return true;
  if (messForm_ && watched == messForm_.data() && event->type() == QEvent::Close) {
    // The place is saved while the window still has its geometry. The event is not consumed, so
    // the close goes on.
    const QRect g = messForm_->geometry();
    SavePlacement(ini_.File(), "Message", g.left(), g.top(), g.width(), g.height(), false);
  }
  if (event->type() == QEvent::ToolTip && (watched == windowSet_ || watched == iconBox_)) {
    auto* help = static_cast<QHelpEvent*>(event);
    QString tip;
    QPoint at = help->globalPos();
    if (watched == windowSet_) {
      const int tab = windowSet_->tabAt(help->pos());
      if (tab >= 0) tip = TabHint(tab);
      // A tab's tip appears 20 pixels below the pointer, the icon box's 20 pixels above it.
      at += QPoint(0, 20);
    } else {
      tip = IconBoxHint(help->pos().x());
      at -= QPoint(0, 20);
    }
    if (tip.isEmpty() || !HintsOn)
      QToolTip::hideText();
    else
      QToolTip::showText(at, tip, static_cast<QWidget*>(watched),
                         QRect(help->pos() - QPoint(4, 4), QSize(9, 9)));
    return true;
  }
  if (watched == iconBox_ && event->type() == QEvent::MouseButtonPress) {
    IconBoxMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint().x());
    return true;
  }
  if (watched == userIn_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // KeyPress is tried only if KeyDown did not take the key; if neither does, the key goes on to
    // the edit.
    return KeyDown(key, false) || KeyPress(key, false);
  }
  return QMainWindow::eventFilter(watched, event);
}

// Sends a line from the input: first reconnects if the reconnect bar is showing, then updates the
// history and the input line, and last queues the command as typed input.
void TParentForm::SendCommandLine(TMUDForm& session, const std::string& text, bool inputFocused) {
  if (SessionWindow* w = WindowOf(&session); w && w->ReconnectBar().isVisible())
    session.Link().ReconnectClick();
  const PrefData& prefs = session.Prefs();
  const std::string& password = session.Character().Password;
  // Kept out of the history are lines of one or two characters ("n", "ne"), lines containing the
  // password, history recalls and anything entered while ServerEcho is set. An empty password is
  // tested first, since searching for an empty text succeeds in every line.
  if (text.size() > 2 && (password.empty() || text.find(password) == std::string::npos) &&
      text[0] != prefs.EffectiveChars()[kHistChar] && !session.ServerEcho)
    history_.Add(text, HistoryMax);
  history_.Index = -1;
  history_.UserTyped = false;
  // Without EraseCommand the line stays and is selected, so typing replaces it while Enter can
  // send it again.
  userIn_->SetTextBytes(prefs.EraseCommand ? std::string() : text);
  userIn_->selectAll();
  // In character mode, with the focus outside the input line, just a line end is sent and the text
  // is not queued.
  if (!inputFocused && prefs.CharMode) {
    session.SendRaw("\r\n");
    return;
  }
  // The flag is on just for this call and then returns to its former value, not simply to false,
  // so a call made from within another typed command leaves the outer one's flag intact.
  const bool saved = session.TypedInput;
  session.TypedInput = true;
  session.QueueCommand(text);
  session.TypedInput = saved;
}

// In character mode the terminal takes the focus, whatever forceInput says. Otherwise the input
// line gets it, but only if forced or if the frame is the active window, so that work in other
// windows is not interrupted.
void TParentForm::FocusInput(bool forceInput) {
  TMUDForm* session = CurMUD();
  SessionWindow* w = CurWindow();
  if (session && session->Prefs().CharMode && w) {
    w->UserOut().setFocus();
  } else if (forceInput || isActiveWindow()) {
    userIn_->setFocus();
  }
  if (w) w->UserOut().update();
}

std::string TParentForm::InputText() const {
  return userIn_->TextBytes();
}

void TParentForm::SetInputText(const std::string& text) {
  userIn_->SetTextBytes(text);
}

std::string TParentForm::InputSelection() const {
  return userIn_->SelectedBytes();
}

void TParentForm::RecallHistory(int index) {
  userIn_->SetTextBytes(history_.RecallHist(index));
  // Puts the cursor behind the recalled text without selecting it, so more can be typed on.
  userIn_->end(false);
}

// ----------------------------------------------------------------- services

TMUDForm* TParentForm::CurMUD() {
  SessionWindow* w = CurWindow();
  return w ? &w->Session() : nullptr;
}

TMUDForm* TParentForm::FindMUD(std::string_view name) {
  std::string text(name);
  // A name that starts with the session's variable character is replaced by its stored value, if
  // there is one; otherwise it is searched for as written.
  if (TMUDForm* cur = CurMUD(); cur && !text.empty() && text[0] == cur->Prefs().VarChar) {
    if (cur->Prefs().FindAlias(text).item) text = cur->Prefs().AliasValue(text);
  }
  std::vector<std::string> names;
  // The names are in the order of windowList_, so the index found among them is also the window's
  // index.
  for (SessionWindow* w : windowList_) names.push_back(w->WindowName());
  const int i = FindSessionIndex(text, names);
  return i < 0 ? nullptr : &windowList_[i]->Session();
}

std::vector<TMUDForm*> TParentForm::Sessions() {
  std::vector<TMUDForm*> list;
  for (SessionWindow* w : windowList_) list.push_back(&w->Session());
  return list;
}

std::string TParentForm::VersionText() const {
  // __DATE__ is the day this source file was compiled, not the day the program was linked.
  return std::string("0.1|") + __DATE__;
}

// Writes to the current session, or to stderr while none is open.
void TParentForm::Note(const std::string& text) {
  if (TMUDForm* s = CurMUD())
    s->EchoText(text, s->Prefs().InfoColor);
  else
    std::fprintf(stderr, "%s\n", text.c_str());
}

void TParentForm::OpenDialog(const std::string& name, const DialogRequest& request) {
  // Open returns false when it could not open a dialog of that name, and the user is told so.
  if (!dialogs_.Open(name, *this, CurMUD(), request)) Note(name + ": not available yet");
}

int TParentForm::InputPanelHeight() const {
  return comPanel_->height();
}

void TParentForm::SpeedButtonClick(const std::string& dialog) {
  // Each acts on the current session and does nothing without one.
  SessionWindow* w = CurWindow();
  if (!w) return;
  if (dialog == "Paths")
    w->Speedwalking1Click();
  else if (dialog == "Preferences")
    OpenDialog(dialog, {-1, "", "General"});
  else
    OpenDialog(dialog);
}

void TParentForm::ShowHistoryMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const std::vector<std::string>& lines = history_.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // RecallHistory counts back from the newest line. With three lines the first menu item recalls
    // 2 and the last one recalls 0.
    const int fromNewest = static_cast<int>(lines.size() - 1 - i);
    menu->addAction(Cp1252ToQString(lines[i]), this, [this, fromNewest] {
      RecallHistory(fromNewest);
      userIn_->setFocus();
    });
  }
  histMenu_ = menu;
  if (lines.empty()) return;
  // Above the input panel, its bottom at the panel's top.
  const int itemHeight = QFontMetrics(QApplication::font()).height() + 1;
  const QPoint at =
      comPanel_->mapToGlobal(QPoint(0, -static_cast<int>(lines.size()) * itemHeight - 9));
  menu->popup(at);
}
void TParentForm::OpenHistoryWindow() {
  History1Click();
}

// Opens the history window, or brings the existing one forward. It is made once, and closing just
// hides it, so its callbacks stay in place; the fonts and entries are refreshed at every call.
void TParentForm::History1Click() {
  if (!historyForm_) {
    auto* form = new THistory(this);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->Entries = [this] { return history_.Lines(); };
    form->OnSend = [this](const std::string& text) {
      if (TMUDForm* s = CurMUD()) s->ExecuteCommand(text);
    };
    // The text is handed over by reference, so the command editor changes the window's own text.
    // Without a session or an editor it stays as it was.
    form->OnEdit = [this](std::string& text) {
      TMUDForm* s = CurMUD();
      if (!s) return;
      if (!Dialogs().HasCommandListEditor()) {
        Note("Edit Command: not available yet");
        return;
      }
      Dialogs().EditCommandList(historyForm_.data(), text, s->Prefs().EffectiveChars()[kSepChar]);
    };
    historyForm_ = form;
  }
  THistory& form = *historyForm_;
  // The window's lines have the input line's font and height.
  form.HistList().setFont(userIn_->font());
  form.OutStr().setFont(userIn_->font());
  // A font of 16 pixels gives 20, which is raised to 22; one of 24 gives 28.
  const int h = QFontInfo(userIn_->font()).pixelSize() + 4;
  form.OutStr().setMinimumHeight(std::max(h, 22));
  form.SetEntries(history_.Lines());
  form.show();
  form.raise();
  form.activateWindow();
}

void TParentForm::ShowHistory() {
  TMUDForm* s = CurMUD();
  if (!s) return;
  for (const std::string& line : NumberedHistory(history_.Lines()))
    s->EchoText(line, s->Prefs().InfoColor);
}
// The width depends on the current session's icons and on the clock, so this has to run when the
// session or its icons change.
void TParentForm::UpdateIconBox() {
  iconBox_->setFixedWidth(IconBoxWidth(CurMUD(), ClockOn, ClockWidth()));
  iconBox_->update();
}

void TParentForm::IconBoxPaint(QPainter& canvas) {
  // Icons start at 4, 22, 40 and so on. IconAt turns a mouse position back into an icon for clicks
  // and hints, so its spacing has to agree with this loop.
  int x = 4;
  for (const BoxIcon& icon : IconBoxIcons(CurMUD())) {
    canvas.drawPixmap(x, 2, IconPicture(icon.kind, icon.on));
    x += 18;
  }
}

void TParentForm::IconBoxMouseDown(int x) {
  TMUDForm* s = CurMUD();
  if (!s) return;
  // Built the same way as for painting, so the index of the clicked place names the icon drawn
  // there.
  const std::vector<BoxIcon> icons = IconBoxIcons(s);
  const int i = IconAt(x, static_cast<int>(icons.size()));
  if (i < 0) return;
  ToggleIcon(*s, icons[i].kind);
  UpdateIconBox();
}

QString TParentForm::IconBoxHint(int x) {
  const std::vector<BoxIcon> icons = IconBoxIcons(CurMUD());
  const int i = IconAt(x, static_cast<int>(icons.size()));
  // A position on no icon counts as the clock.
  return Cp1252ToQString(ShortHint(i < 0 ? std::string("Clock|") : icons[i].hint));
}
void TParentForm::UpdateStatusWindow(const std::string& definition) {
  if (!statForm_) return;
  statForm_->SetStatusText(definition);
  statForm_->UpdateStatusWindow(CurMUD());
}

void TParentForm::OpenStatusWindow() {
  if (statForm_) return;
  StatWindow = false;
  Status1Click();
}

// Flips the status window on or off and saves the choice at once. Callers that want it open set
// StatWindow to false first.
void TParentForm::Status1Click() {
  StatWindow = !StatWindow;
  ini_.File().WriteBool("Settings", "StatWindow", StatWindow);
  if (StatWindow && !statForm_) {
    auto* form = new TStatForm(&ini_.File(), this);
    form->StatOut().setFont(InputFont(ReadFontSetting(ini_.File(), "Stat")));
    TermModel& term = form->StatOut().Model();
    term.SetTextAttr(static_cast<Attr>(StatColor));
    term.SetDefColor(static_cast<Attr>(StatColor));
    form->OnDefineStatus = [this] {
      if (CurMUD()) OpenDialog("StatusDefinition", {-1, "", "StatusWindow"});
    };
    statForm_ = form;
    form->show();
    form->StatOut().UpdateFontMetrics();
    // Fills the new window from the current session straight away, so it does not stay empty until
    // the next update.
    if (TMUDForm* s = CurMUD(); s && !s->Prefs().StatusWindowDef.empty()) {
      form->SetStatusText(s->Prefs().StatusWindowDef);
      form->UpdateStatusWindow(s);
    }
  } else if (!StatWindow && statForm_) {
    // Deleting through the guarded pointer makes statForm_ null by itself, so the next call can
    // build a new window.
    delete statForm_.data();
  }
}
// Shows a message, reusing the window if it is still there. Closing deletes the window and so
// clears messForm_, and the next message builds a new one at the saved position. ClockTick closes
// it when its Countdown runs out.
void TParentForm::ShowMessageWindow(int seconds, const std::string& text) {
  if (!messForm_) {
    messForm_ = new TMessForm(this);
    messForm_->setAttribute(Qt::WA_DeleteOnClose);
    RestoredPlacement p = PlacementFromIni(ini_.File(), "Message", false, messForm_->width(),
                                           messForm_->height(), 0, 0);
    if (p.apply) messForm_->move(p.left, p.top);
    messForm_->installEventFilter(this);
  }
  messForm_->SetMessage(text, seconds);
  messForm_->show();
  messForm_->raise();
}
void TParentForm::EmptyWindow() {
  NewWindow("", "", "", "", nullptr, true, false);
}
// Ends a session without asking. The cleared flag is not set again here, and a session that is not
// connected has its window closed instead, as Disconnect1Click does.
void TParentForm::DisconnectSession(TMUDForm& session) {
  if (SessionWindow* w = WindowOf(&session)) {
    w->ConfirmDisconnect = false;
    Disconnect1Click(w);
  }
}
void TParentForm::OpenURL(const std::string& address) {
  const std::optional<QUrl> url = WebAddress(address);
  if (!url) {
    questions_->ShowMessage("Cannot open Web Browser " + address);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool opened = shell_->OpenUrl(*url);
  // The cursor is restored before any message appears; each override needs its own restore, or the
  // wait cursor would remain.
  QApplication::restoreOverrideCursor();
  if (opened) return;
  // No browser could be started: the address goes on the clipboard for the
  // user to paste.
  QGuiApplication::clipboard()->setText(url->toString());
  questions_->ShowLaunchError(QStringToCp1252(url->toString()));
}
bool TParentForm::ApplicationActive() const {
  return QApplication::applicationState() == Qt::ApplicationActive;
}
void TParentForm::SetConnectCaption(const std::string&) {}

// Turns a database error into text for the caller to show; an empty result means the record was
// stored.
std::string TParentForm::StoreCharRec(int index, const pCharRec& entry) {
  try {
    CharDatabase::Process().StoreCharRec(index, entry);
  } catch (const CharDbError& error) {
    return error.what();
  }
  return {};
}

// ------------------------------------------------------------- menu actions

void TParentForm::Connect1Click() {
  if (dialogs_.Open("CharDialog", *this, CurMUD())) return;
  std::optional<std::string> target =
      questions_->AskText("Connect", "Host and port (host:port)", "");
  if (!target || target->empty()) return;
  std::string host = *target;
  int port = 23;
  // "host:4000" gives port 4000. No port, or one that reads as zero or less, gives 23, the Telnet
  // port.
  if (std::size_t colon = host.find(':'); colon != std::string::npos) {
    port = StrToIntLooseOr(host.substr(colon + 1), 0);
    if (port <= 0) port = 23;
    host.erase(colon);
  }
  ConnectTo(host, port);
}

// A null window means the current one. An open connection is ended first, without a question, and
// a session without a host is left alone.
void TParentForm::Reconnect1Click(SessionWindow* window) {
  if (!window) window = CurWindow();
  if (!window) return;
  TMUDForm& s = window->Session();
  if (s.Character().Host.empty()) return;
  if (s.IsConnected()) s.Disconnect(false, false);
  s.Connect(true);
}

// On a connected session this ends the connection, after a question if ConfirmDisconnect is set,
// and keeps the window. On one already disconnected it closes the window, so using it twice does
// both.
void TParentForm::Disconnect1Click(SessionWindow* window) {
  if (!window) window = CurWindow();
  if (!window) return;
  TMUDForm& s = window->Session();
  if (s.IsConnected()) {
    if (window->ConfirmDisconnect &&
        !questions_->Confirm("Disconnect",
                             "Disconnect from " + CharDisplayName(s.Character()) + " ?"))
      return;
    s.Disconnect(false, false);
  } else {
    CloseWindow1Click(window);
  }
}

void TParentForm::CloseWindow1Click(SessionWindow* window) {
  if (!window) window = CurWindow();
  if (window && window->SubWindow()) window->SubWindow()->close();
  userIn_->setFocus();
}

// Follows what the user types after connecting, to offer an automatic login. Capture moves Step
// along; at 2 the question may be asked, and moving to 3 ends it until RepaintTabs resets the
// capture for a new connection.
void TParentForm::CaptureLogin(const std::string& text) {
  SessionWindow* w = CurWindow();
  if (!w || !w->Session().IsConnected()) return;
  TMUDForm& s = w->Session();
  LoginCapture& c = w->Login;
  const SpecialChars chars = s.Prefs().EffectiveChars();
  const char sep = chars[kSepChar];
  // A command for the program ("#statwin {HP: @hp}") is no answer to the
  // game's login prompts.
  if (!text.empty() && text[0] == chars[kComChar]) return;
  c.Capture(text, CurrentPromptLine(s), sep);
  if (c.Step == 2 && s.Character().CharName.empty()) {
    c.SplitLoginName(sep);
    // A copy for the dialog to edit, so the captured fields stay as they were typed.
    AutologinFields fields = c.Fields;
    const int result = questions_->AskAutologin(fields);
    if (result == 1) {
      ApplyAutologin(s, fields);
    } else if (result == 7) {
      // Saving a name, or "?" if none was caught, makes CharName non-empty, and that alone keeps
      // the question from coming up again for this character.
      s.Character().CharName = fields.name.empty() ? std::string("?") : fields.name;
      s.StoreCharacter();
    }
  }
  if (c.Step == 2) c.Step = 3;
}

// ------------------------------------------------------------------ start-up

void TParentForm::RunStartup(const std::vector<std::string>& args) {
  const StartupChoice c = ParseStartupLine(args, [](const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(name, ec);
  });
  CharDatabase& db = CharDatabase::Process();
  switch (c.kind) {
    case StartupChoice::kWelcome:
      StartupScreen(false);
      break;
    case StartupChoice::kLast:
      db.SelectStartupChar();
      NewMUD(true);
      break;
    case StartupChoice::kCharacter:
      if (const int i = db.FindCharByName(c.text); i >= 0) {
        db.SelectChar(i);
        NewMUD(true);
      } else {
        // An unknown name is reported, and the welcome screen opens instead of leaving the frame
        // empty.
        questions_->ShowMessage("Cannot find character: " + c.text);
        StartupScreen(false);
      }
      break;
    case StartupChoice::kFile: {
      SessionWindow* w = NewWindow("", "", "", "", nullptr, true, false);
      w->Session().ReadTextFile(c.text, "", "", false, false);
      break;
    }
    case StartupChoice::kHost:
      ConnectTo(c.host, c.port);
      break;
  }
}

// Checks the command definitions first: level 0 means the data file was not found, and anything
// but 23 is the wrong one. In both cases the frame closes once control is back in the event loop.
void TParentForm::StartupScreen(bool byUser) {
  const int level = ProgramComDefs().level;
  if (level != 23) {
    questions_->ShowMessage(level == 0 ? "Cannot find TESSEL.DAT"
                                       : "Wrong version of TESSEL.DAT file");
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  // A missing welcome dialog is mentioned only if the user asked for it; at start-up it is passed
  // over silently.
  if (!dialogs_.Open("Welcome", *this, CurMUD(), {byUser ? 1 : 0, "", ""}) && byUser)
    Note("Welcome: not available yet");
}

PrintReport TParentForm::PrintBuffer(SessionWindow& window, QPrinter& printer,
                                     PrintProgress* progress) {
  return PrintKindTo(window, PrintKind::kBuffer, printer, progress);
}

void TParentForm::About1Click() {
  TAboutBox box(VersionText(), this);
  box.OpenAddress = [this](const std::string& address) { OpenURL(address); };
  box.exec();
}

// ------------------------------------------------------------------ closing

bool TParentForm::CloseAllSessions() {
  CloseState = 2;
  closing_ = true;
  std::size_t i = 0;
  while (i < windowList_.size()) {
    SessionWindow* w = windowList_[i];
    // Sub-windows are passed over here and left to the closing of their main window.
    if (w->IsSubWindow()) {
      ++i;
      continue;
    }
    const std::size_t before = windowList_.size();
    if (w->SubWindow()) w->SubWindow()->close();
    if (CloseState == 0) {
      // Cancel means "do not exit": the rest stay open and the clock runs on.
      closing_ = false;
      return false;
    }
    // If the list got shorter, the next window has moved to this index, so i stays. If nothing was
    // removed, i moves on, or the loop would try the same window forever.
    if (windowList_.size() >= before) ++i;
  }
  return true;
}

void TParentForm::Exit1Click() {
  closing_ = true;
  close();
  // close() runs closeEvent before it returns, so closeApproved_ already holds the answer for this
  // attempt.
  if (CloseState != 0 && closeApproved_) QApplication::quit();
}

// Closes the sessions first, as they can still refuse; nothing else is torn down after a refusal.
// Then the small windows go, and the frame's own place is saved.
void TParentForm::closeEvent(QCloseEvent* event) {
  if (!CloseAllSessions()) {
    event->ignore();
    closeApproved_ = false;
    return;
  }
  CloseState = 2;
  closeApproved_ = true;
  delete statForm_.data();
  delete historyForm_.data();
  if (ownHelp_) ownHelp_->CloseWindow();
  if (messForm_) messForm_->close();
  QWidget* w = this;
  // normalGeometry is the size the frame has when not maximised, so a later start can restore both
  // that size and the maximised state.
  SavePlacement(ini_.File(), "Screen", w->normalGeometry().left(), w->normalGeometry().top(),
                w->normalGeometry().width(), w->normalGeometry().height(), isMaximized());
  event->accept();
}

}  // namespace tessel
