/*
 * Keeps the character database in step with the character dialog, and holds the helpers for dates,
 * ports, the connection wizard and host lookup retries. LoadList builds order_, a list of sort
 * keys that maps dialog rows to database indexes; Load copies the entry of a row into Fields, and
 * Save writes Fields back, moves files if the folder changed and saves the database. Rows and
 * indexes are different numbers, so code that adds an entry calls LoadList and then Find before
 * Load. Failed saves and moves are reported as texts in Messages.
 */
#include "dialogs/model/char_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/file_names.h"
#include "core/strings.h"

namespace tessel {

namespace {

// A date and time split into calendar parts, to the minute.
struct Civil {
  int year, month, day, hour, minute;
};

// The date-time value counts days from 0001-01-01 (= 1.0).
Civil DecodeDateTime(DateTime value) {
  // NaN, infinities and values before the first day become 0001-01-01; the upper limit keeps the
  // year at four digits, which the sort key relies on.
  if (!std::isfinite(value) || value < 1.0) value = 1.0;
  if (value > 3.0e6) value = 3.0e6;
  const double whole = std::floor(value);
  long minutes = std::lround((value - whole) * 1440.0);
  long days = static_cast<long>(whole) - 1;
  // Rounding can reach a full day: 23:59:40 rounds to minute 1440, which is 00:00 of the next day.
  if (minutes >= 1440) {
    minutes -= 1440;
    ++days;
  }
  // Days counted from 0000-03-01, years starting in March.
  const long z = days + 306;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  Civil c{};
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
  c.hour = static_cast<int>(minutes / 60);
  c.minute = static_cast<int>(minutes % 60);
  return c;
}

// Limits instead of wrapping: 40000 becomes 32767.
std::int16_t ToInt16(const std::string& text) {
  const std::int32_t v = StrToIntLooseOr(text, 0);
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(
      v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// A port as typed, kept as the 16-bit pattern the database stores, so that
// ports above 32767 survive (the connection reads the field unsigned).
std::int16_t PortFromText(const std::string& text) {
  // The port 40000 is kept as -25536, and Load's unsigned cast shows it as 40000 again; 70000 is
  // limited to 65535.
  const std::int32_t v =
      std::clamp<std::int32_t>(StrToIntLooseOr(text, 0), std::numeric_limits<std::int16_t>::min(),
                               std::numeric_limits<std::uint16_t>::max());
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

void Record(std::vector<std::string>* messages, std::string* error, const std::string& text) {
  if (messages) messages->push_back(text);
  if (error) *error = text;
}

}  // namespace

const std::vector<std::string>& MudTypeNames() {
  static const std::vector<std::string> names = {"Diku", "Circle", "MERC", "LPMUD", "MOO",
                                                 "MUCK", "MUSH",   "MUD",  "DGD"};
  return names;
}

std::string FormatLastTime(DateTime time) {
  const Civil c = DecodeDateTime(time);
  // Hour 0 is shown as 12 am and hour 12 as 12 pm; 13 becomes 1 pm.
  const int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
  char text[64];
  std::snprintf(text, sizeof text, "%d/%d/%02d %d:%02d %s", c.month, c.day, c.year % 100, hour12,
                c.minute, c.hour < 12 ? "am" : "pm");
  return text;
}

std::string FormatTotalSec(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[64];
  // Under a minute only "0:" and the seconds appear; from there on the days lead, so 90061 gives
  // "1  1:01:01".
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "0:%02d", static_cast<int>(seconds));
  } else {
    std::snprintf(text, sizeof text, "%d  %d:%02d:%02d", static_cast<int>(seconds / 86400),
                  static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
  }
  return text;
}

std::string CharOrderKey(const pCharRec& entry, int index) {
  const Civil c = DecodeDateTime(entry.LastTime);
  // Zero-padded parts from year to minute make text order the same as time order. The index at the
  // end keeps the keys of otherwise equal entries apart.
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute);
  return stamp + entry.CharName + entry.Title + std::to_string(index);
}

bool CharIsOld(const pCharRec& entry, DateTime now) {
  // WarnDays 0 turns the warning off; with 30, an entry is old once more than 30 days have passed
  // since LastTime.
  return entry.WarnDays != 0 && entry.LastTime + entry.WarnDays < now;
}

// Keeps only ASCII letters and digits, so "Dark & Deep 2" becomes "DarkDeep2"; a title with none
// of them falls back to the index.
std::string WizardCharId(const std::string& title, int index) {
  std::string id;
  for (char c : title)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) id += c;
  return id.empty() ? std::to_string(index) : id;
}

bool RunConnectionWizard(CharDatabase& db, bool fromMenu, const MudPicker& picker,
                         std::string* error) {
  auto entry = std::make_unique<pCharRec>();
  MudPick pick;
  for (;;) {
    // The picker answers 1 to accept and 2 to cancel; any other result asks again with the same
    // pick, so earlier input is kept.
    const int result = picker(fromMenu ? "&Connect" : "OK", pick);
    if (result == 2) return false;
    if (result == 1) break;
  }
  entry->Title = pick.Name;
  entry->Host = pick.Host;
  entry->Addr = pick.Addr;
  entry->Port = PortFromText(pick.Port);
  entry->MudType = pick.MudType;
  entry->UseAddr = pick.UseAddr;
  const int index = db.CharList.Count();
  entry->Name = WizardCharId(entry->Title, index);
  db.CharList.Add(std::move(entry));
  try {
    db.SaveCharDatabase();
  } catch (const CharDbError& e) {
    // A failed save is only reported: the new entry stays in the list and is still selected.
    Record(nullptr, error, e.what());
  }
  db.SelectChar(db.CharList.Count() - 1);
  return true;
}

HostLookup::Step HostLookup::Start(const std::string& host, std::string& address) {
  if (host.empty()) return kNothing;
  int dots = 0;
  bool dotted = true;
  for (char c : host) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      dotted = false;
  }
  // Text of digits and exactly three dots is taken as an address and answered without a lookup.
  if (dotted && dots == 3) {
    address = host;
    Busy = false;
    return kAnswered;
  }
  Busy = true;
  return kStarted;
}

