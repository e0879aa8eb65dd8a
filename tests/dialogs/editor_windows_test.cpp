#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

#include "core/records.h"
#include "dialogs/ui/alias_editor_dialog.h"
#include "dialogs/ui/button_editor_dialog.h"
#include "dialogs/ui/settings_editors.h"
#include "dialogs/ui/trigger_editor_dialog.h"
#include "dialogs/ui/walk_editor_dialog.h"
#include "frame/button_bar.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;

QLineEdit* Field(QWidget* dialog, const char* accessibleName) {
  for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
    if (e->accessibleName() == QString::fromLatin1(accessibleName)) return e;
  return nullptr;
}

TEST(EditorWindows, AnAliasTypedIntoANewEditorIsStoredWhenItCloses) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  RegisterSettingsEditors(f.Dialogs());
  f.show();
  SessionWindow* w = f.NewWindow("one", "", "", "", nullptr, true, true);
  ASSERT_TRUE(f.Dialogs().Open("Aliases", f, &w->Session()));
  AliasEditorDialog* d = AliasEditorDialog::Instance(AliasEditorModel::Kind::Aliases);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  // An empty list opens on one nameless entry.
  EXPECT_EQ(d->Model().Rows.Count(), 1);
  QLineEdit* name = Field(d, "Alias");
  QLineEdit* commands = Field(d, "Commands");
  ASSERT_TRUE(name && commands);
  QTest::keyClicks(name, "k");
  QTest::keyClicks(commands, "kill orc");
  d->close();
  const Found<AliasRec> k = w->Session().Prefs().FindAlias("k");
  ASSERT_NE(k.item, nullptr);
  EXPECT_EQ(k.item->Value, "kill orc");

  // Opened and closed without a name: nothing is left behind.
  ASSERT_TRUE(f.Dialogs().Open("Variables", f, &w->Session()));
  AliasEditorDialog* v = AliasEditorDialog::Instance(AliasEditorModel::Kind::Variables);
  ASSERT_NE(v, nullptr);
  v->close();
  EXPECT_EQ(w->Session().Prefs().Aliases.Count(), 1);
}

TEST(EditorWindows, ATriggerAddedInTheEditorIsInTheSessionAndGoesWithIt) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  RegisterSettingsEditors(f.Dialogs());
  f.show();
  SessionWindow* w = f.NewWindow("one", "", "", "", nullptr, true, true);
  ASSERT_TRUE(f.Dialogs().Open("Triggers", f, &w->Session()));
  QPointer<TriggerEditorDialog> d = TriggerEditorDialog::Instance();
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  QLineEdit* pattern = Field(d, "Pattern");
  QLineEdit* command = Field(d, "Command");
  ASSERT_TRUE(pattern && command);
  QTest::keyClicks(pattern, "%1 tells you %2");
  QTest::keyClicks(command, "say hi %1");
  // The sample follows the pattern; the test matches it.
  EXPECT_EQ(d->Model().TestPat, "123 xyz tells you 123 xyz");
  d->Model().TestPat = "Bob tells you hi";
  EXPECT_TRUE(d->Model().Test().matched);
  d->close();
  ASSERT_EQ(w->Session().Prefs().Triggers.Count(), 1);
  EXPECT_EQ(w->Session().Prefs().Triggers.Get(0)->Command, "say hi %1");

  // An editor never outlives the session it edits.
  ASSERT_TRUE(f.Dialogs().Open("Triggers", f, &w->Session()));
  d = TriggerEditorDialog::Instance();
  ASSERT_TRUE(d);
  rig.questions->saveAnswers = {FrameQuestions::SaveAnswer::No};
  ASSERT_TRUE(w->SubWindow()->close());
  EXPECT_TRUE(test::WaitUntil([&] { return d.isNull() || (!d->isVisible() && !d->Bound()); },
                              test::kWaitMs));
}

TEST(EditorWindows, ADirectionTypedIntoTheWalkEditorIsStoredWhenThePageChanges) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  RegisterSettingsEditors(f.Dialogs());
  f.show();
  SessionWindow* w = f.NewWindow("one", "", "", "", nullptr, true, true);
  PrefData& prefs = w->Session().Prefs();
  prefs.SetDirection('n', 's', "n|north", 0);
  ASSERT_TRUE(f.Dialogs().Open("Directions", f, &w->Session()));
  QPointer<WalkEditorDialog> d = WalkEditorDialog::Instance();
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  auto* tabs = d->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(d->windowTitle(), "Speed Walking");
  QLineEdit* code = Field(d, "Direction code");
  QLineEdit* commands = Field(d, "Commands");
  ASSERT_TRUE(code && commands);
  // The first direction is shown; a new one is typed in.
  EXPECT_EQ(code->text(), "n");
  d->Model().NewDir();
  d->Refresh();
  QTest::keyClicks(code, "u");
  QTest::keyClicks(commands, "up|climb");
  tabs->setCurrentIndex(0);
  const int u = prefs.FindDirection('u');
  ASSERT_GE(u, 0);
  EXPECT_EQ(prefs.GetDirection(u).commands, "up|climb");
  EXPECT_EQ(prefs.GetDirection(u).mapDirection, 10);

  // A path typed on the Actions page is stored when the window closes.
  d->Model().NewPath();
  d->Refresh();
  QTest::keyClicks(Field(d, "Path name"), "inn");
  QTest::keyClicks(Field(d, "Current Path ahead"), "2nu");
  d->close();
  EXPECT_EQ(prefs.AliasValue(".inn"), ".2nu");
}

TEST(EditorWindows, MakeButtonOnAHiddenBarPutsTheNewButtonOnTheBarAtTheTop) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  RegisterSettingsEditors(f.Dialogs());
  f.show();
  SessionWindow* w = f.NewWindow("one", "", "", "", nullptr, true, true);
  PrefData& prefs = w->Session().Prefs();
  ASSERT_EQ(prefs.ButtonBarPos, 4);
  ASSERT_TRUE(f.Dialogs().Open("Buttons", f, &w->Session(), {0, "", ""}));
  QPointer<ButtonEditorDialog> d = ButtonEditorDialog::Instance();
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  ASSERT_TRUE(test::WaitUntil([&] { return prefs.Buttons.Count() == 1; }, test::kWaitMs));
  QLineEdit* caption = Field(d, "Off Caption");
  QLineEdit* command = Field(d, "On Command");
  ASSERT_TRUE(caption && command);
  QTest::keyClicks(caption, "Go");
  QTest::keyClicks(command, "north");
  EXPECT_EQ(d->SampleButton().text(), "Go");
  // Clicking the sample sends nothing and tells the command.
  QTest::mouseClick(&d->SampleButton(), Qt::LeftButton);
  EXPECT_EQ(w->Session().LastSent, "");
  d->close();
  EXPECT_EQ(prefs.ButtonBarPos, 0);
  ASSERT_EQ(prefs.Buttons.Count(), 1);
  EXPECT_EQ(prefs.Buttons.Get(0)->OffCaption, "Go");
  EXPECT_EQ(w->ButtonBar().Position(), 0);
  const std::vector<BarButton*> controls = w->ButtonBar().Controls();
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0]->text(), "Go");
}

}  // namespace
}  // namespace tessel
