// The frame's own menu items, the icon box, hints, printing ranges, logs and
// web addresses.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QMdiArea>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include "frame/frame_icons.h"
#include "frame/own_panels.h"
#include "frame/session_lookup.h"
#include "frame/status_window.h"
#include "mapper/view/map_window.h"
#include "platform/ini_file.h"
#include "session/session_log.h"
#include "session/trigger_loop.h"
#include "terminal/view/tterm.h"
#include "tests/frame/keys_rig.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::KeysRig;
using test::kWaitMs;
using test::WaitUntil;
using A = MenuAction;

// An opener that keeps the addresses it was given and says whether it could.
class FakeShell : public Shell {
 public:
  // The opener is moved into the frame, out of the test's reach, so it writes to a vector that the
  // test holds. The address is recorded even when the opening is said to fail.
  explicit FakeShell(std::vector<QUrl>& opened, bool works) : opened_(opened), works_(works) {}
  bool OpenUrl(const QUrl& url) override {
    opened_.push_back(url);
    return works_;
  }

 private:
  std::vector<QUrl>& opened_;
  bool works_;
};

// FrameRig::Open() sets no shell, so the rig is made without a frame and the frame is built here
// with one. The rig's own questions pointer stays null; use the one in this struct.
struct ShellRig {
  explicit ShellRig(bool works) : rig({}, false) {
    TParentForm::Setup setup;
    auto q = std::make_unique<test::ScriptedQuestions>();
    questions = q.get();
    setup.questions = std::move(q);
    setup.paths = &rig.paths;
    setup.shell = std::make_unique<FakeShell>(opened, works);
    rig.frame = std::make_unique<TParentForm>(std::move(setup));
  }
  FrameRig rig;
  test::ScriptedQuestions* questions = nullptr;
  std::vector<QUrl> opened;
};

// UpdateMenus() is called after each change of state and before the items are read, since the log
// and the connection are changed directly on the session and not through the menu.
TEST(FrameMenuItems, EnabledCheckedAndNamedForTheCurrentSession) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  TParentForm& f = *k.rig.frame;
  auto item = [&](A a) { return f.FrameAction(a); };
  f.UpdateMenus();
  // Connected.
  EXPECT_EQ(item(A::Disconnect)->text(), "&Disconnect");
  EXPECT_TRUE(item(A::Disconnect)->isEnabled());
  EXPECT_TRUE(item(A::CommandWizard)->isEnabled());
  EXPECT_TRUE(item(A::Reconnect)->isEnabled());
  // There is no log file yet, so there is nothing to switch on or off.
  EXPECT_FALSE(item(A::ToggleLog)->isEnabled());
  // Logging to a file; the split view and the status window on.
  const std::string log = (k.rig.dir.path() / "x.log").string();
  k.window->Session().Log().OpenLog(log, false);
  ASSERT_TRUE(k.window->Session().Log().LogOpen);
  k.window->SetSplitScreen(true);
  f.Status1Click();
  f.UpdateMenus();
  EXPECT_TRUE(item(A::ToggleLog)->isEnabled());
  EXPECT_EQ(item(A::ToggleLog)->text().toStdString(), "Log: " + log);
  EXPECT_TRUE(item(A::ToggleLog)->isChecked());
  EXPECT_TRUE(item(A::Split)->isChecked());
  EXPECT_TRUE(item(A::Status)->isChecked());
  // Running the item while the log is on takes its mark away.
  f.RunFrameAction(A::ToggleLog);
  f.UpdateMenus();
  EXPECT_FALSE(item(A::ToggleLog)->isChecked());
  // Offline: the item closes the window.
  k.window->Session().Disconnect(false, false);
  f.UpdateMenus();
  EXPECT_EQ(item(A::Disconnect)->text(), "Cl&ose window");

  // Without a session.
  FrameRig empty;
  // A second frame with no window at all. Items that need a session must be disabled here, while
  // the Connection Wizard stays open to use because it does not depend on one.
  empty.frame->show();
  TParentForm& e = *empty.frame;
  e.UpdateMenus();
  EXPECT_EQ(e.FrameAction(A::Disconnect)->text(), "&Disconnect");
  for (A a : {A::Disconnect, A::CommandWizard, A::FunctionWizard, A::NewLog, A::AppendLog,
              A::ToggleLog, A::Reconnect})
    EXPECT_FALSE(e.FrameAction(a)->isEnabled()) << static_cast<int>(a);
  for (QAction* menu : e.menuBar()->actions())
    if (menu->text() == "&Window") {
      EXPECT_FALSE(menu->isEnabled());
    }
  EXPECT_FALSE(e.FrameAction(A::AutoMapper)->isChecked());
  EXPECT_TRUE(e.FrameAction(A::ConnectionWizard)->isEnabled());
}

