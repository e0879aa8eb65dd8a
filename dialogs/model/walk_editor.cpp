/*
 * Carries paths and directions between the settings' tables and the edit fields, and hands the
 * walk in the fields to the session. Each list row holds a table index: the list loaders rebuild
 * the rows, Load and LoadDir fill the fields from a row, and Save and SaveDir write them back,
 * rebuilding the list when the entry ends up at another index. Saving can therefore move rows, so
 * the actions save the row being left first and look up the new one afterwards. The walking
 * commands copy the path fields into the session before they act; Step and Backup then read them
 * back.
 */
#include "dialogs/model/walk_editor.h"

#include <algorithm>

#include "core/pref_data.h"
#include "core/records.h"
#include "dialogs/model/editor_session.h"
#include "session/walk/paths.h"

namespace tessel {

namespace {

// Equality taken from the list's own order: names of which neither sorts before the other are the
// same.
bool SameName(std::string_view a, std::string_view b) {
  return !SortedRows::Less(a, b) && !SortedRows::Less(b, a);
}

char FirstChar(const std::string& text) {
  return text.empty() ? 0 : text[0];
}

// The leading "-" and digits of a text as a step time; a negative time or
// none at all is 0, and a time past what the settings hold is cut there.
int StepTimeOf(const std::string& text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  long value = 0;
  // Cutting at every digit keeps the sum small however long the text is: "99999" reaches 9999,
  // then 99999, and is cut to 32767. "12x" stops at the x and gives 12. The result fits the 16-bit
  // field it is stored in.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), 32767L);
  return negative ? 0 : static_cast<int>(value);
}

}  // namespace

const char* const WalkEditorModel::kMapDirections[11] = {"North", "Northeast", "East", "Southeast",
                                                         "South", "Southwest", "West", "Northwest",
                                                         "Up",    "Down",      "None"};

PrefData* WalkEditorModel::Pref() const {
  return session_ ? &session_->Prefs() : nullptr;
}

char WalkEditorModel::Move() const {
  return Pref() ? Pref()->MoveChar : '.';
}

std::string WalkEditorModel::ListCaption() const {
  return "Speedwalking for " + (session_ ? session_->Caption() : std::string());
}

std::string WalkEditorModel::Sample(char c) const {
  return std::string("e.g.  ") + c + "3ns2wu";
}

// Checks the row and also the table index it holds, since the table may have shrunk after the list
// was built. It is false without a session, so callers may use Pref() unchecked once it has
// passed.
bool WalkEditorModel::RowValid(int row) const {
  if (!Pref() || !Paths.Valid(row)) return false;
  const int index = Paths.Object(row);
  return index >= 0 && index < Pref()->Aliases.Count();
}

bool WalkEditorModel::DirRowValid(int row) const {
  if (!Pref() || !Dirs.Valid(row)) return false;
  const int index = Dirs.Object(row);
  return index >= 0 && index < Pref()->Directions.Count();
}

void WalkEditorModel::OpenOn(Page page) {
  CurrentPage = page;
  if (page == Page::Actions) {
    // LoadList takes its row from PathListRow, so clearing CurIndex alone would not keep the path
    // unselected.
    CurIndex = -1;
    PathListRow = -1;
    PathName.clear();
  }
}

void WalkEditorModel::FormShow() {
  LoadList();
  // Only when there is nothing to show at all, neither steps in the fields nor a stored path, does
  // the page start with a new entry.
  if (CurrentPath.empty() && PBehind.empty() && Paths.Count() == 0 && CurrentPage == Page::Actions)
    NewPath();
}

void WalkEditorModel::FormActivate() {
  PrefData* pref = Pref();
  if (!pref) return;
  const EditorSession::WalkState walk = session_->Walk();
  SlowWalkingShown = walk.slowWalking;
  RecordingShown = walk.recording;
  CurrentPath = walk.ahead;
  PBehind = walk.behind;
  // The settings file's own movement character; while the file takes the
  // inherited characters, the one in effect.
  const char own = pref->OwnChars[kMoveChar];
  const char shown = pref->UseOwnChars && own != kDisabledSpecialChar ? own : pref->MoveChar;
  MoveCharText = std::string(1, shown);
  SampleText = Sample(shown);
  SlowTimeText = std::to_string(pref->StepTimeout);
  SlowTimeout = pref->AbortOnTimeout;
  // Slow-walk triggers are recognised by their command alone: with '#' as the command character it
  // is "#OK". Matches beyond the size of SlowList are not shown.
  const std::string ok = std::string(1, pref->ComChar) + "OK";
  std::size_t row = 0;
  for (const TriggerRec* t : pref->Triggers)
    if (t && t->Command == ok && row < SlowList.size()) SlowList[row++] = t->Pattern;
  // The remaining rows are blanked, or patterns from an earlier activation would stay in them.
  for (; row < SlowList.size(); ++row) SlowList[row].clear();
  Loaded = true;
  CurIndex = -1;
  // This makes the selected row current again but does not load it, so the path fields keep the
  // session's paths set above.
  LoadList();
  LoadDirList();
  DirIndex = 0;
  DirListRow = Dirs.Count() > 0 ? 0 : -1;
  LoadDir(0);
}

void WalkEditorModel::FormDeactivate() {
  PrefData* pref = Pref();
  if (!pref) return;
  // Both entries are saved before the search for an unfinished path below, because a name or steps
  // just typed in turn that entry into a finished one.
  Save(CurIndex);
  SaveDir(DirIndex);
  const std::string ok = std::string(1, pref->ComChar) + "OK";
  for (const std::string& s : SlowList)
    if (!s.empty()) pref->SetTrigger(s, ok, "slowwalk");
  const int time = StepTimeOf(SlowTimeText);
  // Compared before the two assignments, so that leaving the window without a change here does not
  // mark the settings as modified.
  if (time != pref->StepTimeout || SlowTimeout != pref->AbortOnTimeout) pref->Modified = true;
  pref->StepTimeout = static_cast<std::int16_t>(time);
  pref->AbortOnTimeout = SlowTimeout;
  // A new path that never got a name or a step is no path.
  const Found<AliasRec> unfinished = pref->FindAlias(std::string(1, pref->MoveChar));
  if (unfinished.item && unfinished.item->Name.size() == 1 &&
      (unfinished.item->Value.empty() || unfinished.item->Value == unfinished.item->Name)) {
    // Deleting an entry moves the later ones down by one. With the unfinished path at 3, a current
    // index of 5 becomes 4, an index of 2 stays, and 3 itself leaves nothing to find again.
    int current = RowValid(CurIndex) ? Paths.Object(CurIndex) : -1;
    if (current == unfinished.pos) current = -1;
    if (current > unfinished.pos) --current;
    pref->DeleteAlias(unfinished.pos);
    CurIndex = -1;
    LoadList();
    if (current >= 0) Find(current);
  }
}

void WalkEditorModel::PageChanged(Page page) {
  Save(CurIndex);
  SaveDir(DirIndex);
  CurrentPage = page;
}

void WalkEditorModel::Cancel() {
  LoadDir(DirIndex);
  Load(CurIndex);
}

void WalkEditorModel::Reload() {
  // The lists come first: they set DirIndex and CurIndex from the selected rows, and the two loads
  // below read those.
  LoadDirList();
  LoadList();
  LoadDir(DirIndex);
  Load(CurIndex);
}

// --------------------------------------------------------------- paths

void WalkEditorModel::LoadList() {
  PrefData* pref = Pref();
  if (!pref) return;
  int row = PathListRow;
  // A path is any alias whose name starts with the movement character, and its row shows the name
  // without it. With '.', the alias ".home" at index 7 becomes the row "home" holding 7.
  Paths.Clear();
  const char move = pref->MoveChar;
  for (int i = 0; i < pref->Aliases.Count(); ++i) {
    const AliasRec* entry = pref->Aliases.Get(i);
    if (entry && !entry->Name.empty() && entry->Name[0] == move)
      Paths.Add(entry->Name.substr(1), i);
  }
  // A selection past the end falls back to the last row: row 4 of a list now 3 long becomes 2. No
  // selection (-1) stays as it is, and an empty list gives -1.
  if (row >= Paths.Count()) row = Paths.Count() - 1;
  CurIndex = PathListRow = row;
  if (CurrentPage == Page::Actions) FocusOn = Focus::PathList;
}

void WalkEditorModel::Load(int row) {
  // An invalid row leaves the fields as they are; callers that need them empty clear them
  // themselves.
  if (!RowValid(row)) return;
  const int index = Paths.Object(row);
  const AliasRec* entry = Pref()->Aliases.Get(index);
  // While Loaded is false the change handlers only take over the text, so filling the fields does
  // not count as an edit by the user.
  Loaded = false;
  PathName = Paths.Text(row);
  // The stored value begins with the movement character, which the field does not show; SaveItem
  // puts it back.
  CurrentPath = entry->Value.empty() ? std::string() : entry->Value.substr(1);
  InheritedShown = index < Pref()->InheritedAliases;
  // With nothing behind, a path field the user empties has no way back to store, and SaveItem
  // leaves the entry alone.
  PBehind.clear();
  CurIndex = row;
  Loaded = true;
}

// Writes the fields to the entry and returns the index where it now stands, which can differ from
// the one given. The caller must have checked the row, since Pref() is used unchecked.
int WalkEditorModel::SaveItem(int index) {
  PrefData& pref = *Pref();
  // An empty path field stores the way back of the path behind.
  const std::string steps = !CurrentPath.empty() ? CurrentPath : ReversePath(PBehind, pref);
  if (steps.empty()) return index;
  const std::string name = std::string(1, pref.MoveChar) + PathName;
  const std::string value = std::string(1, pref.MoveChar) + steps;
  AliasRec* edited = pref.Aliases.Get(index);
  // A copy carries its original's name until it is renamed, and the name
  // finds the original: the copy's steps belong to the copy.
  if (edited && SameName(edited->Name, name) && pref.FindAlias(name).pos != index &&
      index >= pref.InheritedAliases) {
    if (edited->Value != value || edited->Name != name) pref.Modified = true;
    edited->Name = name;
    edited->Value = value;
    return index;
  }
  return pref.SetAlias(name, value, AliasClass(std::string()), index);
}

void WalkEditorModel::Save(int row) {
  if (!RowValid(row)) return;
  CurIndex = row;
  // Emptying both the name and the steps is how the user deletes a path by leaving it.
  if (CurrentPath.empty() && PathName.empty()) {
    Cleanup();
    return;
  }
  const int index = Paths.Object(row);
  const int now = SaveItem(index);
  // Another index means the rows no longer match the table, so they are rebuilt before the entry
  // is selected again.
  if (now != index) {
    LoadList();
    Find(now);
  }
}

void WalkEditorModel::Cleanup() {
  if (!RowValid(CurIndex) || !PathName.empty()) return;
  Pref()->DeleteAlias(Paths.Object(CurIndex));
  // No row stays selected: a selection left on another path would make that
  // path the current one, with this one's empty fields, at the next visit.
  PathListRow = -1;
  LoadList();
}

// Selects the row that holds a table index. An index not in the list leaves the selection
// unchanged.
void WalkEditorModel::Find(int index) {
  if (Paths.Object(CurIndex) == index && Paths.Valid(CurIndex)) return;
  const int row = Paths.FindObject(index);
  if (row >= 0) CurIndex = PathListRow = row;
}

void WalkEditorModel::NewPath() {
  PrefData* pref = Pref();
  if (!pref) return;
  // The old row is saved before the new entry is looked up or added, because saving can delete or
  // move entries and make an index found earlier wrong.
  Save(CurIndex);
  // The bare movement character is the name of a path not yet named. FormDeactivate looks for this
  // same name to remove an entry that was never filled in.
  const std::string name(1, pref->MoveChar);
  // An unfinished new path is taken again.
  int index = pref->FindAlias(name).pos;
  if (index < 0) index = pref->AddAlias(name);
  LoadList();
  Find(index);
  Load(CurIndex);
  CurrentPage = Page::Actions;
  FocusOn = Focus::PathName;
}

void WalkEditorModel::CopyPath() {
  Save(CurIndex);
  if (!RowValid(CurIndex)) return;
  PrefData& pref = *Pref();
  // Taken by value, so that adding an entry to the same table cannot disturb it.
  const AliasRec source = *pref.Aliases.Get(Paths.Object(CurIndex));
  const int index = pref.AddAlias(std::string());
  if (AliasRec* entry = pref.Aliases.Get(index)) {
    // The copy keeps the original's name; SaveItem tells the two apart by index until the user
    // renames it.
    pref.RenameAlias(index, source.Name);
    entry->Value = source.Value;
  }
  pref.Modified = true;
  LoadList();
  Find(index);
  Load(CurIndex);
  CurrentPage = Page::Actions;
  FocusOn = Focus::PathName;
}

void WalkEditorModel::DeletePath() {
  if (!RowValid(CurIndex)) return;
  Pref()->DeleteAlias(Paths.Object(CurIndex));
  CurIndex = Paths.RemoveDeleted(CurIndex);
  // LoadList restarts from PathListRow, so the row chosen after the deletion must be put there
  // first.
  PathListRow = CurIndex;
  LoadList();
  Load(CurIndex);
  // Load did nothing on the empty list, so the deleted path's name and steps would otherwise stay
  // in the fields.
  if (Paths.Count() == 0) {
    CurIndex = -1;
    PathName.clear();
    CurrentPath.clear();
  }
}

void WalkEditorModel::ClickPath(int row) {
  if (!Paths.Valid(row)) return;
  // The text is read before saving, while the row number still belongs to the list the user
  // clicked in.
  const std::string text = Paths.Text(row);
  PathListRow = row;
  Save(CurIndex);
  // Saving may have rebuilt the list: the row is found again by its text.
  const int now = Paths.FindText(text);
  CurIndex = PathListRow = now < 0 ? row : now;
  Load(CurIndex);
}

void WalkEditorModel::PathNameChanged(const std::string& text) {
  PathName = text;
  // The field is also filled by Load and edited with no row selected; neither is a change to a
  // stored path.
  if (!Loaded || !RowValid(CurIndex)) return;
  InheritedShown = false;
  Pref()->Modified = true;
}

void WalkEditorModel::CurrentPathChanged(const std::string& text) {
  CurrentPath = text;
  if (Loaded) InheritedShown = false;
}

// ------------------------------------------------------------- walking

void WalkEditorModel::CopyFieldsToSession() {
  // Callers make sure there is a session.
  session_->SetPaths(CurrentPath, PBehind);
}

void WalkEditorModel::RefreshFromSession() {
  const EditorSession::WalkState walk = session_->Walk();
  // The fields now hold what is left of a walk, not a stored path. With no row current, leaving
  // the editor cannot write them over the path that was selected.
  CurIndex = PathListRow = -1;
  CurrentPath = walk.ahead;
  PBehind = walk.behind;
}

bool WalkEditorModel::FastWalk() {
  if (!session_) return true;
  // The session walks its own paths, so the fields must reach it first. Recording and any slow
  // walk are ended before the steps go out.
  CopyFieldsToSession();
  session_->SetRecording(false);
  session_->StopSlowWalking();
  session_->WalkPathAhead();
  return true;
}

bool WalkEditorModel::SlowWalk() {
  if (!session_) return true;
  CopyFieldsToSession();
  session_->SetRecording(false);
  session_->SlowWalkStep();
  return true;
}

bool WalkEditorModel::StopWalkClick() {
  if (!session_) return true;
  // One button with two meanings: it aborts a slow walk that is shown, leaving the session's paths
  // alone, or starts one from the fields.
  if (SlowWalkingShown) {
    session_->AbortSlowWalk();
    SlowWalkingShown = false;
  } else {
    CopyFieldsToSession();
    session_->SetRecording(false);
    session_->SlowWalkStep();
  }
  return true;
}

bool WalkEditorModel::Reverse() {
  if (!session_) return true;
  TurnAround();
  // The arguments are in the opposite order to CopyFieldsToSession: what gets walked is the way
  // back of the steps that stood in the path field. If n and s are each other's reverse, "3n" is
  // walked as "3s".
  session_->SetPaths(PBehind, CurrentPath);
  session_->SetRecording(false);
  session_->StopSlowWalking();
  session_->WalkPathAhead();
  return true;
}

void WalkEditorModel::TurnAround() {
  if (!Pref()) return;
  // Kept aside because the next line overwrites it. With n/s and e/w as reverse pairs, "2n" ahead
  // and "e" behind become "w" ahead and "2s" behind.
  const std::string ahead = CurrentPath;
  CurrentPath = ReversePath(PBehind, *Pref());
  PBehind = ReversePath(ahead, *Pref());
}

void WalkEditorModel::Step() {
  if (!session_) return;
  // Saved now, because RefreshFromSession drops the current row and a later save would find
  // nothing to write.
  Save(CurIndex);
  CopyFieldsToSession();
  if (session_->Walk().slowWalking)
    session_->SlowWalkStep();
  else
    session_->StepForward();
  RefreshFromSession();
}

void WalkEditorModel::Backup() {
  if (!session_) return;
  Save(CurIndex);
  CopyFieldsToSession();
  session_->StepBack();
  RefreshFromSession();
}

bool WalkEditorModel::RecordClick(const AskText& ask) {
  if (!session_) return true;
  if (RecordingShown) {
    std::string name = PathName;
    if (name.empty()) name = ask("Define Path", "Enter path name for: " + PBehind).value_or("");
    // No name, or a cancelled question, ends the recording without storing a path.
    if (name.empty()) {
      RecordingShown = false;
      session_->SetRecording(false);
      return true;
    }
    const char move = Move();
    // The alias name needs the movement character in front, but the user may have typed it
    // already: with '.', "home" and ".home" both give ".home".
    if (name[0] != move) name.insert(name.begin(), move);
    session_->DefineAlias(name, std::string(1, move) + PBehind);
    // The editor closes next, and leaving the current path would write its
    // fields (the way back of the recorded path) over what was just stored.
    CurIndex = PathListRow = -1;
  }
  CopyFieldsToSession();
  // The session's own state decides between start and stop. A new recording begins with both paths
  // empty, whatever the fields have just copied there.
  if (!session_->Walk().recording) {
    session_->SetRecording(true);
    session_->SetPaths(std::string(), std::string());
  } else {
    session_->SetRecording(false);
  }
  return true;
}

bool WalkEditorModel::FollowSession() {
  // Reports a change once: SlowWalkingShown is cleared below, so the next call returns false.
  if (!session_ || !SlowWalkingShown || session_->Walk().slowWalking) return false;
  SlowWalkingShown = false;
  return true;
}

// ------------------------------------------------------------ settings

void WalkEditorModel::MoveCharChanged(const std::string& text) {
  MoveCharText = text;
  // A field emptied for a moment while typing keeps the previous character in effect.
  if (!Loaded || text.empty() || !Pref()) return;
  SampleText = Sample(text[0]);
  Pref()->SetMoveChar(text[0]);
  Pref()->Modified = true;
  // The list holds the aliases that start with the movement character, so a new one calls for a
  // new list.
  LoadList();
}

// ---------------------------------------------------------- directions

void WalkEditorModel::LoadDirList() {
  PrefData* pref = Pref();
  if (!pref) return;
  int row = DirListRow;
  Dirs.Clear();
  for (int i = 0; i < pref->Directions.Count(); ++i) {
    // Unlike the paths, no entry is left out: a direction without a letter gets a row with empty
    // text.
    const char code = pref->GetDirection(i).letter;
    Dirs.Add(code ? std::string(1, code) : std::string(), i);
  }
  if (row >= Dirs.Count()) row = Dirs.Count() - 1;
  DirIndex = DirListRow = row;
  if (CurrentPage == Page::Directions) FocusOn = Focus::DirChar;
}

void WalkEditorModel::LoadDir(int row) {
  if (!DirRowValid(row)) return;
  const int index = Dirs.Object(row);
  DirIndex = row;
  Loaded = false;
  const DirectionInfo d = Pref()->GetDirection(index);
  DirStr = d.commands;
  if (d.letter) {
    DirChar = std::string(1, d.letter);
    RevChar = d.reverse ? std::string(1, d.reverse) : std::string();
    // A stored map direction outside 0 to 10 shows as no choice. SaveDirItem turns no choice into
    // kMapNone, which is 10.
    MapDir = d.mapDirection >= 0 && d.mapDirection <= kMapNone ? d.mapDirection : -1;
  } else {
    DirChar.clear();
    RevChar.clear();
    MapDir = -1;
  }
  InheritedDirShown = index < Pref()->InheritedDirections;
  Loaded = true;
}

int WalkEditorModel::SaveDirItem(int index) {
  PrefData& pref = *Pref();
  const char code = FirstChar(DirChar);
  const char reverse = FirstChar(RevChar);
  const int map = MapDir >= 0 && MapDir <= kMapNone ? MapDir : kMapNone;
  // A copy shares its original's code until the code is changed: its edits
  // belong to the copy, not to the original the code finds.
  if (index >= pref.InheritedDirections && index < pref.Directions.Count() &&
      pref.GetDirection(index).letter == code && pref.FindDirection(code) != index) {
    const DirectionInfo before = pref.GetDirection(index);
    if (before.reverse != reverse || before.mapDirection != map || before.commands != DirStr)
      pref.Modified = true;
    // The record is three characters: letter, reverse and map direction. The commands live in a
    // second table under the same index, so both must be stored together.
    pref.Directions.Store(index, std::string{code, reverse, static_cast<char>(map)});
    pref.DirCommands.Store(index, DirStr);
    return index;
  }
  return pref.SetDirection(code, reverse, DirStr, map, index);
}

void WalkEditorModel::SaveDir(int row) {
  if (!DirRowValid(row)) return;
  DirIndex = row;
  // The letter alone decides here: a direction left without one is deleted, even if its other
  // fields are filled.
  if (DirChar.empty()) {
    CleanupDir();
    return;
  }
  const int index = Dirs.Object(row);
  const int now = SaveDirItem(index);
  if (now != index) {
    LoadDirList();
    FindDir(now);
  }
}

void WalkEditorModel::CleanupDir() {
  if (!DirRowValid(DirIndex) || !DirChar.empty()) return;
  Pref()->DeleteDirection(Dirs.Object(DirIndex));
  DirListRow = -1;  // as for paths: no selection left on another entry
  LoadDirList();
}

void WalkEditorModel::FindDir(int index) {
  if (Dirs.Object(DirIndex) == index && Dirs.Valid(DirIndex)) return;
  const int row = Dirs.FindObject(index);
  if (row >= 0) DirIndex = DirListRow = row;
}

void WalkEditorModel::NewDir() {
  PrefData* pref = Pref();
  if (!pref) return;
  SaveDir(DirIndex);
  // An unfinished new direction is taken again.
  int index = pref->FindDirection(0);
  if (index < 0) index = pref->AddDirection(0);
  LoadDirList();
  FindDir(index);
  LoadDir(DirIndex);
  CurrentPage = Page::Directions;
  FocusOn = Focus::DirChar;
}

void WalkEditorModel::CopyDir() {
  SaveDir(DirIndex);
  if (!DirRowValid(DirIndex)) return;
  PrefData& pref = *Pref();
  const int from = Dirs.Object(DirIndex);
  const DirectionInfo source = pref.GetDirection(from);
  const int index = pref.AddDirection(source.letter);
  // AddDirection was given only the letter; the whole record is copied over it, and the commands
  // go to their own table.
  pref.Directions.Store(index, pref.Directions.Get(from));
  pref.DirCommands.Store(index, source.commands);
  LoadDirList();
  FindDir(index);
  LoadDir(DirIndex);
  CurrentPage = Page::Directions;
  FocusOn = Focus::DirChar;
}

void WalkEditorModel::DeleteDir() {
  if (!DirRowValid(DirIndex)) return;
  Pref()->DeleteDirection(Dirs.Object(DirIndex));
  DirIndex = Dirs.RemoveDeleted(DirIndex);
  // As in DeletePath, the list loader starts from this row, and an emptied list needs its fields
  // cleared by hand.
  DirListRow = DirIndex;
  LoadDirList();
  LoadDir(DirIndex);
  if (Dirs.Count() == 0) {
    DirIndex = -1;
    DirChar.clear();
    RevChar.clear();
    DirStr.clear();
  }
}

void WalkEditorModel::ClickDir(int row) {
  if (!Dirs.Valid(row)) return;
  const std::string text = Dirs.Text(row);
  // Set before saving, so that a rebuild during the save starts from the clicked row and not from
  // the one being left.
  DirListRow = row;
  SaveDir(DirIndex);
  // Saving may have rebuilt the list: the row is found again by its text.
  const int now = Dirs.FindText(text);
  DirIndex = DirListRow = now < 0 ? row : now;
  LoadDir(DirIndex);
}

void WalkEditorModel::DirCharChanged(const std::string& text) {
  DirChar = text;
  if (!Loaded || !DirRowValid(DirIndex)) return;
  InheritedDirShown = false;
  Pref()->Modified = true;
}

void WalkEditorModel::RevCharChanged(const std::string& text) {
  RevChar = text;
  if (Loaded) InheritedDirShown = false;
}

void WalkEditorModel::DirStrChanged(const std::string& text) {
  DirStr = text;
  if (Loaded) InheritedDirShown = false;
}

}  // namespace tessel
