/*
 * Drives the preference, colour, font and ANSI colour dialogs as real widgets and checks what OK
 * and Cancel leave behind. Some tests run against PrefsRig, a host of plain values that records
 * what it is asked; others open a session in a FrameRig, so that OK has a live terminal, input
 * line and status window to reach. Controls and ChangeEverything find widgets by type and object
 * name, so the round trip and the Cancel test pick up a newly named check box or number without
 * being edited.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <map>

#include "core/mud_file.h"
#include "dialogs/ui/ansi_color_dialog.h"
#include "dialogs/ui/color_pref_dialog.h"
#include "dialogs/ui/font_pref_dialog.h"
#include "dialogs/ui/frame_prefs_host.h"
#include "dialogs/ui/preferences_dialog.h"
#include "dialogs/ui/settings_editors.h"
#include "frame/input_line.h"
#include "frame/status_window.h"
#include "terminal/view/tterm.h"
#include "tests/dialogs/prefs_rig.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::PrefsRig;

// Clicks the real button, so the wiring from the button box to accept or reject is tested too. The
// ASSERT leaves only this helper: the calling test carries on after it fails.
void Press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// What every check box, number, radio button and text of the dialog shows.
std::map<QString, QString> Controls(QWidget& dialog) {
  // Keyed by object name, so unnamed widgets are left out and two controls sharing a name would
  // overwrite each other.
  std::map<QString, QString> shown;
  for (auto* c : dialog.findChildren<QCheckBox*>())
    if (!c->objectName().isEmpty()) shown[c->objectName()] = c->isChecked() ? "1" : "0";
  for (auto* s : dialog.findChildren<QSpinBox*>())
    if (!s->objectName().isEmpty()) shown[s->objectName()] = QString::number(s->value());
  for (auto* r : dialog.findChildren<QRadioButton*>())
    if (!r->objectName().isEmpty()) shown[r->objectName()] = r->isChecked() ? "1" : "0";
  // A spin box contains a line edit of its own, which Qt names with the "qt_" prefix; its text
  // would only repeat the number taken above.
  for (auto* e : dialog.findChildren<QLineEdit*>())
    if (!e->objectName().isEmpty() && !e->objectName().startsWith("qt_"))
      shown[e->objectName()] = e->text();
  return shown;
}

// Changes every control of the Preferences window to another value.
void ChangeEverything(QWidget& dialog) {
  for (auto* c : dialog.findChildren<QCheckBox*>())
    if (!c->objectName().isEmpty()) c->setChecked(!c->isChecked());
  // The new number must differ from the old one: with a minimum of 0, a 1 becomes 2 and anything
  // else becomes 1. This needs a range reaching at least minimum + 2, because setValue clamps to
  // the maximum.
  for (auto* s : dialog.findChildren<QSpinBox*>())
    if (!s->objectName().isEmpty())
      s->setValue(s->value() == s->minimum() + 1 ? s->minimum() + 2 : s->minimum() + 1);
  // Radio buttons are chosen by name instead of flipped, since checking one clears the others of
  // its group.
  dialog.findChild<QRadioButton*>("CR")->setChecked(true);
  dialog.findChild<QRadioButton*>("SetOther")->setChecked(true);
  dialog.findChild<QLineEdit*>("SetLoc")->setText("/srv/muds");
  dialog.findChild<QLineEdit*>("SpamCom")->setText("say calm");
  dialog.findChild<QLineEdit*>("ComChar")->setText("/");
  dialog.findChild<QLineEdit*>("MoveChar")->setText("");
}

TEST(PrefsWindows, EveryControlOfThePreferencesWindowComesBackAfterOk) {
  PrefsRig rig;
  PreferencesDialog first(rig.prefs, rig, "General");
  ChangeEverything(first);
  std::map<QString, QString> changed = Controls(first);
  Press(first, QDialogButtonBox::Ok);
  EXPECT_EQ(first.result(), QDialog::Accepted);

  // Built from the same prefs and rig, not from the first dialog, so a changed value can show here
  // only if OK stored it in one of them.
  PreferencesDialog second(rig.prefs, rig, "General");
  std::map<QString, QString> shown = Controls(second);
  // The wrap column is kept only while it is used (Word Wrap on, Auto Wrap
  // off); the model's tests cover it.
  changed.erase("WrapCol");
  shown.erase("WrapCol");
  // The emptied movement character is disabled and shows the last one typed.
  EXPECT_EQ(shown["MoveChar"], ".");
  EXPECT_EQ(shown["UseMoveChar"], "0");
  // The first dialog showed an empty text here and the second shows ".", so both movement entries
  // are checked on their own above and taken out of the comparison.
  changed.erase("MoveChar");
  shown.erase("MoveChar");
  changed.erase("UseMoveChar");
  shown.erase("UseMoveChar");
  EXPECT_EQ(shown, changed);
}

TEST(PrefsWindows, CancelChangesNothing) {
  PrefsRig rig;
  rig.prefs.SetAlias(".home", ".3n2e", "");
  // Cleared after the alias is set, so that a true flag at the end can only come from the dialogs.
  rig.prefs.Modified = false;
  const std::string before = MudDump(rig.prefs);
  const std::string iniBefore = rig.IniText();
  const FolderChoices folders = rig.folders;
  {
    PreferencesDialog d(rig.prefs, rig, "Characters");
    ChangeEverything(d);
    Press(d, QDialogButtonBox::Cancel);
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  {
    ColorPrefDialog d(rig.prefs, rig);
    d.Model().SetSystemColor(ColorPrefsModel::kInfo, 0x1E);  // as a picked colour does
    d.ShowModel();
    Press(d, QDialogButtonBox::Cancel);
  }
  {
    FontPrefDialog d(&rig.prefs, rig);
    d.SetFieldFont(FontPrefDialog::kOutput, {"DejaVu Serif", 20, 1});
    Press(d, QDialogButtonBox::Cancel);
  }
  EXPECT_EQ(MudDump(rig.prefs), before);
  EXPECT_FALSE(rig.prefs.Modified);
  EXPECT_EQ(rig.IniText(), iniBefore);
  EXPECT_EQ(rig.folders, folders);
  // The rig records a call even when the values passed are unchanged, so an empty list means
  // Cancel did not write the old settings back either.
  EXPECT_TRUE(rig.calls.empty());
}

TEST(PrefsWindows, OkReachesTheOpenSessionAtOnce) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  SessionWindow* w = f.NewWindow("one", "", "", "", nullptr, true, true);
  ASSERT_NE(w, nullptr);
  // References into the running session: the checks after each OK read what the session itself
  // uses, with nothing reloaded in between.
  PrefData& prefs = w->Session().Prefs();
  TermModel& term = w->UserOut().Model();

  {  // Colours: the own palette, once it is used.
    FramePrefsHost host(f, &w->Session());
    ColorPrefDialog d(prefs, host);
    auto panels = d.findChildren<ColorPanel*>();
    ColorPanel* color1 = nullptr;
    for (ColorPanel* p : panels)
      if (p->accessibleName() == "Color1") color1 = p;
    ASSERT_NE(color1, nullptr);
    d.Model().SetSystemColor(ColorPrefsModel::kDefault, 0x01);
    d.ShowModel();
    color1->SetColor(0x00FF00);  // as the colour chooser leaves it
    Press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(term.FgPalette()[1], 0x00FF00u);
    EXPECT_EQ(int{term.DefColor()}, 0x01);
  }
  {  // Fonts: the output font in the terminal, the input font in the input line.
    FramePrefsHost host(f, &w->Session());
    FontPrefDialog d(&prefs, host);
    d.SetFieldFont(FontPrefDialog::kOutput, {"DejaVu Sans Mono", 15, 0});
    d.SetFieldFont(FontPrefDialog::kInput, {"DejaVu Sans Mono", 13, 0});
    // Looked up without a name, so this takes the first check box found; another one placed ahead
    // of it would be switched instead.
    d.findChild<QCheckBox*>()->setChecked(false);  // use the file's own font
    Press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(w->UserOut().font().pointSize(), 15);
    EXPECT_EQ(f.UserIn().font().pointSize(), 13);
  }
  {  // A font this machine lacks shows, and is used, in the fixed-pitch one.
    // The status window must be open before OK, because the last checks of this block read the
    // font from the live window.
    f.OpenStatusWindow();
    ASSERT_NE(f.StatForm(), nullptr);
    FramePrefsHost host(f, &w->Session());
    FontPrefDialog d(&prefs, host);
    d.SetFieldFont(FontPrefDialog::kStatus, {"No Such Font", 11, 2});
    QPushButton* status = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("No Such Font, 11")) status = b;
    ASSERT_NE(status, nullptr);
    // The caption keeps the name that was asked for, while the button is drawn in the family that
    // replaces it. Style 2 comes out as italic here and in the status window.
    EXPECT_EQ(status->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(status->font().italic());
    Press(d, QDialogButtonBox::Ok);
    const QFont shown = f.StatForm()->StatOut().font();
    EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(shown.pointSize(), 11);
    EXPECT_TRUE(shown.italic());
  }
  {  // Preferences: emulation, line limit and the tool bar.
    FramePrefsHost host(f, &w->Session());
    PreferencesDialog d(prefs, host, "Memory");
    EXPECT_EQ(d.Pages().currentIndex(), 4);
    // Stops the test before row 0 is read. The single row belongs to the one session window opened
    // above.
    ASSERT_EQ(d.Model().MemRows().size(), 1u);
    EXPECT_EQ(d.Model().MemRows()[0].name, "one");
    d.findChild<QCheckBox*>("ANSI")->setChecked(false);
    d.findChild<QCheckBox*>("SpeedButtons")->setChecked(false);
    d.findChild<QSpinBox*>("MainMax")->setValue(500);
    Press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(term.Ansi());
    EXPECT_EQ(term.MaxSize(), 500);
    EXPECT_EQ(f.MainLines, 500);
    EXPECT_TRUE(f.SpeedBar().isHidden());
    // The limit of 500 has to arrive in the terminal, the frame and the ini file. The default of 0
    // makes a missing key fail the check.
    EXPECT_EQ(f.Ini().File().ReadInteger("Memory", "MainLines", 0), 500);
  }
}

TEST(PrefsWindows, TheFrameOpensTheDialogsByName) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  RegisterSettingsEditors(f.Dialogs());
  for (const char* name : {"Preferences", "Colors", "Fonts"})
    EXPECT_TRUE(f.Dialogs().Has(name)) << name;
  // Without a session the session's dialogs say why they do not open.
  f.OpenDialog("Preferences");
  ASSERT_FALSE(rig.questions->asked.empty());
  EXPECT_EQ(rig.questions->asked.back(), "message Preferences: open a session first");
}

TEST(PrefsWindows, AnsiColorPickerWithoutOptionsIsNarrowerAndDoubleClickChooses) {
  AnsiColorModel m;
  m.Palette = StandardPalette();
  m.Attr = 0x07;
  AnsiColorDialog with(m);
  m.ShowOptions = false;
  // Built after ShowOptions was switched off, while the first dialog was built with it still on;
  // the order of these lines makes the difference in width.
  AnsiColorDialog without(m);
  EXPECT_EQ(with.width() - without.width(), 120);

  without.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&without));
  // A double click comes after the click that chose the colour.
  QTest::mouseClick(without.Foreground(12), Qt::LeftButton);
  QTest::mouseDClick(without.Foreground(12), Qt::LeftButton);
  EXPECT_EQ(without.result(), QDialog::Accepted);
  EXPECT_FALSE(without.isVisible());
  // The low four bits of Attr hold the foreground and the next ones the background: colour 12 over
  // 0x07 gives 0x0C.
  EXPECT_EQ(without.Model().Attr, 0x0C);

  // Cancel gives back the attribute it was shown with.
  with.show();
  QTest::mouseClick(with.Background(3), Qt::LeftButton);
  // Background 3 joins the untouched foreground 7 as 0x37. A model shared with the other dialog
  // would give 0x3C, so each dialog works on its own attribute.
  EXPECT_EQ(with.Model().Attr, 0x37);
  with.reject();
  EXPECT_EQ(with.Model().Attr, 0x07);
}

}  // namespace
}  // namespace tessel