// The range is a pair of positions, or nothing when the kind has nothing to print. TermPos takes
// the column first and then the line.
TEST(PrintRangeFor, EachItemPrintsItsLines) {
  TermModel term;
  term.SetAllowSplit(true);
  for (int i = 0; i < 40; ++i) term.Write("line " + std::to_string(i) + "\r\n");
  // Lines count from 0, so the last line of the buffer is count - 1, and kEndOfLine as its column
  // takes in the whole of that line.
  const int count = term.GetLineCount();
  auto range = PrintRangeFor(PrintKind::kBuffer, term);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, (TermPos{0, 0}));
  EXPECT_EQ(range->second, (TermPos{kEndOfLine, count - 1}));
  EXPECT_FALSE(PrintRangeFor(PrintKind::kSelected, term));
  range = PrintRangeFor(PrintKind::kScreen, term);
  ASSERT_TRUE(range);
  // The screen is not given as real line numbers: -1 in both positions marks it, so code that uses
  // the range must test for -1 before taking it as a line.
  EXPECT_EQ(range->first.line, -1);
  EXPECT_EQ(range->second.line, -1);
  EXPECT_FALSE(PrintRangeFor(PrintKind::kScrollback, term));
  term.StartSelection({0, 2});
  term.ExtendSelection({4, 3});
  range = PrintRangeFor(PrintKind::kSelected, term);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, (TermPos{0, 2}));
  EXPECT_EQ(range->second, (TermPos{4, 3}));
}

