/*
 * Translates between the live frame with its INI file and the plain values that the preference
 * dialogs edit. Options takes a snapshot, and SetOptions pushes a changed one back into the frame,
 * the status window and the keyboard. Fonts have to be in the INI file before SetOptions runs,
 * because the frame reloads its own from there. Folders and SaveDirectories make the same round
 * trip for the folder choices. Changes to the session go through window_, which turns null when
 * that window is destroyed, and then they do nothing.
 */
#include "dialogs/ui/frame_prefs_host.h"

#include <QTabBar>

#include "core/pref_data.h"
#include "dialogs/ui/font_pref_dialog.h"
#include "frame/frame_icons.h"
#include "frame/parent_form.h"
#include "frame/program_ini.h"
#include "frame/session_window.h"
#include "frame/status_window.h"
#include "session/mud_form.h"
#include "terminal/view/tterm.h"

namespace tessel {

namespace {

FontChoice FromSetting(const FontSetting& s) {
  return {s.name, s.size, s.style};
}

// Red goes into the lowest byte, the reverse of the usual RGB order: red 255, green 128, blue 0
// gives 255 + 128 * 256 = 33023, or 0x0080FF.
int ToWindowsColor(const QColor& c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace

// hadSession_ remembers that a session was given, so SessionAlive can tell a window that has
// closed from a host that never had one.
FramePrefsHost::FramePrefsHost(TParentForm& frame, TMUDForm* session)
    : frame_(frame),
      window_(session ? frame.WindowOf(session) : nullptr),
      hadSession_(session != nullptr) {}

IniFile& FramePrefsHost::Ini() {
  return frame_.Ini().File();
}

FrameOptions FramePrefsHost::Options() const {
  FrameOptions o;
  const IniFile& ini = frame_.Ini().File();
  // isHidden reports whether the bar itself was hidden, so a frame that is not on screen yet does
  // not make the option read as off.
  o.ToolBar = !frame_.SpeedBar().isHidden();
  o.WindowTabs = frame_.WindowTabs;
  o.Clock = frame_.ClockOn;
  o.Autosave = frame_.Autosave;
  o.Backup = BackupFlag;
  o.NumLock = ini.ReadBool("Settings", "NumLock", true);
  o.Hints = frame_.HintsOn;
  o.HistorySize = frame_.HistoryMax;
  o.MainLines = frame_.MainLines;
  o.ChildLines = frame_.ChildLines;
  o.EditLines = frame_.EditLines;
  o.StatColor = frame_.StatColor;
  // Without a valid colour the dialog gets mid grey, which is the same number in either byte
  // order.
  o.BackColor = frame_.BackColor.isValid() ? ToWindowsColor(frame_.BackColor) : 0x808080;
  o.InputFont = FromSetting(ReadFontSetting(ini, ""));
  o.EditFont = FromSetting(ReadFontSetting(ini, "Edit"));
  o.StatFont = FromSetting(ReadFontSetting(ini, "Stat"));
  return o;
}

void FramePrefsHost::SetOptions(const FrameOptions& o) {
  frame_.SpeedBar().setVisible(o.ToolBar);
  frame_.WindowTabs = o.WindowTabs;
  // The tab bar shows only while there is more than one tab to choose.
  if (frame_.WindowSet().count() > 1) frame_.WindowSet().setVisible(o.WindowTabs);
  frame_.ClockOn = o.Clock;
  frame_.Autosave = o.Autosave;
  BackupFlag = o.Backup;
  frame_.HintsOn = o.Hints;
  frame_.HistoryMax = o.HistorySize;
  frame_.MainLines = o.MainLines;
  frame_.ChildLines = o.ChildLines;
  frame_.EditLines = o.EditLines;
  frame_.StatColor = o.StatColor;
  // The INI file holds the fonts by now; the input line reads its own.
  frame_.LoadFonts();
  // There may be no status window. The new font is followed by fresh metrics and a repaint, so the
  // text is not laid out with the old character size.
  if (TStatForm* stat = frame_.StatForm()) {
    stat->StatOut().setFont(InstalledQFont(o.StatFont));
    stat->StatOut().UpdateFontMetrics();
    TermModel& term = stat->StatOut().Model();
    term.SetTextAttr(static_cast<Attr>(o.StatColor));
    term.SetDefColor(static_cast<Attr>(o.StatColor));
    stat->StatOut().update();
  }
  // Auto NumLock sets the keyboard's NumLock at once where the keyboard
  // lets the program set it.
  if (KeyboardState* keyboard = frame_.Keyboard())
    if (keyboard->CanSetNumLock() && keyboard->NumLock() != o.NumLock)
      keyboard->SetNumLock(o.NumLock);
}

FolderChoices FramePrefsHost::Folders() const {
  // The order here has to match the folder indexes that SaveDirectories reads: INI, characters,
  // settings, sounds.
  const DirectoryChoices& d = frame_.Ini().Dirs;
  return {FolderChoice{d.IniLoc, d.IniDir}, FolderChoice{d.CharLoc, d.CharDir},
          FolderChoice{d.SetLoc, d.SetDir}, FolderChoice{d.SoundLoc, d.SoundDir}};
}

void FramePrefsHost::SaveDirectories(const FolderChoices& f) {
  DirectoryChoices& d = frame_.Ini().Dirs;
  d.IniLoc = f[kIniFolder].loc;
  d.IniDir = f[kIniFolder].dir;
  d.CharLoc = f[kCharFolder].loc;
  d.CharDir = f[kCharFolder].dir;
  d.SetLoc = f[kSetFolder].loc;
  d.SetDir = f[kSetFolder].dir;
  d.SoundLoc = f[kSoundFolder].loc;
  d.SoundDir = f[kSoundFolder].dir;
  frame_.Ini().SaveDirectories();
}

std::vector<MemoryWindow> FramePrefsHost::Windows() const {
  std::vector<MemoryWindow> out;
  for (SessionWindow* w : frame_.WindowList()) {
    MemoryWindow m;
    m.id = w->WindowName();
    // A window without a parent session keeps the default owner.
    if (w->ParentSession()) m.owner = w->ParentSession()->WindowName();
    m.lines = w->UserOut().Model().GetLineCount();
    m.limit = w->UserOut().Model().MaxSize();
    out.push_back(std::move(m));
  }
  return out;
}

void FramePrefsHost::ApplySessionSettings() {
  if (!window_) return;
  window_->ApplySettings();
  const PrefData& prefs = window_->Session().Prefs();
  TTerm& term = window_->UserOut();
  // The settings name what is switched off while the terminal wants what is on, hence the
  // negation: BoldAsColor true gives SetUseBold(false).
  term.Model().SetUseBold(!prefs.BoldAsColor);
  term.Model().SetEnableBold(!prefs.BoldOff);
  term.UpdateFontMetrics();
  term.update();
}

void FramePrefsHost::SetSessionLineLimit(int lines) {
  if (window_) window_->UserOut().Model().SetMaxSize(lines);
}

void FramePrefsHost::UpdateIconBox() {
  frame_.UpdateIconBox();
}

}  // namespace tessel
