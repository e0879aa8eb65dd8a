/*
 * Drives a session window inside a real frame, with no game connected, and checks what the user
 * would see or find on disk. Tests change the session's preferences or run commands, let the
 * window refresh, then read back widgets, variables, files and the questions that were asked.
 * Dialog answers are set on the rig's question double beforehand, since closing, loading and
 * saving consult it. Geometry is read only after pending Qt events have run. A few tests call the
 * layout and edit-target functions directly, without a window.
 */
#include "frame/session_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "core/char_db.h"
#include "core/mud_file.h"
#include "frame/button_bar.h"
#include "frame/grab_bar.h"
#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/session_menus.h"
#include "platform/cp1252.h"
#include "session/trigger_loop.h"
#include "terminal/view/tterm.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::ScreenHas;
using test::ScreenLines;

// One offline window in a shown frame.
struct WindowRig {
  // The frame is shown before the window is made because Qt reports a child as visible only when
  // its ancestors are, and several tests depend on isVisible().
  WindowRig() {
    rig.frame->show();
    window = rig.frame->NewWindow("Bob", "", "", "", nullptr, true, false);
  }
  TMUDForm& Session() { return window->Session(); }
  PrefData& Prefs() { return window->Session().Prefs(); }
  void Run(const std::string& line) { Session().ExecuteCommand(line); }
  FrameRig rig;
  // A plain pointer that this struct never deletes. After a close that goes through, the tests
  // look at the frame's window list instead of using it again.
  SessionWindow* window = nullptr;
};

// The list takes ownership and the returned reference points at the record it holds. Adding a
// record makes no widget: Control is filled in when the bar is next brought up to date, by
// UpdateButtonBar or by a command such as #var.
ButtonRec& AddButton(PrefData& prefs, const std::string& caption) {
  auto b = std::make_unique<ButtonRec>();
  b->OffCaption = caption;
  return *prefs.Buttons.Add(std::move(b));
}

// ButtonBarPos is left at its default here, while the tests that need a bar set it to 0 through 3.
// With no bar shown, the record must keep a null Control, so code that reads Control has to allow
// for null.
TEST(ButtonBar, HiddenByDefaultWithoutControls) {
  WindowRig w;
  AddButton(w.Prefs(), "one");
  w.window->UpdateButtonBar();
  EXPECT_FALSE(w.window->ButtonBar().isVisible());
  EXPECT_TRUE(w.window->ButtonBar().Controls().empty());
  EXPECT_EQ(w.Prefs().Buttons.Get(0)->Control, nullptr);
}

TEST(ButtonBar, AutomaticPlacesRunAlongTheBarWithSeparatorGaps) {
  pList<ButtonRec> buttons;
  // A width or height of 0 leaves the record's own default in place, and a button without a width
  // is sized automatically. That is where the 60 by 23 in the expected places comes from.
  auto add = [&](bool separator, bool autoPos, int width, int height) {
    auto b = std::make_unique<ButtonRec>();
    b->Separator = separator;
    b->AutoPos = autoPos;
    b->AutoSize = !separator && width == 0;
    if (width) b->Width = static_cast<std::int16_t>(width);
    if (height) b->Height = static_cast<std::int16_t>(height);
    buttons.Add(std::move(b));
  };
  add(false, true, 0, 0);
  add(true, true, 10, 7);  // separator: a gap of 10 across, 7 down
  add(false, true, 0, 0);
  add(false, true, 40, 30);
  // This button keeps its own coordinates and takes no part in the running position, yet it still
  // counts towards the bar's extent.
  auto fixed = std::make_unique<ButtonRec>();
  fixed->AutoPos = false;
  fixed->AutoSize = false;
  fixed->Left = 300;
  fixed->Top = 2;
  fixed->Width = 20;
  fixed->Height = 20;
  buttons.Add(std::move(fixed));

  // Across, the first button covers 1 to 60, so the next free position is 61; the separator moves
  // it to 71, and two more steps give 71 + 60 = 131. The tallest button is 30 high, and with a
  // margin of 1 on both sides the extent is 32.
  const BarLayout across = LayoutBarButtons(buttons, false);
  ASSERT_EQ(across.places.size(), 5u);
  EXPECT_EQ(across.places[0], (ButtonPlace{1, 1, 60, 23}));
  // A separator yields no place, but it keeps its slot in the result so that indexes still match
  // the button list.
  EXPECT_FALSE(across.places[1].has_value());
  EXPECT_EQ(across.places[2], (ButtonPlace{71, 1, 60, 23}));
  EXPECT_EQ(across.places[3], (ButtonPlace{131, 1, 40, 30}));
  EXPECT_EQ(across.places[4], (ButtonPlace{300, 2, 20, 20}));
  EXPECT_EQ(across.extent, 32);

  // Down the bar the heights add up: 1 + 23 = 24, the separator's 7 gives 31, and 31 + 23 = 54.
  // The extent is now a width, set by the fixed button: 300 + 20 + 1 = 321.
  const BarLayout down = LayoutBarButtons(buttons, true);
  EXPECT_EQ(down.places[0], (ButtonPlace{1, 1, 60, 23}));
  EXPECT_EQ(down.places[2], (ButtonPlace{1, 31, 60, 23}));
  EXPECT_EQ(down.places[3], (ButtonPlace{1, 54, 40, 30}));
  EXPECT_EQ(down.extent, 321);
}

