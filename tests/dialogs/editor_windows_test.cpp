/*
 * Drives the settings editors through real windows. A test opens a frame with one session, asks
 * for an editor by name, types or clicks in its widgets and then reads the session's settings.
 * Widgets are found by accessible name or by type, so those names are part of what is tested.
 * Edits reach the settings at certain moments, such as closing the window or changing the row or
 * page, and the expectations come after one of these. Modal windows run inside the call that opens
 * them, so a timer started beforehand has to answer them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/mud_file.h"
#include "core/records.h"
#include "dialogs/ui/alias_editor_dialog.h"
#include "dialogs/ui/ansi_color_dialog.h"
#include "dialogs/ui/button_editor_dialog.h"
#include "dialogs/ui/settings_editors.h"
#include "dialogs/ui/trigger_editor_dialog.h"
#include "dialogs/ui/walk_editor_dialog.h"
#include "frame/button_bar.h"
#include "tests/dialogs/command_list_answer.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;

// The first match wins, so a name shared by two fields of a dialog would reach only one of them.
// Gives nullptr when no field has the name.
QLineEdit* Field(QWidget* dialog, const char* accessibleName) {
  for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
    if (e->accessibleName() == QString::fromLatin1(accessibleName)) return e;
  return nullptr;
}

// A shown frame with the editors registered and one session window.
struct EditorRig {
  // Registers the editors first, since the tests open them by name. It is static because it runs
  // while the rig's members are still being initialised, and so may use nothing but its argument.
  static SessionWindow* Open(TParentForm& frame) {
    RegisterSettingsEditors(frame.Dialogs());
    frame.show();
    return frame.NewWindow("one", "", "", "", nullptr, true, true);
  }
  // Members are initialised in the order they are declared: the rig makes the frame, f refers to
  // it, Open makes the window from f, and s refers to that window's session. Another order would
  // use a member before it exists.
  FrameRig rig;
  TParentForm& f = *rig.frame;
  SessionWindow* w = Open(f);
  TMUDForm& s = w->Session();
};

TEST(EditorWindows, AnAliasTypedIntoANewEditorIsStoredWhenItCloses) {
  EditorRig r;
  TParentForm& f = r.f;
  SessionWindow* w = r.w;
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
  // Variables are kept in the same list as aliases, so the one entry is the alias "k"; a nameless
  // variable left behind would make it two.
  EXPECT_EQ(w->Session().Prefs().Aliases.Count(), 1);
}

// "Edit command" shows a command field one command per line, with the
// session's separator, and OK puts the lines back; Cancel leaves the field.
TEST(EditorWindows, EditCommandRewritesTheCommandFieldWithTheSessionsSeparator) {
  EditorRig r;
  TParentForm& f = r.f;
  SessionWindow* w = r.w;
  // A separator other than the ';' of the other tests shows that the editor asks the session for
  // it.
  w->Session().Prefs().SepChar = '&';
  ASSERT_TRUE(f.Dialogs().Open("Aliases", f, &w->Session()));
  AliasEditorDialog* d = AliasEditorDialog::Instance(AliasEditorModel::Kind::Aliases);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  QLineEdit* commands = Field(d, "Commands");
  QToolButton* edit = nullptr;
  for (QToolButton* b : d->findChildren<QToolButton*>())
    if (b->accessibleName() == QStringLiteral("Edit command")) edit = b;
  ASSERT_TRUE(commands && edit);
  commands->setText(QStringLiteral("north&open door"));
  // The click returns only once the modal editor is closed, so it is handed over as a callback.
  // Each line shown keeps its '&' at the end, while the new lines carry none and get one between
  // them when they are joined.
  EXPECT_EQ(test::AnswerCommandListEditor([&] { edit->click(); },
                                          QStringLiteral("south\nclose door"), true),
            "north&\nopen door");
  EXPECT_EQ(commands->text(), QStringLiteral("south&close door"));
  // The second round starts from the text the first one stored, and "gone" must not reach the
  // field.
  EXPECT_EQ(test::AnswerCommandListEditor([&] { edit->click(); }, QStringLiteral("gone"), false),
            "south&\nclose door");
  EXPECT_EQ(commands->text(), QStringLiteral("south&close door"));
  d->close();
}

TEST(EditorWindows, ATriggerAddedInTheEditorIsInTheSessionAndGoesWithIt) {
  EditorRig r;
  TParentForm& f = r.f;
  SessionWindow* w = r.w;
  ASSERT_TRUE(f.Dialogs().Open("Triggers", f, &w->Session()));
  // The dialog may be deleted while the test still holds it, which the last check below relies on;
  // a QPointer turns null then, where a plain pointer would dangle.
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
  // Has a No ready for a question about saving, so that closing the window is not held up by the
  // trigger just added.
  r.rig.questions->saveAnswers = {FrameQuestions::SaveAnswer::No};
  ASSERT_TRUE(w->SubWindow()->close());
  // Either outcome will do: the dialog is deleted, or it is hidden and bound to no session. It is
  // waited for because this need not have happened when close returns.
  EXPECT_TRUE(test::WaitUntil([&] { return d.isNull() || (!d->isVisible() && !d->Bound()); },
                              test::kWaitMs));
}

TEST(EditorWindows, ADirectionTypedIntoTheWalkEditorIsStoredWhenThePageChanges) {
  EditorRig r;
  TParentForm& f = r.f;
  SessionWindow* w = r.w;
  PrefData& prefs = w->Session().Prefs();
  prefs.SetDirection('n', 's', "n|north", 0);
  ASSERT_TRUE(f.Dialogs().Open("Directions", f, &w->Session()));
  QPointer<WalkEditorDialog> d = WalkEditorDialog::Instance();
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  auto* tabs = d->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  // The name an editor is opened by also chooses the page: "Directions" is the page with index 2
  // of the walk editor.
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(d->windowTitle(), "Speed Walking");
  QLineEdit* code = Field(d, "Direction code");
  QLineEdit* commands = Field(d, "Commands");
  ASSERT_TRUE(code && commands);
  // The first direction is shown; a new one is typed in.
  EXPECT_EQ(code->text(), "n");
  // NewDir changes the model and Refresh brings the new entry into the fields. Keys typed before
  // the refresh would land in fields still showing "n".
  d->Model().NewDir();
  d->Refresh();
  QTest::keyClicks(code, "u");
  QTest::keyClicks(commands, "up|climb");
  // Leaving the page is what stores the direction; the window stays open, so closing it cannot be
  // the cause.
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
  // Paths are kept among the aliases, with a dot before both name and value: "inn" with "2nu"
  // becomes ".inn" with ".2nu".
  EXPECT_EQ(prefs.AliasValue(".inn"), ".2nu");
}

TEST(EditorWindows, MakeButtonOnAHiddenBarPutsTheNewButtonOnTheBarAtTheTop) {
  EditorRig r;
  TParentForm& f = r.f;
  SessionWindow* w = r.w;
  PrefData& prefs = w->Session().Prefs();
  // Position 4 is the hidden bar and 0 the top. The starting value is asserted because the move to
  // 0 checked at the end would prove nothing otherwise.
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
  // The settings and the bar on screen are checked apart, as the position could be stored without
  // the bar following it.
  EXPECT_EQ(w->ButtonBar().Position(), 0);
  const std::vector<BarButton*> controls = w->ButtonBar().Controls();
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0]->text(), "Go");
}

// Reads the list widget and not the model, so a list that was not redrawn is noticed. A dialog
// without a list gives the same empty result as one without rows.
QStringList Rows(QWidget* dialog) {
  QStringList rows;
  if (auto* list = dialog->findChild<QListWidget*>())
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// A row chosen in the list is the entry the editor shows; the edits of the
// entry left are kept.
TEST(EditorWindows, ARowChosenInTheListIsTheEntryShown) {
  EditorRig r;
  TParentForm& f = r.f;
  TMUDForm& s = r.s;
  s.ExecuteCommand("#alias a {look};#alias k {kill orc}");
  ASSERT_TRUE(f.Dialogs().Open("Aliases", f, &s));
  QPointer<AliasEditorDialog> d = AliasEditorDialog::Instance(AliasEditorModel::Kind::Aliases);
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  auto* list = d->findChild<QListWidget*>();
  QLineEdit* commands = Field(d, "Commands");
  ASSERT_TRUE(list && commands);
  list->setCurrentRow(0);
  EXPECT_EQ(commands->text(), QStringLiteral("look"));
  commands->setText(QStringLiteral("look north"));
  // Changing the row first stores the entry being left and then shows the next, so "look north" is
  // in the settings while the editor is still open.
  list->setCurrentRow(1);
  EXPECT_EQ(d->Model().CurIndex, 1);
  EXPECT_EQ(commands->text(), QStringLiteral("kill orc"));
  EXPECT_EQ(s.Prefs().AliasValue("a"), "look north");
  d->close();
}

TEST(EditorWindows, ACommandChangingTheAliasesShowsInTheEditorUnlessTheEditorIsInFront) {
  EditorRig r;
  TParentForm& f = r.f;
  TMUDForm& s = r.s;
  s.ExecuteCommand("#alias k {kill orc}");
  ASSERT_TRUE(f.Dialogs().Open("Aliases", f, &s));
  QPointer<AliasEditorDialog> d = AliasEditorDialog::Instance(AliasEditorModel::Kind::Aliases);
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  // Being exposed is not yet being active, and the behaviour tested here depends on which window
  // is in front, so activation is waited for on its own.
  ASSERT_TRUE(test::WaitUntil([&] { return d->isActiveWindow(); }, test::kWaitMs));
  EXPECT_EQ(Rows(d), QStringList{"k"});

  // The editor in front is the user's work: it is left as it is.
  s.ExecuteCommand("#alias x {say hi}");
  EXPECT_EQ(Rows(d), QStringList{"k"});

  // With the session window in front, a command (a trigger's as much as a
  // typed one) shows at once; a variable stays out of the alias list.
  f.activateWindow();
  ASSERT_TRUE(test::WaitUntil([&] { return !d->isActiveWindow(); }, test::kWaitMs));
  s.ExecuteCommand("#alias a {look};#var hp 10");
  // "x" was defined while the editor was in front and appears only now: the update takes in the
  // whole list, not just the alias of the last command.
  EXPECT_EQ(Rows(d), (QStringList{"a", "k", "x"}));
  s.ExecuteCommand("#unalias k");
  EXPECT_EQ(Rows(d), (QStringList{"a", "x"}));
  EXPECT_EQ(d->Model().Rows.Count(), 2);
  d->close();
  // "x" and "a" were never typed into the editor, so finding them after the close shows that it
  // did not write an older list back.
  EXPECT_EQ(s.Prefs().AliasValue("x"), "say hi");
  EXPECT_EQ(s.Prefs().AliasValue("a"), "look");
}

TEST(EditorWindows, SettingsLoadedOrStartedFromTheMenuShowInAnOpenEditor) {
  EditorRig r;
  TParentForm& f = r.f;
  TMUDForm& s = r.s;
  {
    // The file holds the single alias "o", which the session never defines itself, so a row "o"
    // can only come from loading it.
    PrefData other;
    other.SetAlias("o", "open door", "");
    other.FileName = "other.mud";
    SaveSettings(r.rig.dir.path(), other, r.rig.paths);
  }
  s.ExecuteCommand("#alias k {kill orc}");
  ASSERT_TRUE(f.Dialogs().Open("Aliases", f, &s));
  QPointer<AliasEditorDialog> d = AliasEditorDialog::Instance(AliasEditorModel::Kind::Aliases);
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  EXPECT_EQ(Rows(d), QStringList{"k"});
  f.activateWindow();
  ASSERT_TRUE(test::WaitUntil([&] { return !d->isActiveWindow(); }, test::kWaitMs));

  // The editor follows the session's new settings, not the ones replaced.
  r.w->LoadSettingsFile("other.mud");
  EXPECT_EQ(Rows(d), QStringList{"o"});
  // New settings open the preferences on top: they are cancelled.
  QTimer cancel;
  cancel.setInterval(20);
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  cancel.start();
  r.w->New2Click();
  cancel.stop();
  // An empty list and a list with one nameless row both join to an empty string, and either is
  // accepted here.
  EXPECT_EQ(Rows(d).join(""), "");
  d->close();
  // Neither the "o" of the replaced settings nor a nameless entry may be written into the new ones
  // on closing.
  EXPECT_EQ(s.Prefs().Aliases.Count(), 0);
}

TEST(EditorWindows, TheButtonColoursArePickedInSelectAnsiColorOverTheSessionsPalette) {
  EditorRig r;
  TParentForm& f = r.f;
  TMUDForm& s = r.s;
  s.ExecuteCommand("#button 1 Flee flee");
  ASSERT_EQ(s.Prefs().Buttons.Count(), 1);
  // The low hex digit is the foreground and the high one the background: 0x21 is colour 1 on 2.
  // Picking foreground 12 below changes only the low digit and gives 0x2C.
  s.Prefs().Buttons.Get(0)->OffColor = 0x21;
  s.Prefs().Foreground[12] = 0x123456;
  ASSERT_TRUE(f.Dialogs().Open("Buttons", f, &s, {1, "", ""}));
  QPointer<ButtonEditorDialog> d = ButtonEditorDialog::Instance();
  ASSERT_TRUE(d);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  ASSERT_TRUE(test::WaitUntil([&] { return d->Model().CurButton == 1; }, test::kWaitMs));
  QToolButton* change = nullptr;
  for (QToolButton* b : d->findChildren<QToolButton*>())
    if (b->accessibleName() == "Change Off color") change = b;
  ASSERT_NE(change, nullptr);

  // The picker is answered from inside its own loop: the colour shown is
  // the button's, the palette the session's, and there are no options.
  AnsiColorModel seen;
  bool picked = false;
  QTimer answer;
  answer.setInterval(20);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // Stopped before the picker is touched, so that a further timeout cannot answer a second time.
    answer.stop();
    auto* picker = qobject_cast<AnsiColorDialog*>(modal);
    // Another window is closed so that the click can return; picked stays false, and the test ends
    // before it compares a model that was never filled.
    if (!picker) {
      modal->close();
      return;
    }
    // The model is copied here because the picker need not exist any more when the expectations
    // run.
    seen = picker->Model();
    QTest::mouseClick(picker->Foreground(12), Qt::LeftButton);
    // The double click accepts the colour and closes the picker; with the timer stopped, nothing
    // else would let the click on the change button return.
    QTest::mouseDClick(picker->Foreground(12), Qt::LeftButton);
    picked = true;
  });
  answer.start();
  change->click();
  answer.stop();
  ASSERT_TRUE(picked);
  EXPECT_EQ(seen.Attr, 0x21);
  EXPECT_FALSE(seen.ShowOptions);
  EXPECT_EQ(seen.Palette[12], 0x123456);
  // The picker's palette holds the foregrounds first and the backgrounds from index 16 on.
  EXPECT_EQ(seen.Palette[16 + 2], s.Prefs().Background[2]);
  EXPECT_EQ(d->Model().OffAttr, 0x2C);
  d->close();
  EXPECT_EQ(s.Prefs().Buttons.Get(0)->OffColor, 0x2C);
}

}  // namespace
}  // namespace tessel