TEST(FrameMenuItems, TheScreenPrintsToPdfAndColourIsRemembered) {
  FrameRig rig;
  rig.frame->show();
  SessionWindow* w = rig.frame->NewWindow("Bob", "", "", "", nullptr, true, false);
  // Eighty rows are meant to be more than the screen holds, so that printing the screen and
  // printing the whole buffer give different pages.
  for (int i = 0; i < 80; ++i) w->Session().EchoText("row" + std::to_string(i), 7);
  const std::string pdf = (rig.dir.path() / "screen.pdf").string();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  const PrintReport report = rig.frame->PrintKindTo(*w, PrintKind::kScreen, printer, nullptr);
  ASSERT_EQ(report.status, PrintStatus::kPrinted);
  QProcess text;
  // The check needs the pdftotext program on the machine; "-" sends the text to standard output.
  // If the program cannot be started, the wait below fails the test.
  text.start("pdftotext", {QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(text.waitForFinished(kWaitMs));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  // The screen holds the newest rows, not the first ones.
  EXPECT_TRUE(out.contains("row79")) << out.toStdString();
  EXPECT_FALSE(out.contains("row0\n")) << out.toStdString();

  const bool before = rig.frame->PrintBlackWhite;
  rig.frame->RunFrameAction(A::PrintColor);
  EXPECT_NE(rig.frame->PrintBlackWhite, before);
  // The INI keeps the colour choice and the frame its opposite. If PrintBlackWhite was false, the
  // item makes it true and PrintColor must read false.
  EXPECT_EQ(rig.frame->Ini().File().ReadBool("Settings", "PrintColor", before),
            !rig.frame->PrintBlackWhite);
  // The open session's terminal must follow the switch as well, not just the setting.
  EXPECT_EQ(w->UserOut().MonochromePrint(), rig.frame->PrintBlackWhite);
}

TEST(FrameMenuItems, NewLogOpensTheChosenFileAndRemembersTheFolderEvenOnCancel) {
  FrameRig rig;
  rig.frame->show();
  SessionWindow* w = rig.frame->NewWindow("Bob", "", "", "", nullptr, true, false);
  const std::string folder = (rig.dir.path() / "logs").string();
  // Plays a user who moves to another folder in the dialog and then cancels.
  rig.questions->logFolderLeftIn = folder;
  rig.questions->logFile = std::nullopt;
  rig.frame->RunFrameAction(A::NewLog);
  EXPECT_TRUE(w->Session().Log().LogName.empty());
  EXPECT_EQ(rig.frame->LogFolder(), folder);
  // The next dialog starts where the last one was left.
  const std::string file = (rig.dir.path() / "game.txt").string();
  rig.questions->logFile = file;
  rig.frame->RunFrameAction(A::NewLog);
  EXPECT_EQ(rig.questions->asked.back(), "logfile Open new log in " + folder);
  EXPECT_EQ(w->Session().Log().LogName, file);
  EXPECT_TRUE(w->Session().Log().LogOn);
  // logFolderLeftIn is still set, so the second dialog was left in "logs" too, although game.txt
  // lies one level above it. The append dialog must start from the folder the dialog was left in,
  // not from that of the chosen file.
  rig.frame->RunFrameAction(A::AppendLog);
  EXPECT_EQ(rig.questions->asked.back(), "logfile Append to log in " + folder);
}

TEST(IconBox, IconsWidthsAndClicks) {
  FrameRig rig;
  rig.frame->show();
  // The widths fit 18 pixels an icon and 2 more: two icons give 2 * 18 + 2 = 38, and the five
  // further down give 5 * 18 + 2 = 92. Without a session there is still room for two. The clock
  // brings 38 up to 90.
  EXPECT_EQ(IconBoxWidth(nullptr, false), 38);
  EXPECT_EQ(IconBoxWidth(nullptr, true), 90);
  SessionWindow* w = rig.frame->NewWindow("Bob", "", "", "", nullptr, true, false);
  TMUDForm& s = w->Session();
  std::vector<BoxIcon> icons = IconBoxIcons(&s);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].kind, IconKind::kParsing);
  EXPECT_EQ(icons[1].kind, IconKind::kTriggers);
  EXPECT_EQ(IconBoxWidth(&s, true), 90);
  // Every icon shown: recording, the application keypad and a log.
  s.RecordOn = true;
  // These states are set on the session itself, so the icon list is asked for again afterwards;
  // the list already in hand does not change.
  s.UserOut().SetCursorMode(true);
  s.Log().OpenLog((rig.dir.path() / "g.log").string(), false);
  ASSERT_TRUE(s.Log().LogOpen);
  icons = IconBoxIcons(&s);
  ASSERT_EQ(icons.size(), 5u);
  EXPECT_EQ(IconBoxWidth(&s, false), 92);
  // A hint holds its short form before the bar, and ShortHint() returns that part without the bar.
  EXPECT_EQ(icons[4].hint, "Logging to " + (rig.dir.path() / "g.log").string() + "|");
  EXPECT_EQ(ShortHint(icons[4].hint), "Logging to " + (rig.dir.path() / "g.log").string());
  // Which icon a point is over.
  const struct {
    // With 18 pixels an icon, 17 is the last point of icon 0 and 18 the first of icon 1. Point 40
    // lies in icon 2 (36 to 53) when there are five icons but past the end (36) when there are
    // two. Point 90 is just past the fifth icon, and a negative point hits none.
    int x, count, icon;
  } hits[] = {{0, 2, 0}, {17, 2, 0}, {18, 2, 1}, {40, 2, -1}, {40, 5, 2}, {90, 5, -1}, {-1, 5, -1}};
  for (const auto& h : hits) EXPECT_EQ(IconAt(h.x, h.count), h.icon) << h.x;
  // A click on the second icon switches the triggers off.
  rig.frame->UpdateIconBox();
  // Kept so that the test can look for a change and need not know how the triggers start out.
  const bool off = s.Triggers().TriggersOff;
  TIconPanel* box = rig.frame->findChild<TIconPanel*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width(), IconBoxWidth(&s, rig.frame->ClockOn, rig.frame->ClockWidth()));
  // The clock's room holds the widest clock text beside the icons.
  EXPECT_GE(rig.frame->ClockWidth(),
            box->fontMetrics().horizontalAdvance(QString::fromLatin1(ClockText(12, 59))));
  // 18 + 4 = 22 falls four pixels into icon 1, the triggers icon.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(18 + 4, 8));
  EXPECT_NE(s.Triggers().TriggersOff, off);
  // The keypad icon hands the keys back to the input line.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3 * 18 + 4, 8));
  // The click was at 3 * 18 + 4 = 58, which is in icon 3 (54 to 71).
  EXPECT_TRUE(s.UserOut().OverrideKey());
  // Beyond the icons nothing changes.
  const bool parsing = s.Prefs().ParseCommands;
  // 5 * 18 + 4 = 94 lies beyond 90, where the fifth icon ends, so IconAt() gives -1 and the click
  // must be dropped.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5 * 18 + 4, 8));
  EXPECT_EQ(s.Prefs().ParseCommands, parsing);
}