// Positions 0 to 3 put the bar above, below, left and right of the terminal. Its thickness is one
// default button plus a margin of 1 on each side: 23 + 2 = 25 high, or 60 + 2 = 62 wide.
TEST(ButtonBar, DocksAtTheEdgeItsPositionNames) {
  for (int position : {0, 1, 2, 3}) {
    WindowRig w;
    AddButton(w.Prefs(), "a");
    AddButton(w.Prefs(), "b");
    w.Prefs().ButtonBarPos = static_cast<std::int16_t>(position);
    w.window->resize(600, 400);
    w.window->UpdateButtonBar();
    // Qt applies layouts through posted events, so the geometry read below is current only once
    // these have run.
    QApplication::processEvents();
    SCOPED_TRACE(position);
    ButtonBarPanel& bar = w.window->ButtonBar();
    ASSERT_TRUE(bar.isVisible());
    ASSERT_EQ(bar.Controls().size(), 2u);
    const QRect term = w.window->UserOut().geometry();
    const QRect panel = bar.geometry();
    switch (position) {
      case 0:
        EXPECT_LE(panel.bottom(), term.top());
        EXPECT_EQ(panel.height(), 25);
        break;
      case 1:
        EXPECT_GE(panel.top(), term.bottom());
        EXPECT_EQ(panel.height(), 25);
        break;
      case 2:
        EXPECT_LE(panel.right(), term.left());
        EXPECT_EQ(panel.width(), 62);
        break;
      case 3:
        EXPECT_GE(panel.left(), term.right());
        EXPECT_EQ(panel.width(), 62);
        break;
    }
    auto* second = dynamic_cast<BarButton*>(w.Prefs().Buttons.Get(1)->Control);
    ASSERT_NE(second, nullptr);
    // The second button directly follows the first, at 1 + 60 = 61 in a horizontal bar and 1 + 23
    // = 24 in a vertical one.
    EXPECT_EQ(second->geometry().topLeft(), position < 2 ? QPoint(61, 1) : QPoint(1, 24));
  }
}

// The counters tell a single run from a double one. Setting the variable moves the button, and
// clicking the button sets the variable, so a feedback loop between the two would show up as a
// count that is too high.
TEST(ButtonBar, AToggleFollowsItsVariableAndRunsItsCommandOnce) {
  WindowRig w;
  w.Prefs().ButtonBarPos = 0;
  ButtonRec& b = AddButton(w.Prefs(), "off");
  b.OnCaption = "on";
  b.IsToggle = true;
  b.Variable = "fight";
  // Each command counts its runs.
  b.OnCommand = "#var ons [@ons+1]";
  b.OffCommand = "#var offs [@offs+1]";
  w.Run("#var ons 0");
  w.Run("#var offs 0");
  // The variable is already 1 before the bar is asked to update, so the button comes up pressed
  // and its on command has run exactly once.
  w.Run("#var fight 1");
  w.window->UpdateButtonBar();
  auto* control = dynamic_cast<BarButton*>(b.Control);
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(b.Down);
  EXPECT_TRUE(control->Down());
  EXPECT_EQ(control->text(), "on");
  EXPECT_EQ(w.Prefs().AliasValue("@ons"), "1");

  // Releasing through the variable runs only the off command: offs goes from 0 to 1 while ons
  // stays at 1.
  w.Run("#var fight 0");
  EXPECT_FALSE(b.Down);
  EXPECT_FALSE(control->Down());
  EXPECT_EQ(control->text(), "off");
  EXPECT_EQ(w.Prefs().AliasValue("@offs"), "1");
  EXPECT_EQ(w.Prefs().AliasValue("@ons"), "1");

  // A click presses it: the on command, and the variable records the state.
  QTest::mouseClick(control, Qt::LeftButton);
  EXPECT_TRUE(b.Down);
  EXPECT_EQ(w.Prefs().AliasValue("@fight"), "1");
  EXPECT_EQ(w.Prefs().AliasValue("@ons"), "2");
  EXPECT_EQ(w.Prefs().AliasValue("@offs"), "1");
}

