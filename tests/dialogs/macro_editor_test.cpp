/*
 * Checks macro editing from the pressed or typed key to the stored macro. CaptureKey judges a key
 * against the preferences, the key dialog closes on a usable one, and the editor model writes keys
 * to the preferences while they are typed. The model must be given its session, shown and
 * activated before use, which Open does; leaving it through FormDeactivate settles the macro being
 * edited.
 */
#include "dialogs/model/macro_editor.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/key_names.h"
#include "dialogs/ui/macro_editor_dialog.h"
#include "tests/dialogs/editor_rig.h"

namespace tessel {
namespace {

using test::EditorRig;

// A macro code is the modifiers times 256 plus the key. Shift-F2 is 1 * 256 + 113 = 369, Ctrl-F1
// is 4 * 256 + 112 = 1136, and Ctrl-F is 4 * 256 + 70 = 1094.
constexpr int kShift = 1, kCtrl = 4;
constexpr int kF1 = 0x70, kF2 = 0x71, kA = 'A', kShiftKey = 0x10;

MacroEditorModel Open(EditorRig& rig) {
  MacroEditorModel m;
  m.ChangeMUD(&rig);
  m.FormShow();
  m.FormActivate();
  return m;
}

TEST(KeyCapture, TellsFreeUsedRefusedAndUnfinishedKeys) {
  EditorRig rig;
  rig.prefs.SetMacro(kF1, kCtrl, "cast heal");
  // For a key that may carry a macro, result is the index of the macro that has it already, or -1
  // if it is free, and value is its code. Refused keys give negative marks instead of a code.
  struct Case {
    int key, modifiers;
    int result, value;
  } cases[] = {
      {kF2, kShift, -1, 369},                        // free
      {kF1, kCtrl, 0, 1136},                         // the key of macro 0
      {kA, 0, kKeyRefusedPlain, kKeyRefusedPlain},   // a letter alone
      {kShiftKey, kShift, -3, kKeyRefusedModifier},  // a modifier alone: keep waiting
  };
  for (const Case& c : cases) {
    const KeyCapture k = CaptureKey(rig.prefs, c.key, c.modifiers);
    EXPECT_EQ(k.result, c.result) << c.key;
    EXPECT_EQ(k.value, c.value) << c.key;
  }
  EXPECT_EQ(CaptureMessage(CaptureKey(rig.prefs, kA, 0)), "Cannot assign a macro to this key");
  EXPECT_EQ(CaptureMessage(CaptureKey(rig.prefs, kF1, kCtrl)), "Key CTRL-F1 already in use");
  EXPECT_EQ(CaptureMessage(CaptureKey(rig.prefs, kF2, kShift)), "");
}

TEST(DefineKeyDialog, ShiftAloneWaitsAndShiftF2Closes) {
  EditorRig rig;
  QWidget parent;
  DefineKeyDialog d(rig.prefs, &parent);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  // Keys are sent to the widget that holds the focus, as real typing would be, or to the dialog
  // itself if none does.
  QWidget* field = d.focusWidget() ? d.focusWidget() : &d;
  QTest::keyClick(field, Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(d.isVisible());
  QTest::keyClick(field, Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Capture().value, 369);
  EXPECT_EQ(d.Capture().result, -1);
}

TEST(MacroEditor, AKeyTypedByNameIsStoredAtOnce) {
  EditorRig rig;
  MacroEditorModel m = Open(rig);  // empty: a new macro without a key
  ASSERT_EQ(rig.prefs.MacroKeys.Count(), 1);
  EXPECT_EQ(m.Rows.Text(0), "");
  EXPECT_TRUE(m.FocusKey);
  m.KeyNameChanged("ctrl-");  // half typed: names no key yet
  EXPECT_EQ(rig.prefs.MacroCode(0), 0);
  m.KeyNameChanged("ctrl-f");  // on the way, a key of its own
  EXPECT_EQ(rig.prefs.MacroCode(0), 1094);
  m.KeyNameChanged("ctrl-f1");
  EXPECT_EQ(rig.prefs.MacroCode(0), 1136);
  EXPECT_EQ(m.Rows.Text(m.CurIndex), "CTRL-F1");
  // A refused key leaves the last good code in place.
  m.KeyNameChanged("q");  // a letter alone cannot carry a macro
  EXPECT_EQ(rig.prefs.MacroCode(0), 1136);
  m.CommandChanged("cast heal");
  m.FormDeactivate();
  EXPECT_EQ(rig.prefs.MacroCommands.Get(0), "cast heal");
  EXPECT_EQ(m.AppendHelp(), "End commands with ~ to append to command line instead");
  rig.prefs.QuoteChar = '`';
  EXPECT_EQ(m.SendHelp(), "Begin commands with ` to append to command line and ");
}

TEST(MacroEditor, AMacroLeftWithoutAKeyIsDeletedAndACopyKeepsItsOwnCommand) {
  EditorRig rig;
  MacroEditorModel fresh = Open(rig);
  fresh.FormDeactivate();
  // Activating the editor on empty preferences had added a macro; still without a key, it is
  // removed again on leaving.
  EXPECT_EQ(rig.prefs.MacroKeys.Count(), 0);

  rig.prefs.SetMacro(kF1, kCtrl, "cast heal");
  MacroEditorModel m = Open(rig);
  m.ClickRow(0);
  m.Copy();
  ASSERT_EQ(rig.prefs.MacroKeys.Count(), 2);
  // Typing and copying may put two macros on one key, while the interactive capture further down
  // refuses that.
  EXPECT_EQ(rig.prefs.MacroCode(1), 1136) << "the copy is on the same key";
  m.CommandChanged("cast shield");
  m.FormDeactivate();
  EXPECT_EQ(rig.prefs.MacroCommands.Get(0), "cast heal");
  EXPECT_EQ(rig.prefs.MacroCommands.Get(1), "cast shield");

  // A key chosen interactively that is in use is refused with a message.
  m.KeyCaptured(CaptureKey(rig.prefs, kF1, kCtrl));
  EXPECT_EQ(m.Message, "Key CTRL-F1 already in use");
  m.KeyCaptured(CaptureKey(rig.prefs, kF2, kShift));
  EXPECT_EQ(m.Message, "");
  EXPECT_EQ(rig.prefs.MacroCode(1), 369);
}

TEST(MacroEditor, DeleteKeepsTheRowOrMovesToTheNewLast) {
  // Rows count from 0. Deleting row 2 of three leaves rows 0 and 1, so the choice falls back to
  // row 1. Deleting row 1 keeps the index, and c2 now stands there.
  struct Case {
    int count;
    int row;
    int wantRow;
    std::string wantCommand;
  } cases[] = {
      {3, 1, 1, "c2"},  // the next macro moves up into the row
      {4, 1, 1, "c2"},
      {3, 2, 1, "c1"},   // the last row: the new last one
      {1, 0, -1, "c0"},  // the only row: nothing left, fields unchanged
  };
  for (const Case& c : cases) {
    EditorRig rig;
    for (int i = 0; i < c.count; ++i) rig.prefs.SetMacro(kF1 + i, kCtrl, "c" + std::to_string(i));
    MacroEditorModel m = Open(rig);
    m.ClickRow(c.row);
    ASSERT_EQ(m.Command, "c" + std::to_string(c.row));
    m.Delete();
    EXPECT_EQ(m.CurIndex, c.wantRow) << c.count << " " << c.row;
    EXPECT_EQ(m.Command, c.wantCommand) << c.count << " " << c.row;
    EXPECT_EQ(rig.prefs.MacroKeys.Count(), c.count - 1);
  }
}

}  // namespace
}  // namespace tessel