HostLookup::Step HostLookup::TimedOut() {
  if (!Busy) return kNothing;
  // Counted from 0, six timeouts ask for a retry and the seventh gives up.
  if (TimeOut < 6) {
    ++TimeOut;
    return kRetry;
  }
  Busy = false;
  return kGiveUp;
}

// ------------------------------------------------------------------ dialog

CharDialogModel::CharDialogModel(CharDatabase& db, CharFolders folders)
    : db_(db), folders_(std::move(folders)) {}

int CharDialogModel::EntryOf(int row) const {
  if (!ValidRow(row)) return -1;
  // Rows run backwards through order_: with 5 entries, row 0 is position 4.
  return order_.Object(order_.Count() - 1 - row);
}

const pCharRec* CharDialogModel::EntryAt(int row) const {
  const int index = EntryOf(row);
  return index < 0 ? nullptr : db_.CharList.Get(index);
}

void CharDialogModel::SaveDatabase() {
  try {
    db_.SaveCharDatabase();
  } catch (const CharDbError& e) {
    // The change stays in memory when the file cannot be written; the user gets the text instead
    // of an exception.
    Record(&Messages, nullptr, e.what());
  }
}

void CharDialogModel::LoadList() {
  order_.Clear();
  for (int i = 0; i < db_.CharList.Count(); ++i)
    if (const pCharRec* e = db_.CharList.Get(i)) order_.Add(CharOrderKey(*e, i), i);
  // Keeps the row inside the shortened list, or at -1 when it is empty.
  if (curRow_ >= EntryCount()) curRow_ = EntryCount() - 1;
}

void CharDialogModel::SplitFolder(CharFields& f) const {
  // A folder already given wins, and the file name then stays as it is. Otherwise "a\b.set" passes
  // "a" to RelativeFolder and leaves "b.set".
  if (!f.Folder.empty()) return;
  const std::size_t cut = f.FileName.find_last_of("\\/");
  if (cut == std::string::npos) return;
  f.Folder = folders_.RelativeFolder(f.FileName.substr(0, cut));
  f.FileName.erase(0, cut + 1);
}

void CharDialogModel::Load(int row) {
  const pCharRec* e = EntryAt(row);
  if (!e) {
    Fields = CharFields();
    curRow_ = -1;
    oldFolder_.clear();
    return;
  }
  curRow_ = row;
  CharFields f;
  f.Name = e->Name;
  f.Title = e->Title;
  f.Host = e->Host;
  f.Port = std::to_string(static_cast<std::uint16_t>(e->Port));
  f.Addr = e->Addr;
  f.UseAddr = e->UseAddr;
  f.MudType = e->MudType;
  f.CharName = e->CharName;
  f.Password = e->Password;
  f.Comments = e->Comments;
  f.FileName = e->SetFile;
  f.Parent = e->ParentFile;
  f.Folder = e->Folder;
  f.WarnDays = std::to_string(e->WarnDays);
  f.Notes = e->Notes;
  SplitFolder(f);
  f.LastTime = FormatLastTime(e->LastTime);
  f.TotalSec = FormatTotalSec(e->TotalSec);
  Fields = std::move(f);
  // Taken after SplitFolder, so an entry whose path was only split on loading does not look moved
  // to Save.
  oldFolder_ = Fields.Folder;
}