// No UpdateButtonBar call is needed here: running #var is enough to create the controls and,
// later, to refresh a caption that mentions the variable.
TEST(ButtonBar, CaptionsFollowVariablesAndAnEmptyPushDoesNothing) {
  WindowRig w;
  w.Prefs().ButtonBarPos = 1;
  ButtonRec& hp = AddButton(w.Prefs(), "HP @hp");
  AddButton(w.Prefs(), "idle");
  w.Run("#var hp 10");
  auto* control = dynamic_cast<BarButton*>(hp.Control);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->text(), "HP 10");
  w.Run("#var hp 7");
  EXPECT_EQ(control->text(), "HP 7");

  auto* idle = dynamic_cast<BarButton*>(w.Prefs().Buttons.Get(1)->Control);
  ASSERT_NE(idle, nullptr);
  // The idle button has neither command nor variable, so a click must leave it up and must not
  // create a variable; the alias count would reveal one.
  const int aliases = w.Prefs().Aliases.Count();
  QTest::mouseClick(idle, Qt::LeftButton);
  EXPECT_FALSE(w.Prefs().Buttons.Get(1)->Down);
  EXPECT_FALSE(idle->Down());
  EXPECT_EQ(w.Prefs().Aliases.Count(), aliases);
}

TEST(ButtonBar, ARightClickOpensTheButtonEditorAtTheButton) {
  WindowRig w;
  std::vector<int> opened;
  // Registering a handler under the dialog's name replaces the real editor, so the test can record
  // which entry was requested without opening a window.
  w.rig.frame->Dialogs().Register("Buttons", [&](TParentForm&, TMUDForm*, const DialogRequest& r) {
    opened.push_back(r.index);
  });
  w.Prefs().ButtonBarPos = 0;
  AddButton(w.Prefs(), "a");
  AddButton(w.Prefs(), "b");
  w.window->UpdateButtonBar();
  auto* second = dynamic_cast<BarButton*>(w.Prefs().Buttons.Get(1)->Control);
  ASSERT_NE(second, nullptr);
  QTest::mouseClick(second, Qt::RightButton);
  QTest::mouseClick(second, Qt::LeftButton, Qt::AltModifier);
  // The request counts from 1, so the second button is 2. The two entries come from the right
  // click and from the left click with Alt held.
  EXPECT_EQ(opened, (std::vector<int>{2, 2}));
}

TEST(ButtonBar, TheStatusLineShowsItsDefinitionExpanded) {
  WindowRig w;
  w.Prefs().StatusLineDef = "HP: @hp";
  w.Run("#var hp 42");
  // The shown text starts with a blank that is not in the definition.
  EXPECT_EQ(w.window->StatusText(), " HP: 42");
  // Values with special characters show as the characters.
  w.Prefs().StatusLineDef = "HP: @hp %upper(a:b|c*d(e)) [@hp*2]";
  w.Run("#var hp 43");
  // The definition is expanded again after each command, arithmetic included: 43 * 2 = 86. The
  // characters | * ( ) must come through as plain text.
  EXPECT_EQ(w.window->StatusText(), " HP: 43 A:B|C*D(E) 86");
}

