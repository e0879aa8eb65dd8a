/*
 * Runs the status definition, tick timer, export, import and sounds dialogs as widgets and checks
 * both directions: values set beforehand must appear in the controls, and clicks, typing or
 * accept() must change the model or session behind them. Most tests build a dialog over a bare
 * model, which has to be filled before the dialog is made. The tick timer works on a live session
 * instead, and the help test needs a whole frame, because the help window belongs to it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/pref_data.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/export_settings_dialog.h"
#include "dialogs/ui/settings_import_dialog.h"
#include "dialogs/ui/sounds_dialog_view.h"
#include "dialogs/ui/status_definition_dialog.h"
#include "dialogs/ui/tick_timer_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/help_window.h"
#include "frame/parent_form.h"
#include "session/clock/session_clock.h"
#include "session/headless/headless_services.h"
#include "session/mud_form.h"
#include "tests/frame/frame_fixture.h"
#include "tests/session/session_rig.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

// The caption is compared whole, with its mnemonic mark, so the button shown as None is found as
// "&None". Returns null when no caption matches.
QPushButton* ButtonNamed(QWidget& w, const QString& text) {
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// The names the frame's menus open these dialogs by.
TEST(SettingsToolDialogs, AreRegisteredUnderTheNamesTheFrameAsksFor) {
  DialogRegistry registry;
  // The registry starts empty, so a name can be found only if this one call registered it.
  RegisterSettingsToolDialogs(registry);
  for (const char* name : {"Sounds", "StatusDefinition", "TickTimer", "ImportSettings", "Export"})
    EXPECT_TRUE(registry.Has(name)) << name;
}

TEST(StatusDefinitionWindow, MemoShowsOneLinePerBreakAndWritesLongBreaksBack) {
  StatusDefinitionModel m;
  m.LineDef = "HP @hp";
  m.WindowDef = "a%crb";
  // Prepares the model from the two definitions; it comes before the dialog is built, as the
  // dialog shows what the model then holds.
  m.FormShow();
  StatusDefinitionDialog d(m);
  EXPECT_EQ(d.StatLine()->text(), "HP @hp");
  EXPECT_EQ(d.StatWin()->toPlainText(), "a\nb");
  d.StatWin()->appendPlainText("c");
  d.StatLine()->setText("");
  d.accept();
  // The appended line makes the memo "a", "b", "c", and each line break is written as %{cr},
  // including the one that was read from the short form %cr.
  EXPECT_EQ(m.WindowDef, "a%{cr}b%{cr}c");
  EXPECT_EQ(m.LineDef, "");

  // An emptied memo must give an empty definition, with no break left over.
  d.StatWin()->setPlainText("");
  d.accept();
  EXPECT_EQ(m.WindowDef, "");
}

TEST(TickTimerWindow, StartStopSwapsButtonsAndTheCountFollowsTheSession) {
  test::SessionRig rig;
  TMUDForm& s = rig.session();
  s.Prefs().TickInterval = 60;
  s.Clock().TickRunning = false;
  s.Clock().TickCounter = 0;
  // The dialog is given a function that returns the session, not the session itself.
  TickTimerDialog d([&s] { return &s; });
  d.show();
  EXPECT_TRUE(d.StartBtn()->isVisible());
  EXPECT_FALSE(d.StopBtn()->isVisible());
  EXPECT_EQ(d.Secs()->text(), "60");

  QTest::mouseClick(d.StartBtn(), Qt::LeftButton);
  EXPECT_TRUE(s.Clock().TickRunning);
  EXPECT_TRUE(d.StopBtn()->isVisible());
  EXPECT_FALSE(d.StartBtn()->isVisible());

  s.Clock().TickCounter = 15;
  // Called by hand so that the test does not wait for a timer. The display counts down: 60 - 15 =
  // 45.
  d.UpdateTickDisplay();
  EXPECT_EQ(d.Secs()->text(), "45");
  QTest::mouseClick(d.SyncBtn(), Qt::LeftButton);  // 15 of 60: the next cycle
  // Syncing 15 into a cycle of 60 lengthens the interval to 60 + 15 = 75. The display then shows
  // the full 75, so the count has started again from 0.
  EXPECT_EQ(s.Prefs().TickInterval, 75);
  EXPECT_EQ(d.Interval()->value(), 75);
  EXPECT_EQ(d.Secs()->text(), "75");

  d.Interval()->setValue(30);
  d.TimeCommand()->setText("say tick");
  // Edits in this dialog reach the session's preferences as they are made, with no OK in between.
  EXPECT_EQ(s.Prefs().TickInterval, 30);
  EXPECT_EQ(s.Prefs().TickCommand, "say tick");
  EXPECT_EQ(d.Secs()->text(), "30");
}

// Opened in binary mode so that CR LF pairs arrive untranslated. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// None, then Aliases: the file holds only alias lines, each ending CR LF.
TEST(ExportWindow, OnlyAliasesCheckedWritesOnlyAliasLines) {
  test::TempDir tmp;
  PrefData p;
  p.SetAlias("go", "north", std::string());
  // Variables and paths are stored as aliases too, told apart by a leading "@" or ".". With only
  // Aliases checked, these two must stay out of the file along with the trigger.
  p.SetAlias("@hp", "10", std::string());
  p.SetAlias(".home", ".3n", std::string());
  p.SetTrigger("You die", "#echo oops", "");
  ExportDialogModel m;
  ExportSettingsDialog d(m);
  for (auto field : {&ExportDialogModel::Aliases, &ExportDialogModel::Triggers,
                     &ExportDialogModel::ExportInherited})
    ASSERT_NE(d.Box(field), nullptr);
  EXPECT_TRUE(d.Box(&ExportDialogModel::Triggers)->isChecked());
  EXPECT_FALSE(d.Box(&ExportDialogModel::ExportInherited)->isChecked());
  // Switched on before None is clicked, to show that None clears the kinds of settings but leaves
  // this option alone.
  d.Box(&ExportDialogModel::ExportInherited)->setChecked(true);
  QTest::mouseClick(ButtonNamed(d, "&None"), Qt::LeftButton);
  EXPECT_FALSE(d.Box(&ExportDialogModel::Triggers)->isChecked());
  EXPECT_TRUE(d.Box(&ExportDialogModel::ExportInherited)->isChecked());
  d.Box(&ExportDialogModel::Aliases)->setChecked(true);
  d.accept();

  const std::filesystem::path file = tmp.path() / "aliases.ksc";
  // The export reads the model, not the window, so accept() has to come first to carry the check
  // boxes over. An empty result means success.
  ASSERT_EQ(RunExport(m, file.string(), "", p), "");
  EXPECT_EQ(ReadFile(file), "#ALIAS go {north}\r\n");
}

// Clicks on the grid with the modifier keys reach the marks, and the grid
// draws the marked rows in the highlight colours.
TEST(ImportWindow, ClicksWithModifiersMarkRowsOnTheGrid) {
  SettingsImportModel m;
  for (const char* n : {"a", "b", "c", "d"}) m.Source().SetAlias(n, "x", std::string());
  m.InFile = "x.mud";
  m.SelectKind(SettingsImportModel::kAliases);
  SettingsImportDialog d(m, [](const std::string&) { return std::nullopt; });
  d.Refresh();
  d.show();
  ImportGrid* grid = d.InGrid();
  ASSERT_EQ(grid->rowCount(), 4);
  auto click = [grid](int row, Qt::KeyboardModifiers mods) {
    // The rectangle is in viewport coordinates, so the click is sent to the viewport and not to
    // the grid around it.
    const QRect r = grid->visualItemRect(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, r.center());
  };
  click(1, Qt::NoModifier);
  click(3, Qt::ControlModifier);
  EXPECT_EQ(m.GetSide(SettingsImportModel::kSource).marks, (std::vector<bool>{0, 1, 0, 1}));
  click(0, Qt::NoModifier);
  click(2, Qt::ShiftModifier);
  // The plain click on row 0 dropped the earlier marks and became the anchor, and the shift click
  // then marked rows 0 to 2. Space next flips only the current row, 2.
  EXPECT_EQ(m.GetSide(SettingsImportModel::kSource).marks, (std::vector<bool>{1, 1, 1, 0}));
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(m.GetSide(SettingsImportModel::kSource).marks, (std::vector<bool>{1, 1, 0, 0}));
  const QColor highlight = grid->palette().highlight().color();
  EXPECT_EQ(grid->item(0, 0)->background().color(), highlight);
  EXPECT_NE(grid->item(2, 0)->background().color(), highlight);

  QTest::mouseClick(ButtonNamed(d, "Add >>"), Qt::LeftButton);
  EXPECT_EQ(d.OutGrid()->rowCount(), 2);
}

// The least a sounds dialog needs from its host: real preferences and settings, with playback and
// the sound switch doing nothing. The folders do not exist, so no sound file is found, which is
// what turns the names red in the grid.
class FilterHost : public SoundsHost {
 public:
  PrefData prefs;
  HeadlessIni ini;
  PathContext context{"/nonexistent-prog", "/nonexistent-user", "/nonexistent-cur"};
  PrefData& Prefs() override { return prefs; }
  std::string Caption() const override { return "Bob"; }
  std::string SettingsFolder() const override { return ""; }
  int SoundLoc() const override { return 1; }
  std::string SoundDir() const override { return ""; }
  const PathContext& Context() const override { return context; }
  bool SoundOn() const override { return true; }
  void SetSoundOn(bool) override {}
  IniServices& Ini() override { return ini; }
  void PlaySound(const std::string&) override {}
  void Beep(int) override {}
};

// A class chosen from the drop-down list applies at once; typed text only
// when the focus leaves the box.
TEST(SoundsWindow, FilterAppliesOnChoiceAtOnceAndOnTypingOnlyWhenLeft) {
  // Declared before the model and the dialog so that it outlives both; the model is given a
  // pointer to it.
  FilterHost host;
  host.prefs.SetSound("sword", "sword.wav", "Combat", true);
  host.prefs.SetSound("rain", "rain.wav", "Weather", true);
  SoundsDialogModel m;
  m.ChangeMUD(&host);
  m.FormActivate();
  SoundsDialog d(m);
  d.show();
  d.Pages()->setCurrentIndex(1);
  QComboBox* box = d.ClassFilter();
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(d.Grid()->item(1, 1)->text(), "sword");
  EXPECT_EQ(d.Grid()->item(1, 1)->foreground().color(), QColor(Qt::red));  // not on disk

  // Emitting the signal stands for a choice made by the user; changing the index from code would
  // not send it.
  box->activated(2);  // "Weather" from the list
  EXPECT_EQ(m.Filter, "Weather");
  EXPECT_EQ(m.SoundList.Texts(), std::vector<std::string>{"rain"});

  box->setFocus();
  // The typed letters must replace the text in the box, not be added to it.
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "combat");
  EXPECT_EQ(m.Filter, "Weather");  // not yet
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  // (the box may complete the typed text to the item "Combat")
  EXPECT_NE(m.Filter, "Weather");
  EXPECT_EQ(m.SoundList.Texts(), std::vector<std::string>{"sword"});
}

TEST(SettingsToolDialogs, HelpOpensTheHelpWindowAtTheDialogsOwnPage) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  SessionWindow* w = f.NewWindow("Bob", "", "", "", nullptr, true, false);
  ASSERT_NE(w, nullptr);
  // Gives an empty title while no help window is open, so the checks fail plainly instead of
  // following a null pointer.
  auto shownKey = [&f]() -> std::string {
    FrameHelp* help = f.OwnHelp();
    return help && help->Window() ? help->Window()->Page().title : std::string();
  };

  TickTimerDialog* tick = TickTimerDialog::Open(f);
  ASSERT_NE(tick, nullptr);
  ASSERT_TRUE(tick->HelpButton()->isEnabled());
  tick->HelpButton()->click();
  EXPECT_EQ(shownKey(), "Tick Timer");
  tick->close();

  // Define Status is modal: it is answered from inside its own loop.
  std::string seen;
  bool enabled = false;
  QTimer answer;
  // Fires repeatedly because the dialog may not be up at the first timeout; until it is the active
  // modal window, the handler returns and waits for the next one.
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* d = qobject_cast<StatusDefinitionDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    // Stopped before the help window opens, so that the handler cannot run a second time for the
    // same dialog.
    answer.stop();
    enabled = d->HelpButton()->isEnabled();
    d->HelpButton()->click();
    seen = shownKey();
    // Ends the modal loop; without it the call to Open below would not return.
    d->reject();
  });
  answer.start();
  StatusDefinitionDialog::Open(f, w->Session(), false);
  // Needed when the dialog never came up: the timer would otherwise still be running.
  answer.stop();
  EXPECT_TRUE(enabled);
  EXPECT_EQ(seen, "Define Status");
}

}  // namespace
}  // namespace tessel