TEST(Hints, MenuHintsGoToTheCaptionAndTabHintsNameTheState) {
  FrameRig rig;
  rig.frame->show();
  TParentForm& f = *rig.frame;
  QAction* fileMenu = f.menuBar()->actions().front();
  // The signal is sent by hand, so the test does not depend on a real mouse position.
  emit f.menuBar()->hovered(fileMenu);
  EXPECT_EQ(f.windowTitle(), "Tessel - File menu");
  // An empty hint puts the bare caption back.
  f.DisplayHint(QString());
  EXPECT_EQ(f.windowTitle(), "Tessel");
  // With the hints off, the same hover must leave the caption alone.
  f.HintsOn = false;
  emit f.menuBar()->hovered(fileMenu);
  EXPECT_EQ(f.windowTitle(), "Tessel");

  const char* const suffixes[] = {
      "", "", " [new data]", " [disconnected]", " [reconnected]", " [connecting]", ""};
  // States 1 to 5 have a picture; 0 and 6 lie just outside and must give a null picture and no
  // suffix. State 1 has a picture but still no suffix.
  for (int state = 0; state <= 6; ++state) {
    EXPECT_EQ(StateHintSuffix(state), suffixes[state]) << state;
    EXPECT_EQ(StatePicture(state).isNull(), state < 1 || state > 5) << state;
  }
  EXPECT_EQ(StatePicture(2).size(), QSize(8, 8));
}