TEST(SessionWindow, PrintTitleNamesWindowCharacterAndGame) {
  WindowRig w;
  pCharRec& rec = w.Session().Character();
  rec.Title = "Realm";
  rec.Host = "h";
  rec.Port = 4000;
  struct Case {
    const char* name;
    const char* charName;
    const char* title;
  };
  // The character's name appears in the parentheses only when it is set and differs from the
  // window's name, so "Bob" with "Rob" gives "Bob (Rob Realm)" and the other two give "Bob
  // (Realm)".
  for (const Case& c : {Case{"Bob", "Bob", "Bob (Realm)"}, Case{"Bob", "Rob", "Bob (Rob Realm)"},
                        Case{"Bob", "", "Bob (Realm)"}}) {
    rec.Name = c.name;
    rec.CharName = c.charName;
    w.window->UpdateCaption();
    EXPECT_EQ(w.Session().UserOut().PrintTitle(), c.title);
    EXPECT_EQ(w.Session().UserOut().PrintSubtitle(), "h 4000");
  }
}

TEST(SessionWindow, TheGrabBarKeepsItsShareOfTheWidth) {
  WindowRig w;
  w.Prefs().GrabBarPos = 50;
  w.window->SubWindow()->resize(600, 400);
  QApplication::processEvents();
  // The expected position is taken from the parent's real width, not from the 600 asked for, since
  // the subwindow's borders use some of it. Halving an odd width rounds, hence the tolerance of 1.
  const int width = w.window->GrabBar().parentWidget()->width();
  EXPECT_NEAR(w.window->GrabBar().x(), width / 2, 1);
  w.window->SubWindow()->resize(800, 400);
  QApplication::processEvents();
  const int wider = w.window->GrabBar().parentWidget()->width();
  EXPECT_GT(wider, width);
  EXPECT_NEAR(w.window->GrabBar().x(), wider / 2, 1);
  // Resizing the window must not write a new share back into the preferences; only the pixel
  // position changes.
  EXPECT_EQ(w.Prefs().GrabBarPos, 50);
}

TEST(SessionWindow, AWindowStoredMaximisedOpensMaximised) {
  FrameRig rig;
  rig.frame->show();
  {
    // The settings have to be on disk before the window is created, because NewWindow gets only
    // the file name "max.mud" and reads the state from there.
    PrefData stored;
    stored.WinTop = -4;
    stored.WinLeft = 5;
    stored.WinWidth = 300;
    stored.WinHeight = 200;
    stored.FileName = "max.mud";
    SaveSettings(rig.dir.path(), stored, rig.paths);
  }
  // This window has no settings file and is opened first, before any maximised window exists, to
  // show that a normal state is the default.
  SessionWindow* plain = rig.frame->NewWindow("plain", "", "", "", nullptr, true, false);
  EXPECT_FALSE(plain->SubWindow()->isMaximized());
  SessionWindow* w = rig.frame->NewWindow("max", "max.mud", "", "", nullptr, true, false);
  EXPECT_TRUE(w->SubWindow()->isMaximized());
}

