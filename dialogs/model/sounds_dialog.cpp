/*
 * Edits a session's sounds through one set of fields that stands for the current row. Moving to
 * another row, changing the filter or switching a class first saves the fields into the session's
 * settings, then loads them again from the row that is now current. Sound edits therefore reach
 * the session at once, while the event sounds, the protocol options and the sound switch wait for
 * OKBtnClick. Rows carry positions in the session's list, so LoadList must run after that list
 * changes.
 */
#include "dialogs/model/sounds_dialog.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/file_names.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "core/strings.h"
#include "session/services.h"

namespace fs = std::filesystem;

namespace tessel {

namespace {

bool SameTextNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A name with "*" or "?" in its last part is found when a file of its folder
// matches it, as the player picks one of them.
bool PatternFound(const fs::path& pattern) {
  const std::string name = pattern.filename().string();
  std::error_code error;
  // A folder that is missing or cannot be read sets error, which ends the loop and counts as not
  // found instead of throwing.
  for (fs::directory_iterator it(pattern.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    if (fnmatch(name.c_str(), it->path().filename().c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

}  // namespace

void SoundsDialogModel::FormActivate() {
  if (!host_) return;
  EnableSound = host_->SoundOn();
  for (int i = 0; i < 4; ++i)
    EventFiles[i] =
        host_->Ini().ReadString("Sounds", kEventSounds[i].key, kEventSounds[i].fallback);
  Enable = false;
  SoundFile.clear();
  const PrefData& prefs = host_->Prefs();
  EnableMSP = prefs.MspOn;
  EchoMSP = prefs.MspShow;
  Filter = kAllClasses;
  RebuildClasses = true;
  LoadList();
  Load(CurRow);
}

bool SoundsDialogModel::SoundFound(const std::string& file) const {
  if (!host_ || file.empty()) return false;
  const std::optional<std::string> path =
      ResolveDataFileName(file, host_->SoundLoc(), host_->SettingsFolder(), "Sounds",
                          host_->SoundDir(), host_->Context());
  if (!path) return false;
  const fs::path p(*path);
  // A pattern is not itself a file on disk, so it must be caught before the plain file test.
  // 'hit*.wav' is found when the folder holds 'Hit1.wav'.
  if (p.filename().string().find_first_of("*?") != std::string::npos) return PatternFound(p);
  std::error_code error;
  return fs::is_regular_file(p, error);
}

void SoundsDialogModel::LoadList() {
  if (!host_) return;
  PrefData& prefs = host_->Prefs();
  Caption = "Sounds for " + host_->Caption();
  SoundList.Clear();
  if (RebuildClasses) {
    ClassItems.clear();
    ClassItems.push_back(kAllClasses);
  }
  const bool all = Filter == kAllClasses;
  for (int i = 0; i < prefs.Sounds.Count(); ++i) {
    const SoundRec* s = prefs.Sounds.Get(i);
    if (!s) continue;
    // Classes that differ only in case share one item, spelled as first met: 'Combat' followed by
    // 'combat' adds only 'Combat'.
    if (RebuildClasses && !s->Class.empty() &&
        std::none_of(ClassItems.begin(), ClassItems.end(),
                     [s](const std::string& c) { return SameTextNoCase(c, s->Class); }))
      ClassItems.push_back(s->Class);
    if (all || SameTextNoCase(s->Class, Filter)) SoundList.Add(s->Name, i);
  }
  RebuildClasses = false;
  // Runs over the whole list, filtered out or not, and looks at the disk for each sound that has a
  // file name.
  for (int i = 0; i < prefs.Sounds.Count(); ++i)
    if (SoundRec* s = prefs.Sounds.Get(i)) s->Found = SoundFound(s->FileName);
  // With 5 rows left, a CurRow of 7 becomes 4. An empty list gives -1 and then 0, a row for which
  // SoundAt returns null.
  CurRow = std::min(CurRow, SoundList.Count() - 1);
  if (CurRow < 0) CurRow = 0;
}

int SoundsDialogModel::GridRowCount() const {
  return host_ ? host_->Prefs().Sounds.Count() + 1 : 1;
}

const SoundRec* SoundsDialogModel::SoundAt(int row) const {
  if (!host_ || !SoundList.Valid(row)) return nullptr;
  return host_->Prefs().Sounds.Get(SoundList.Object(row));
}

void SoundsDialogModel::ClearFields() {
  SoundName.clear();
  SoundFile.clear();
  SoundClass.clear();
  Enable = false;
}

// A row without a sound leaves CurRow as it is, and the fields too unless the list is empty.
void SoundsDialogModel::Load(int row) {
  const SoundRec* s = SoundAt(row);
  if (!s) {
    // Nothing to show (an empty list): no fields left over from a sound
    // that is no longer listed.
    if (SoundList.Count() == 0) ClearFields();
    return;
  }
  CurRow = row;
  SoundName = s->Name;
  SoundFile = s->FileName;
  SoundClass = s->Class;
  Enable = s->Enabled;
}

void SoundsDialogModel::Save(int row) {
  const SoundRec* s = SoundAt(row);
  // With an empty name nothing is stored, and the edits in the other fields are dropped.
  if (!s || SoundName.empty()) return;
  const int pos = SoundList.Object(row);
  const Found<SoundRec> stored = host_->Prefs().SetSound(SoundName, SoundFile, SoundClass, Enable);
  if (stored.item) stored.item->Found = SoundFound(stored.item->FileName);
  // A different position means that the row no longer carries the number of the sound just stored,
  // so the rows are built anew.
  if (stored.pos != pos) LoadList();
}

void SoundsDialogModel::GridClick(int row) {
  Save(CurRow);
  // Checked after Save, which may have rebuilt the list. An empty list turns row into -1 and
  // nothing is loaded.
  if (row >= SoundList.Count()) row = SoundList.Count() - 1;
  if (row < 0) return;
  CurRow = row;
  Load(CurRow);
}

void SoundsDialogModel::GridDblClick() {
  const SoundRec* s = SoundAt(CurRow);
  if (!s) return;
  SoundRec* sound = host_->Prefs().Sounds.Get(SoundList.Object(CurRow));
  sound->Enabled = !sound->Enabled;
  // Brings the Enable field up to date; otherwise the next Save would write the old state back.
  Load(CurRow);
}

void SoundsDialogModel::DelBtnClick() {
  if (!SoundAt(CurRow)) return;
  host_->Prefs().DeleteSound(SoundList.Object(CurRow));
  LoadList();  // keeps the row, or the new last one
  Load(CurRow);
}

void SoundsDialogModel::SetClass(bool on) {
  if (!host_) return;
  // Typed edits are stored before the flags change, and the Load at the end picks up the new flag,
  // so a later Save does not undo it.
  Save(CurRow);
  PrefData& prefs = host_->Prefs();
  for (int i = 0; i < prefs.Sounds.Count(); ++i) {
    SoundRec* s = prefs.Sounds.Get(i);
    if (s && SameTextNoCase(s->Class, Filter)) s->Enabled = on;
  }
  LoadList();
  Load(CurRow);
}

void SoundsDialogModel::ApplyFilter(const std::string& text) {
  if (!host_) return;
  // Must come before the filter changes, while CurRow still refers to the rows of the old list.
  Save(CurRow);
  Filter = text;
  LoadList();
  Load(CurRow);
}

// Works from the field, so a name just typed counts before it is saved. The file itself is not
// looked for here; TestSoundFile asks SoundFound first.
std::string SoundsDialogModel::CurrentSoundPath() const {
  if (!host_ || SoundFile.empty()) return std::string();
  return ResolveDataFileName(SoundFile, host_->SoundLoc(), host_->SettingsFolder(), "Sounds",
                             host_->SoundDir(), host_->Context())
      .value_or(std::string());
}

void SoundsDialogModel::SoundFileChosen(const std::string& file) {
  if (!host_ || file.empty()) return;
  std::string name = file;
  ResolveFileName(name, host_->SoundLoc(), host_->SettingsFolder(), "Sounds", host_->SoundDir(),
                  host_->Context());
  // Only the field changes; the sound itself takes the name at the next Save.
  SoundFile = name;
}

std::string SoundsDialogModel::SoundFolder() const {
  if (!host_) return std::string();
  return host_->Context().ChoiceFolder(host_->SoundLoc(), host_->SoundDir()).string();
}

void SoundsDialogModel::TestEventSound(const std::string& file) {
  if (!host_ || file.empty()) return;
  if (file[0] == '-' || (file[0] >= '0' && file[0] <= '9'))
    host_->Beep(StrToIntLooseOr(file, 0));
  else
    host_->PlaySound(file);
}

void SoundsDialogModel::TestSoundFile() {
  if (!host_ || !SoundFound(SoundFile)) return;
  const std::string path = CurrentSoundPath();
  if (!path.empty()) host_->PlaySound(path);
}

void SoundsDialogModel::OKBtnClick() {
  if (!host_) return;
  Save(CurRow);
  PrefData& prefs = host_->Prefs();
  prefs.MspOn = EnableMSP;
  prefs.MspShow = EchoMSP;
  host_->SetSoundOn(EnableSound);
  host_->Ini().WriteString("Settings", "Sound", EnableSound ? "1" : "0");
  for (int i = 0; i < 4; ++i)
    host_->Ini().WriteString("Sounds", kEventSounds[i].key, EventFiles[i]);
}

}  // namespace tessel
