// The operations that change a session's item lists. Whoever changes an
// alias, macro, trigger, direction, menu item, sound or tab word (editors,
// commands, settings readers, importers) goes through these, so the name
// index, the parallel lists, the inherited counts and Modified stay right.

#include <algorithm>
#include <memory>

#include "core/key_names.h"
#include "core/pref_data.h"
#include "core/strings.h"

namespace tessel {

namespace {

// The rule shared by SetAlias, SetMacro, SetTrigger and SetDirection. found
// is where the key already is (-1: nowhere), edited the entry the caller is
// editing (-1: none). An inherited entry is never changed in place: it is
// removed and the changed one appended, so that it becomes the session's own
// and is stored. Returns the position to store the content at.
template <class Remove, class Append>
int AddOrReplace(int found, int inherited, bool differs, int edited, int count, Remove remove,
                 Append append) {
  // A position past the end counts as no edited entry, so nothing is removed for it.
  if (edited >= count) edited = -1;
  if (found >= 0 && found < inherited && differs) {
    if (edited == found) edited = -1;
    // Both positions name the entries as they were before either removal:
    // take the higher one first so the lower one still points at its entry.
    if (edited > found) remove(edited);
    // With found 2 and edited 5, entry 5 has already gone and 2 still names the right entry; with
    // edited 0, found goes first and position 0 does not move. If both were the same entry, edited
    // was set to -1 above so that it is not removed twice.
    remove(found);
    if (edited >= 0 && edited < found) remove(edited);
    return append();
  }
  // The key is new, so the entry being edited gives way to the appended one. An edit that changes
  // the key therefore moves the entry to the end of the list.
  if (found < 0) {
    if (edited >= 0) remove(edited);
    return append();
  }
  // The session's own entry, or an inherited one whose content stays the same, keeps its position.
  // Nothing is removed here, and the caller writes the content at this position.
  return found;
}

// Gives 0 past the end, so a direction entry shorter than three characters can still be compared
// and read.
char CharAt(const std::string& s, std::size_t i) {
  return i < s.size() ? s[i] : 0;
}

}  // namespace

// --- Aliases, variables and paths ---

void PrefData::IndexAlias(const std::string& name, int pos) {
  // Entries without a name stay in the list but out of the index, so they are reached by position.
  if (name.empty()) return;
  // A name already indexed stays with the entry that holds it longest.
  AliasIndex.emplace(UpperAscii(name), pos);
}

// Drops the name's index entry when it points at pos; true when it did.
bool PrefData::UnindexAlias(const std::string& name, int pos) {
  if (name.empty()) return false;
  auto it = AliasIndex.find(UpperAscii(name));
  // Several entries may share a name while the index points at one of them. Checking the position
  // keeps the removal of a copy from dropping the entry that lookups use.
  if (it == AliasIndex.end() || it->second != pos) return false;
  AliasIndex.erase(it);
  return true;
}

// After the indexed entry of a name went, a surviving entry of that name (an
// editor's copy) takes over the index, or it could never be found again.
void PrefData::IndexFirstNamed(const std::string& name) {
  // The name's key must already be out of the index, since IndexAlias does not overwrite one. The
  // scan runs upwards, so the surviving entry with the lowest position wins.
  for (int i = 0; i < Aliases.Count(); ++i) {
    AliasRec* entry = Aliases.Get(i);
    if (entry && SameText(entry->Name, name)) {
      IndexAlias(entry->Name, i);
      return;
    }
  }
}

Found<AliasRec> PrefData::FindAlias(std::string_view name) const {
  if (name.empty()) return {};
  // The index keys are upper case, so the name is folded the same way and letter case does not
  // matter.
  auto it = AliasIndex.find(UpperAscii(name));
  if (it == AliasIndex.end()) return {};
  return {it->second, Aliases.Get(it->second)};
}

int PrefData::AddAlias(std::string name) {
  // Must be worked out before name is moved into the entry. Empty names and names starting with
  // ParamChar are added without setting Modified.
  bool counts = !name.empty() && name[0] != ParamChar;
  auto entry = std::make_unique<AliasRec>();
  entry->Name = std::move(name);
  AliasRec* added = Aliases.Add(std::move(entry));
  int pos = Aliases.Count() - 1;
  IndexAlias(added->Name, pos);
  if (counts) Modified = true;
  return pos;
}

void PrefData::DeleteAlias(int pos) {
  if (pos < 0 || pos >= Aliases.Count()) return;
  // Inherited entries fill the front of the list, so removing one of them must shrink the count,
  // or the session's first own entry would pass for inherited.
  if (pos < InheritedAliases) --InheritedAliases;
  AliasRec* entry = Aliases.Get(pos);
  // A copy, because the name is still needed after the entry has been deleted.
  std::string name = entry ? entry->Name : std::string();
  bool indexed = UnindexAlias(name, pos);
  Aliases.Delete(pos);
  // Index positions behind the deleted entry move down by one to follow the list: after deleting
  // position 3, a name stored at 5 is stored at 4.
  for (auto& [key, stored] : AliasIndex)
    if (stored > pos) --stored;
  // Has to follow the shift above, as the scan records positions in the shortened list.
  if (indexed) IndexFirstNamed(name);
  Modified = true;
}

void PrefData::RenameAlias(int pos, std::string newName) {
  AliasRec* entry = Aliases.Get(pos);
  if (!entry) return;
  if (!newName.empty() && SameText(entry->Name, newName)) {
    entry->Name = std::move(newName);  // same index key: the entry keeps it
    return;
  }
  std::string oldName = std::move(entry->Name);
  // The new name goes in before the index is searched for a successor; otherwise the scan for the
  // old name could find this very entry again.
  entry->Name = std::move(newName);
  if (UnindexAlias(oldName, pos)) IndexFirstNamed(oldName);
  // If another entry already holds the new name in the index, that one keeps it and this entry is
  // reached by position.
  IndexAlias(entry->Name, pos);
}

// Returns the position of the stored alias, or -2 for an empty name. The comparison with the old
// entry must come before AddOrReplace, which may delete that entry.
int PrefData::SetAlias(std::string name, std::string value, const AliasClass& cls, int edited) {
  if (name.empty()) return -2;
  Found<AliasRec> found = FindAlias(name);
  bool differs = false;
  std::string keptClass;
  if (found.item) {
    // The name is compared exactly although it was found ignoring case, so a new spelling of an
    // inherited alias counts as a change. The class counts unless the caller asked to keep it.
    differs = found.item->Name != name || found.item->Value != value ||
              (!cls.keep() && found.item->Class != cls.text());
    keptClass = found.item->Class;
  }
  bool replaced = false;
  int pos = AddOrReplace(
      found.pos, InheritedAliases, differs, edited, Aliases.Count(),
      [this](int p) { DeleteAlias(p); },
      [&] {
        // Appending although the name was found means an inherited entry has just been removed, so
        // its class has to be carried over below.
        replaced = found.item != nullptr;
        return AddAlias(name);
      });
  AliasRec* entry = Aliases.Get(pos);
  if (!entry) return pos;
  bool existing = pos == found.pos;
  // An unchanged inherited alias does not set Modified, since nothing of the session's own
  // changed. Nor does writing an empty value over an empty one.
  if (existing && pos >= InheritedAliases && !(value.empty() && entry->Value.empty()))
    Modified = true;
  entry->Value = std::move(value);
  if (!cls.keep())
    entry->Class = cls.text();
  else if (replaced)
    entry->Class = keptClass;
  return pos;
}

// An unknown name and an alias with an empty value both give an empty string.
std::string PrefData::AliasValue(std::string_view name) const {
  Found<AliasRec> found = FindAlias(name);
  return found.item ? found.item->Value : std::string();
}

// --- Macro keys ---

int PrefData::MacroCode(int pos) const {
  // A key text that cannot be read as a number counts as code 0.
  return StrToIntLooseOr(MacroKeys.Get(pos), 0);
}

int PrefData::FindMacro(int keyWord, int modifiers) const {
  int code = MakeKeyCode(keyWord, modifiers);
  // A refused key passes its own negative code on, so callers must test for any negative result
  // and not just -1.
  if (code < 0) return code;
  // Compared as numbers: old settings files keep key texts as they stand.
  for (int i = 0; i < MacroKeys.Count(); ++i)
    if (MacroCode(i) == code) return i;
  return -1;
}

int PrefData::AddMacro(int keyWord, int modifiers) {
  int code = MakeKeyCode(keyWord, modifiers);
  if (code < 0) return code;
  MacroKeys.Add(std::to_string(code));
  int pos = MacroKeys.Count() - 1;
  // Gives the new key its slot in the parallel command list, so that one position names both.
  MacroCommands.Store(pos, std::string());
  Modified = true;
  return pos;
}

void PrefData::DeleteMacro(int pos) {
  if (pos < 0 || pos >= MacroKeys.Count()) return;
  if (pos < InheritedMacros) --InheritedMacros;
  MacroKeys.Delete(pos);
  MacroCommands.Delete(pos);
  Modified = true;
}

int PrefData::SetMacro(int keyWord, int modifiers, std::string command, int edited) {
  int code = MakeKeyCode(keyWord, modifiers);
  if (code < 0) return code;
  // The code already carries its modifiers in the high byte, and kModifiersInKeyWord takes them
  // from there: CTRL with key 112 is 1136, and passing 1136 through again gives 1136.
  int found = FindMacro(code, kModifiersInKeyWord);
  bool differs = found >= 0 && MacroCommands.Get(found) != command;
  int pos = AddOrReplace(
      found, InheritedMacros, differs, edited, MacroKeys.Count(), [this](int p) { DeleteMacro(p); },
      [&] { return AddMacro(code, kModifiersInKeyWord); });
  MacroCommands.Store(pos, std::move(command));
  return pos;
}

// --- Triggers ---

int PrefData::FindTrigger(std::string_view cls, std::string_view pattern) const {
  int pos = 0;
  for (const TriggerRec* t : Triggers) {
    if (t && SameClass(t->Class, cls) && SameText(t->Pattern, pattern)) return pos;
    // Empty slots are counted too, so that pos stays a valid position in Triggers.
    ++pos;
  }
  return -1;
}

int PrefData::AddTrigger(std::string pattern) {
  auto trigger = std::make_unique<TriggerRec>();
  trigger->Pattern = std::move(pattern);
  Triggers.Add(std::move(trigger));
  Modified = true;
  return Triggers.Count() - 1;
}

void PrefData::DeleteTrigger(int pos) {
  if (pos < 0 || pos >= Triggers.Count()) return;
  if (pos < InheritedTriggers) --InheritedTriggers;
  Triggers.Delete(pos);
  Modified = true;
}

// Class and pattern together identify a trigger, so the same pattern may exist once in each of
// several classes. The item returned is null when no entry could be had at the position.
Found<TriggerRec> PrefData::SetTrigger(std::string pattern, std::string command, std::string cls,
                                       int edited) {
  int found = FindTrigger(cls, pattern);
  const TriggerRec* old = Triggers.Get(found);
  // An exact comparison, stricter than the search: a change of letter case alone already turns an
  // inherited trigger into an own one. It must be done before AddOrReplace, which may delete old.
  bool differs = old && (old->Pattern != pattern || old->Command != command || old->Class != cls);
  int pos = AddOrReplace(
      found, InheritedTriggers, differs, edited, Triggers.Count(),
      [this](int p) { DeleteTrigger(p); }, [&] { return AddTrigger(pattern); });
  TriggerRec* t = Triggers.Get(pos);
  if (!t) return {pos, nullptr};
  TriggersChanged();
  // An appended trigger was created with this very pattern and skips this step; it applies to an
  // own trigger whose pattern changed in letter case.
  if (t->Pattern != pattern) {
    // Found ignoring case, the pattern may still have changed: what the
    // matcher compiled from the old one no longer holds.
    t->Pattern = std::move(pattern);
    t->Cache.Invalidate();
    t->Expanded.clear();
  }
  t->Command = std::move(command);
  // Derived from the class text on every call, so a class such as "MyAutoLogin" sets it and a
  // class without "autolog" clears it. It reads cls before the move below.
  t->AutoLogin = LowerAscii(cls).find("autolog") != std::string::npos;
  t->Class = std::move(cls);
  return {pos, t};
}

// True when the class has at least one trigger and none of them is disabled; a class without
// triggers gives false.
bool PrefData::TriggerClassEnabled(std::string_view cls) const {
  bool any = false;
  for (const TriggerRec* t : Triggers) {
    if (!t || !SameClass(t->Class, cls)) continue;
    if (!t->Enabled) return false;
    any = true;
  }
  return any;
}

void PrefData::EnableTriggerClass(std::string_view cls, bool on) {
  TriggersChanged();
  for (TriggerRec* t : Triggers)
    if (t && SameClass(t->Class, cls)) t->Enabled = on;
}

void PrefData::ApplyOnLoadFlags() {
  TriggersChanged();
  for (TriggerRec* t : Triggers) {
    if (!t) continue;
    // EnableOnLoad wins when both flags are set; with neither, the trigger keeps its present
    // state.
    if (t->EnableOnLoad)
      t->Enabled = true;
    else if (t->DisableOnLoad)
      t->Enabled = false;
  }
}

// --- Directions ---

int PrefData::FindDirection(char letter) const {
  char wanted = UpperChar(letter);
  for (int i = 0; i < Directions.Count(); ++i) {
    const std::string& entry = Directions.Get(i);
    if (!entry.empty() && UpperChar(entry[0]) == wanted) return i;
  }
  return -1;
}

int PrefData::AddDirection(char letter) {
  // An entry is three characters: letter, reverse letter, map code. The two spaces hold the places
  // until SetDirection stores the full entry.
  Directions.Add(std::string{letter, ' ', ' '});
  int pos = Directions.Count() - 1;
  DirCommands.Store(pos, std::string());
  Modified = true;
  return pos;
}

void PrefData::DeleteDirection(int pos) {
  if (pos < 0 || pos >= Directions.Count()) return;
  if (pos < InheritedDirections) --InheritedDirections;
  Directions.Delete(pos);
  DirCommands.Delete(pos);
  Modified = true;
}

int PrefData::SetDirection(char letter, char reverse, std::string commands, int mapDirection,
                           int edited) {
  // The map code is kept as one character, so its low eight bits survive. GetDirection reads it
  // back as unsigned, so 200 returns as 200 and not as a negative number.
  char mapCode = static_cast<char>(mapDirection);
  int found = FindDirection(letter);
  bool differs = false;
  if (found >= 0) {
    const std::string& entry = Directions.Get(found);
    differs = CharAt(entry, 0) != letter || CharAt(entry, 1) != reverse ||
              CharAt(entry, 2) != mapCode || DirCommands.Get(found) != commands;
  }
  int pos = AddOrReplace(
      found, InheritedDirections, differs, edited, Directions.Count(),
      [this](int p) { DeleteDirection(p); }, [&] { return AddDirection(letter); });
  DirCommands.Store(pos, std::move(commands));
  Directions.Store(pos, std::string{letter, reverse, mapCode});
  return pos;
}

DirectionInfo PrefData::GetDirection(int pos) const {
  DirectionInfo info;
  if (pos < 0 || pos >= Directions.Count()) return info;
  const std::string& entry = Directions.Get(pos);
  info.letter = CharAt(entry, 0);
  info.reverse = CharAt(entry, 1);
  // A shorter entry has no map code, and mapDirection keeps its default.
  if (entry.size() > 2) info.mapDirection = static_cast<unsigned char>(entry[2]);
  info.commands = DirCommands.Get(pos);
  return info;
}

// --- Speed menu ---

int PrefData::FindMenuItem(std::string_view caption) const {
  for (int i = 0; i < MenuCaptions.Count(); ++i)
    if (SameText(MenuCaptions.Get(i), caption)) return i;
  return -1;
}

int PrefData::AddMenuItem(std::string caption) {
  MenuCaptions.Add(std::move(caption));
  int pos = MenuCaptions.Count() - 1;
  MenuCommands.Store(pos, std::string());
  Modified = true;
  return pos;
}

void PrefData::DeleteMenuItem(int pos) {
  if (pos < 0 || pos >= MenuCaptions.Count()) return;
  MenuCaptions.Delete(pos);
  MenuCommands.Delete(pos);
  Modified = true;
}

int PrefData::SetMenuItem(std::string caption, std::string commands) {
  int pos = FindMenuItem(caption);
  // Passes a copy, because the caption is stored again below; that second store lets a new
  // spelling replace the old one on an existing item.
  if (pos < 0) pos = AddMenuItem(caption);
  MenuCaptions.Store(pos, std::move(caption));
  MenuCommands.Store(pos, std::move(commands));
  return pos;
}

// --- Sounds ---

Found<SoundRec> PrefData::FindSound(std::string_view name) const {
  int pos = 0;
  for (SoundRec* s : Sounds) {
    if (s && SameText(s->Name, name)) return {pos, s};
    ++pos;
  }
  return {};
}

int PrefData::AddSound(std::string name) {
  auto sound = std::make_unique<SoundRec>();
  sound->Name = std::move(name);
  Sounds.Add(std::move(sound));
  Modified = true;
  return Sounds.Count() - 1;
}

Found<SoundRec> PrefData::SetSound(std::string name, std::string file, std::string cls,
                                   bool enabled) {
  // Sounds have no inherited part here, so a known name is overwritten in place.
  int pos = FindSound(name).pos;
  if (pos < 0) pos = AddSound(name);
  SoundRec* s = Sounds.Get(pos);
  s->Name = std::move(name);
  s->FileName = std::move(file);
  s->Class = std::move(cls);
  s->Enabled = enabled;
  return {pos, s};
}

void PrefData::DeleteSound(int pos) {
  if (pos < 0 || pos >= Sounds.Count()) return;
  Sounds.Delete(pos);
  Modified = true;
}

void PrefData::EnableSoundClass(std::string_view cls, bool on) {
  for (SoundRec* s : Sounds)
    if (s && SameClass(s->Class, cls)) s->Enabled = on;
}

// --- Tab words ---

int PrefData::AddTabWord(std::string word) {
  TabWords.Add(std::move(word));
  Modified = true;
  return TabWords.Count() - 1;
}

// Steps through the words that start with prefix, one per call. With "north", "nod" and "sit", the
// prefix "no" gives "north" on a restart, then "nod", then "north" again. The call clears restart,
// so the next one continues from TabCycle.
std::string PrefData::NextTabWord(std::string_view prefix, bool& restart) {
  std::string wanted = UpperAscii(prefix);
  auto matches = [&](int i) {
    const std::string& word = TabWords.Get(i);
    return !wanted.empty() && word.size() >= wanted.size() &&
           SameText(std::string_view(word).substr(0, wanted.size()), wanted);
  };
  bool fromStart = restart;
  restart = false;
  int start = fromStart ? 0 : TabCycle + 1;
  int hit = -1;
  for (int i = std::max(start, 0); i < TabWords.Count() && hit < 0; ++i)
    if (matches(i)) hit = i;
  // Wraps around to the beginning. The scan includes the previous hit, so a sole match is returned
  // again on each call.
  if (hit < 0 && !fromStart)
    for (int i = 0; i < TabWords.Count() && hit < 0; ++i)
      if (matches(i)) hit = i;
  if (hit < 0) {
    // Without a match the typed prefix comes back unchanged, as it does for an empty prefix.
    TabCycle = 0;
    return std::string(prefix);
  }
  TabCycle = static_cast<std::int16_t>(hit);
  return TabWords.Get(hit);
}

}  // namespace tessel