void CharDialogModel::Save(int row) {
  const int index = EntryOf(row);
  pCharRec* e = index < 0 ? nullptr : db_.CharList.Get(index);
  if (!e) return;
  if (Fields.Name.empty()) {
    // Emptying the ID deletes the entry. Cleanup works on curRow_, so row has to be the current
    // row.
    Cleanup();
    return;
  }
  SplitFolder(Fields);
  e->Title = Fields.Title;
  e->Name = Fields.Name;
  e->CharName = Fields.CharName;
  e->Password = Fields.Password;
  e->Host = Fields.Host;
  e->Addr = Fields.Addr;
  e->Port = PortFromText(Fields.Port);
  e->Comments = Fields.Comments;
  e->MudType = Fields.MudType;
  // The files are moved before the entry gets the new folder, because a failed move has to put the
  // old one back.
  if (Fields.Folder != oldFolder_) {
    const FolderMoveResult moved =
        MoveCharFolder(FileNameOfPath(Fields.FileName), Fields.Folder, oldFolder_, folders_);
    // Files that could not move stay where the entry still finds them.
    if (moved.kind == FolderMoveResult::kFailed) Fields.Folder = oldFolder_;
    if (!moved.message.empty()) Messages.push_back(moved.message);
  }
  e->Folder = Fields.Folder;
  e->SetFile = FileNameOfPath(Fields.FileName);
  e->ParentFile = FileNameOfPath(Fields.Parent);
  e->UseAddr = Fields.UseAddr;
  e->WarnDays = ToInt16(Fields.WarnDays);
  e->Notes = Fields.Notes;
  oldFolder_ = Fields.Folder;
  SaveDatabase();
}

void CharDialogModel::Find(int index) {
  if (EntryOf(curRow_) == index && index >= 0) return;
  // If no row holds the index, curRow_ ends one past the last row, which selects no entry.
  int row = EntryCount();
  for (int r = 0; r < EntryCount(); ++r)
    if (EntryOf(r) == index) {
      row = r;
      break;
    }
  curRow_ = row;
}

void CharDialogModel::DeleteChar(int index) {
  pCharRec* e = db_.CharList.Get(index);
  if (!e) return;
  // The current character must be let go before Delete destroys its record, or CurChar would point
  // to freed memory. Higher indexes move down by one: deleting 2 turns a LastCharIndex of 5 into
  // 4.
  if (db_.CurChar == e) {
    db_.CurChar = nullptr;
    db_.CurCharIndex = -1;
  } else if (db_.CurCharIndex > index) {
    --db_.CurCharIndex;
  }
  if (db_.LastCharIndex == index)
    db_.LastCharIndex = -1;
  else if (db_.LastCharIndex > index)
    --db_.LastCharIndex;
  db_.CharList.Delete(index);
  SaveDatabase();
}

void CharDialogModel::Cleanup() {
  if (!ValidRow(curRow_) || !Fields.Name.empty()) return;
  DeleteChar(EntryOf(curRow_));
  LoadList();
  // With no current row, a following Save finds no entry and cannot write the blank fields over a
  // neighbour.
  curRow_ = -1;
}

void CharDialogModel::NewChar() {
  const int index = db_.CharList.Count();
  db_.CharList.Add(std::make_unique<pCharRec>());
  SaveDatabase();
  LoadList();
  // The sort key decides where the new entry lands, so its row has to be looked up.
  Find(index);
  Load(curRow_);
  NewEntryShown = true;
}

void CharDialogModel::Show() {
  NewEntryShown = false;
  curRow_ = 0;
  LoadList();
  if (EntryCount() == 0) {
    NewChar();
    return;
  }
  Load(curRow_);
}

void CharDialogModel::Click(int row) {
  if (EntryCount() == 0) return;
  if (row >= EntryCount()) row = EntryCount() - 1;
  if (row < 0) return;
  // The save may delete an entry whose ID was emptied, moving the rows.
  const pCharRec* target = EntryAt(row);
  Save(curRow_);
  LoadList();
  for (int r = 0; r < EntryCount(); ++r)
    if (EntryAt(r) == target) row = r;
  Load(std::min(row, EntryCount() - 1));
}

void CharDialogModel::NewClick() {
  Save(curRow_);
  NewChar();
}

void CharDialogModel::CopyClick() {
  const pCharRec* e = EntryAt(curRow_);
  if (!e) return;
  std::unique_ptr<pCharRec> copy = CopyCharRec(*e);
  // The copy starts a history of its own, with the present time and no time played.
  copy->LastTime = DateTimeNow();
  copy->TotalSec = 0;
  const int index = db_.CharList.Count();
  db_.CharList.Add(std::move(copy));
  SaveDatabase();
  LoadList();
  Find(index);
  Load(curRow_);
}

void CharDialogModel::DeleteClick() {
  if (!ValidRow(curRow_)) return;
  DeleteChar(EntryOf(curRow_));
  LoadList();
  // The same row now holds the next entry, or the last one after LoadList's limit; an empty list
  // clears the fields.
  Load(curRow_);
}

void CharDialogModel::ChooseCurrent() {
  Save(curRow_);
  // Save rebuilds the order only when it deletes the entry, so curRow_ still means the saved one;
  // after a deletion it is -1 and no character is selected.
  db_.SelectChar(ValidRow(curRow_) ? EntryOf(curRow_) : -1);
}

void CharDialogModel::WizardClick(const MudPicker& picker) {
  Save(curRow_);
  std::string error;
  if (RunConnectionWizard(db_, false, picker, &error)) {
    LoadList();
    // The wizard has selected the entry it added, so CurCharIndex leads to its row.
    Find(db_.CurCharIndex);
  } else {
    Cleanup();
  }
  if (!error.empty()) Messages.push_back(error);
  Load(curRow_);
}

}  // namespace tessel