// With autosave the file is written without a question; without it, only modified settings lead to
// one. Cancel is the one answer that keeps the window open, and No closes it with nothing written.
TEST(SessionWindow, TheSaveQuestionDecidesWhatClosingDoes) {
  using A = FrameQuestions::SaveAnswer;
  struct Case {
    bool autosave;
    bool modified;
    std::optional<A> answer;  // none: no question expected
    bool written;
    bool stillOpen;
  };
  const Case cases[] = {
      {true, false, std::nullopt, true, false}, {false, true, A::Yes, true, false},
      {false, true, A::Rename, true, false},    {false, true, A::No, false, false},
      {false, true, A::Cancel, false, true},    {false, false, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    // Each case needs its own rig, because a close that goes through removes the window.
    WindowRig w;
    w.rig.frame->Autosave = c.autosave;
    w.Prefs().FileName = "bob.mud";
    w.Prefs().Modified = c.modified;
    const std::filesystem::path renamed = w.rig.dir.path() / "renamed.mud";
    // The file name handed back when a name is asked for, which matters to the Rename case.
    w.rig.questions->saveFile = renamed.string();
    if (c.answer) w.rig.questions->saveAnswers = {*c.answer};
    w.window->SubWindow()->close();
    SCOPED_TRACE(std::to_string(static_cast<int>(c.answer.value_or(A::No))) +
                 (c.autosave ? " autosave" : ""));
    // Only the save questions are counted, since other prompts may be recorded in the same list.
    const auto questions =
        std::count_if(w.rig.questions->asked.begin(), w.rig.questions->asked.end(),
                      [](const std::string& q) { return q.rfind("save ", 0) == 0; });
    EXPECT_EQ(questions, c.answer ? 1 : 0);
    // Either file counts as written here; the Rename case then checks separately that the new name
    // was the one used.
    const bool written =
        std::filesystem::exists(w.rig.dir.path() / "bob.mud") || std::filesystem::exists(renamed);
    EXPECT_EQ(written, c.written);
    if (c.answer == A::Rename) {
      EXPECT_TRUE(std::filesystem::exists(renamed));
    }
    EXPECT_EQ(w.rig.frame->WindowList().size(), c.stillOpen ? 1u : 0u);
  }
}

// Loading takes effect at once, and the question only decides whether the character keeps pointing
// at the loaded file. Refusing therefore leaves one trigger loaded but SetFile still at "bob.mud".
TEST(SessionWindow, LoadingAnotherFileAsksBeforeChangingTheCharactersFile) {
  for (bool yes : {false, true}) {
    WindowRig w;
    {
      PrefData other;
      other.SetTrigger("other trigger", "x", "");
      other.FileName = "other.mud";
      SaveSettings(w.rig.dir.path(), other, w.rig.paths);
    }
    pCharRec& rec = w.Session().Character();
    rec.CharName = "Bob";
    rec.SetFile = "bob.mud";
    w.rig.questions->confirmAnswers = {yes};
    w.window->LoadSettingsFile("other.mud");
    ASSERT_EQ(w.rig.questions->asked.size(), 1u);
    EXPECT_EQ(w.rig.questions->asked[0], "confirm Use other.mud as new settings for Bob ?");
    // The loaded settings are in effect either way.
    EXPECT_EQ(w.Prefs().Triggers.Count(), 1);
    EXPECT_EQ(rec.SetFile, yes ? "other.mud" : "bob.mud");
  }
}

TEST(SessionWindow, SaveAsWritesTheFileAndTheCharacterTakesItsName) {
  WindowRig w;
  pCharRec& rec = w.Session().Character();
  rec.Host = "example.org";
  const std::filesystem::path file = w.rig.dir.path() / "saved.mud";
  w.rig.questions->saveFile = file.string();
  ASSERT_TRUE(w.window->Save3Click());
  EXPECT_TRUE(std::filesystem::exists(file));
  // The character stores the bare file name, not the full path that was chosen.
  EXPECT_EQ(rec.SetFile, "saved.mud");
  // Save now writes under that name without asking.
  w.rig.questions->saveFile.reset();
  // Without this removal the check below would pass on the file left by the first save.
  std::filesystem::remove(file);
  EXPECT_TRUE(w.window->Save2Click());
  EXPECT_TRUE(std::filesystem::exists(file));
}

// The checks read opposite kinds of flags: ParseCommands is true when parsing is on, while
// TriggersOff is true when triggers are off.
TEST(SessionWindow, ParseAndTriggerSwitchesToggleTheirChecks) {
  WindowRig w;
  EXPECT_TRUE(w.window->ParseChecked());
  EXPECT_TRUE(w.window->TriggersChecked());
  w.window->Parse1Click();
  w.window->EnableTriggers1Click();
  EXPECT_FALSE(w.Prefs().ParseCommands);
  EXPECT_TRUE(w.Session().Triggers().TriggersOff);
  EXPECT_FALSE(w.window->ParseChecked());
  EXPECT_FALSE(w.window->TriggersChecked());
  w.window->Parse1Click();
  EXPECT_TRUE(w.window->ParseChecked());
}

TEST(SpeedMenu, ItemsStatesAndTheRememberedItem) {
  WindowRig w;
  // With no entries of its own the menu holds just the edit item and no separator; two entries
  // make it 2 + 1 + 1 = 4.
  EXPECT_EQ(SpeedMenuItems(w.Session()).size(), 1u);
  EXPECT_EQ(SpeedMenuItems(w.Session())[0].caption, "Edit Menu");
  // Captions and commands are parallel lists joined by index, so an entry must be added to both.
  w.Prefs().MenuCaptions.Add("Hit @target");
  w.Prefs().MenuCommands.Add("kill @target");
  w.Prefs().MenuCaptions.Add("Flee");
  w.Prefs().MenuCommands.Add("flee");
  w.Run("#var target orc");
  auto items = SpeedMenuItems(w.Session());
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].caption, "Hit orc");
  EXPECT_EQ(items[1].tag, 1);
  EXPECT_EQ(items[2].tag, SpeedMenuItem::kSeparator);
  EXPECT_EQ(items[3].tag, SpeedMenuItem::kEditMenu);
  // Variables in the command are expanded too, and an index outside the list, 2 or -1 here, gives
  // no command.
  EXPECT_EQ(SpeedMenuCommand(w.Session(), 0), std::optional<std::string>("kill orc"));
  EXPECT_EQ(SpeedMenuCommand(w.Session(), 2), std::nullopt);
  EXPECT_EQ(SpeedMenuCommand(w.Session(), -1), std::nullopt);

  // Choosing an item sends it as typed and remembers it for a double click.
  w.Prefs().RememberMenuItem = true;
  w.window->SpeedMenuClick(1);
  EXPECT_EQ(w.Prefs().DblClickItem, 1);
  EXPECT_EQ(w.rig.frame->History().Entry(0), std::optional<std::string>("flee"));
  // A right double click runs the remembered item and cancels the popup.
  w.window->UserOutRightPress();
  w.window->UserOutRDblClick();
  test::RunEventsFor(400);
  EXPECT_EQ(w.window->OpenSpeedMenu(), nullptr);
  EXPECT_EQ(w.rig.frame->History().Count(), 1);  // the same line again is kept once
  // Only indexes 0 and 1 exist, so a stale remembered index must send nothing.
  w.Prefs().DblClickItem = 5;
  w.window->UserOutRDblClick();
  EXPECT_EQ(w.rig.frame->History().Count(), 1);

  // Without a double click the popup shows after the pause.
  w.window->UserOutRightPress();
  EXPECT_TRUE(test::WaitUntil([&] { return w.window->OpenSpeedMenu() != nullptr; }, test::kWaitMs));
  w.window->OpenSpeedMenu()->close();
}

