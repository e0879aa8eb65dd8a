#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/pref_data.h"
#include "dialogs/ui/export_settings_dialog.h"
#include "dialogs/ui/status_definition_dialog.h"
#include "dialogs/ui/tick_timer_dialog.h"
#include "session/clock/session_clock.h"
#include "session/mud_form.h"
#include "tests/session/session_rig.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

QPushButton* ButtonNamed(QWidget& w, const QString& text) {
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

TEST(StatusDefinitionWindow, MemoShowsOneLinePerBreakAndWritesLongBreaksBack) {
  StatusDefinitionModel m;
  m.LineDef = "HP @hp";
  m.WindowDef = "a%crb";
  m.FormShow();
  StatusDefinitionDialog d(m);
  EXPECT_EQ(d.StatLine()->text(), "HP @hp");
  EXPECT_EQ(d.StatWin()->toPlainText(), "a\nb");
  d.StatWin()->appendPlainText("c");
  d.StatLine()->setText("");
  d.accept();
  EXPECT_EQ(m.WindowDef, "a%{cr}b%{cr}c");
  EXPECT_EQ(m.LineDef, "");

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
  d.UpdateTickDisplay();
  EXPECT_EQ(d.Secs()->text(), "45");
  QTest::mouseClick(d.SyncBtn(), Qt::LeftButton);  // 15 of 60: the next cycle
  EXPECT_EQ(s.Prefs().TickInterval, 75);
  EXPECT_EQ(d.Interval()->value(), 75);
  EXPECT_EQ(d.Secs()->text(), "75");

  d.Interval()->setValue(30);
  d.TimeCommand()->setText("say tick");
  EXPECT_EQ(s.Prefs().TickInterval, 30);
  EXPECT_EQ(s.Prefs().TickCommand, "say tick");
  EXPECT_EQ(d.Secs()->text(), "30");
}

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
  d.Box(&ExportDialogModel::ExportInherited)->setChecked(true);
  QTest::mouseClick(ButtonNamed(d, "&None"), Qt::LeftButton);
  EXPECT_FALSE(d.Box(&ExportDialogModel::Triggers)->isChecked());
  EXPECT_TRUE(d.Box(&ExportDialogModel::ExportInherited)->isChecked());
  d.Box(&ExportDialogModel::Aliases)->setChecked(true);
  d.accept();

  const std::filesystem::path file = tmp.path() / "aliases.ksc";
  ASSERT_EQ(RunExport(m, file.string(), "", p), "");
  EXPECT_EQ(ReadFile(file), "#ALIAS go {north}\r\n");
}

}  // namespace
}  // namespace tessel