// The two blocks differ in what the opener reports: first that it could open the address, then
// that it could not.
TEST(WebAddresses, OpenedByTheDesktopOrCopiedForTheUser) {
  {
    ShellRig r(true);
    r.rig.frame->OpenURL("http://example.org");
    ASSERT_EQ(r.opened.size(), 1u);
    EXPECT_EQ(r.opened[0], QUrl("http://example.org"));
    // Refused addresses never reach the opener.
    r.rig.frame->OpenURL("file:///etc/passwd");
    // The count is still 1, so the file address was stopped before the opener and told to the user
    // in a message.
    EXPECT_EQ(r.opened.size(), 1u);
    EXPECT_EQ(r.questions->asked.back(), "message Cannot open Web Browser file:///etc/passwd");
    r.rig.frame->OpenURL("mailto:bob@example.org");
    ASSERT_EQ(r.opened.size(), 2u);
    EXPECT_EQ(r.opened[1].scheme(), "mailto");
  }
  {
    ShellRig r(false);
    r.rig.frame->OpenURL("example.org/page");
    ASSERT_EQ(r.opened.size(), 1u);
    // The opener was asked and failed, so the address goes to the launch error and to the
    // clipboard, where the user can paste it into a browser.
    EXPECT_EQ(r.questions->launchErrors, std::vector<std::string>{"http://example.org/page"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "http://example.org/page");
  }
}

TEST(BlinkTimer, BlinkingTextBlinksInASessionAndInTheStatusWindow) {
  FrameRig rig;
  rig.frame->show();
  SessionWindow* w = rig.frame->NewWindow("Bob", "", "", "", nullptr, true, false);
  // Escape sequence 5 turns blinking on and 0 resets the attributes, so just this text should
  // change between two pictures.
  w->Session().UserOut().Write("\x1b[5mBLINKING TEXT\x1b[0m\r\n");
  rig.frame->Status1Click();
  TStatForm* status = rig.frame->StatForm();
  ASSERT_NE(status, nullptr);
  status->SetStatusText("\x1b[5mBLINKING TEXT\x1b[0m");
  // Passing no session is enough here, since the text is plain and set just above.
  status->UpdateStatusWindow(nullptr);
  for (TTerm* term : {&w->UserOut(), &status->StatOut()}) {
    // The picture is taken once and compared with fresh ones until they differ. Text that never
    // blinks makes the wait run out after kWaitMs.
    const QImage before = term->grab().toImage();
    // The frame's blink timer runs from its first tick on.
    EXPECT_TRUE(WaitUntil([&] { return term->grab().toImage() != before; }, kWaitMs));
  }
}

// Works on a variable of the test by reference, so the key's state can still be read after the
// frame that owned this object is gone.
class FakeKeyboard : public KeyboardState {
 public:
  explicit FakeKeyboard(bool& on) : on_(on) {}
  bool CanSetNumLock() const override { return true; }
  bool NumLock() const override { return on_; }
  void SetNumLock(bool on) override { on_ = on; }

 private:
  bool& on_;
};

// Each row gives the INI text, the key before the start, while the frame lives and after it has
// gone. An INI without the setting counts as on. The last row shows that the former state is put
// back: a key that was on beforehand stays on.
TEST(NumLock, OnWhileTheProgramRunsAndBackAfterwards) {
  const struct {
    const char* ini;
    bool atStart, during, after;
  } cases[] = {
      {"", false, true, false},
      {"[Settings]\r\nNumLock=1\r\n", false, true, false},
      {"[Settings]\r\nNumLock=0\r\n", false, false, false},
      {"", true, true, true},
  };
  for (const auto& c : cases) {
    bool on = c.atStart;
    {
      // The rig makes no frame itself because the keyboard can only be handed over in the Setup
      // built below. The rig also ends with the inner block, and with it the frame, before the
      // last check.
      FrameRig rig({{"TESSEL.INI", c.ini}}, false);
      TParentForm::Setup setup;
      setup.questions = std::make_unique<test::ScriptedQuestions>();
      setup.paths = &rig.paths;
      setup.keyboard = std::make_unique<FakeKeyboard>(on);
      rig.frame = std::make_unique<TParentForm>(std::move(setup));
      EXPECT_EQ(on, c.during) << c.ini;
    }
    EXPECT_EQ(on, c.after) << c.ini;
  }
}

TEST(FrameMenuItems, AutoMapperIsCheckedForTheCurrentSessionOnly) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  SessionWindow* mapped = f.NewWindow("Bob", "", "", "", nullptr, true, false);
  // The item acts on the current window, here the one just made, and its mark is expected without
  // a call to UpdateMenus().
  ASSERT_TRUE(f.RunFrameAction(A::AutoMapper));
  ASSERT_TRUE(mapped->Session().Prefs().MapperOn);
  EXPECT_TRUE(f.FrameAction(A::AutoMapper)->isChecked());
  SessionWindow* plain = f.NewWindow("Ann", "", "", "", nullptr, true, false);
  // A new window becomes the current one, so the mark must now follow a session whose mapper is
  // off.
  ASSERT_EQ(f.CurWindow(), plain);
  EXPECT_FALSE(f.FrameAction(A::AutoMapper)->isChecked());
  // Switching back to the session with the mapper checks it again.
  f.MdiArea().setActiveSubWindow(mapped->SubWindow());
  // Lets the change of active window reach the frame before CurWindow() is read.
  QApplication::processEvents();
  ASSERT_EQ(f.CurWindow(), mapped);
  EXPECT_TRUE(f.FrameAction(A::AutoMapper)->isChecked());
  // Closing the map window turns the mapper off, and the mark with it.
  mapped->MapWindow()->close();
  QApplication::processEvents();
  EXPECT_FALSE(mapped->Session().Prefs().MapperOn);
  // After the map window is closed, the menus are brought up to date by hand before the mark is
  // read.
  f.UpdateMenus();
  EXPECT_FALSE(f.FrameAction(A::AutoMapper)->isChecked());
}

}  // namespace
}  // namespace tessel