TEST(SessionWindow, EditCommandsPreferTheTerminalsSelection) {
  struct Case {
    EditCommand command;
    bool inputFocused, selection;
    EditTarget target;
  };
  // The terminal's selection wins only for Copy and Cut, and only while the input line has the
  // focus. Paste and SelectAll go to the input line even when text is selected above it.
  const Case cases[] = {
      {EditCommand::Copy, true, true, EditTarget::TerminalSelection},
      {EditCommand::Cut, true, true, EditTarget::TerminalSelection},
      {EditCommand::Copy, true, false, EditTarget::InputLine},
      {EditCommand::Paste, true, true, EditTarget::InputLine},
      {EditCommand::SelectAll, true, true, EditTarget::InputLine},
      {EditCommand::Copy, false, true, EditTarget::FocusedControl},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EditTargetFor(c.command, c.inputFocused, c.selection), c.target);

  WindowRig w;
  w.Session().EchoText("the goblin hits you", 7);
  TermModel& term = w.Session().UserOut();
  int line = 0;
  // The line is searched for because its row depends on whatever the window already shows.
  while (line < term.GetLineCount() && term.Line(line).Text().find("goblin") == std::string::npos)
    ++line;
  ASSERT_LT(line, term.GetLineCount());
  // "goblin" starts at column 4 and has six letters, so the end column 10 is exclusive.
  term.StartSelection({4, line});
  term.ExtendSelection({10, line});
  // The input line gets a competing selection, so the clipboard shows which of the two was copied.
  w.rig.frame->UserIn().setText("typed");
  w.rig.frame->UserIn().selectAll();
  w.rig.frame->UserIn().setFocus();
  w.window->EditAction(static_cast<int>(EditCommand::Copy));
  EXPECT_EQ(QApplication::clipboard()->text(), "goblin");
}

TEST(SessionWindow, AddTabWordTakesTheLastWord) {
  WindowRig w;
  w.rig.frame->UserIn().setText("go north");
  w.window->AddTabWord1Click();
  ASSERT_EQ(w.Prefs().TabWords.Count(), 1);
  EXPECT_EQ(w.Prefs().TabWords.Get(0), "north");
  EXPECT_TRUE(ScreenHas(w.Session().UserOut(), "north added to tab completion list"));
}

TEST(SessionWindow, KeysTypedInTheTerminalReachTheInputLine) {
  WindowRig w;
  // Focus is really on the terminal here, so the letters arrive in the input line only if the
  // window passes them on.
  w.window->UserOut().setFocus();
  QTest::keyClicks(&w.window->UserOut(), "say");
  EXPECT_EQ(w.rig.frame->UserIn().text(), "say");
}

}  // namespace
}  // namespace tessel
