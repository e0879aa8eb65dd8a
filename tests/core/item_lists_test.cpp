/*
 * Checks the add, set, find, rename and delete operations of PrefData's lists, and the one-line
 * texts made from them. One case table runs through four adapters, so aliases, macros, triggers
 * and directions are held to the same rule. The alias name index is compared with its list after
 * each step of random changes, and the remaining tests call the operations directly. A list's
 * inherited count covers its leading entries, so operations that remove or move entries must keep
 * it in step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/key_names.h"
#include "core/list_lines.h"
#include "core/pref_data.h"
#include "core/strings.h"

namespace tessel {
namespace {

// --- The add-or-replace rule, through all four Set operations ---

// An entry as the table sees it: a key number, a content number and (aliases
// only) a class.
struct Entry {
  int key;
  int content;
  std::string cls = "";
  friend bool operator==(const Entry&, const Entry&) = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "{" << e.key << "," << e.content << (e.cls.empty() ? "" : "," + e.cls) << "}";
}

// Drives one list through its Set operation with small numbers for keys and
// contents, and reads the list back the same way.
struct Adapter {
  const char* name;
  bool hasClass;
  std::function<int(PrefData&, const Entry&, bool keepClass, int edited)> set;
  std::function<std::vector<Entry>(const PrefData&)> dump;
  std::function<std::int16_t&(PrefData&)> inherited;
};

// Drops the one-letter prefix that the adapters put before each number: "v5" gives 5. std::stoi
// throws if no digits follow.
int Num(const std::string& s) {
  return std::stoi(s.substr(1));
}

std::vector<Adapter> Adapters() {
  return {
      {"SetAlias", true,
       [](PrefData& p, const Entry& e, bool keep, int edited) {
         // Both branches are made an AliasClass so that the conditional has one type. The marker
         // asks SetAlias to leave a stored class as it is.
         AliasClass cls = keep ? AliasClass(KeepClassMarker) : AliasClass(e.cls);
         return p.SetAlias("k" + std::to_string(e.key), "v" + std::to_string(e.content), cls,
                           edited);
       },
       [](const PrefData& p) {
         std::vector<Entry> out;
         for (const AliasRec* a : p.Aliases) out.push_back({Num(a->Name), Num(a->Value), a->Class});
         return out;
       },
       [](PrefData& p) -> std::int16_t& { return p.InheritedAliases; }},
      {"SetMacro", false,
       [](PrefData& p, const Entry& e, bool, int edited) {
         // Key 1 is stored as 113 with Ctrl, code 1024 + 113 = 1137; the dump masks off the
         // modifier byte and subtracts 112 to get 1 again.
         return p.SetMacro(112 + e.key, kModCtrl, "c" + std::to_string(e.content), edited);
       },
       [](const PrefData& p) {
         std::vector<Entry> out;
         for (int i = 0; i < p.MacroKeys.Count(); ++i)
           out.push_back({(p.MacroCode(i) & 0xFF) - 112, Num(p.MacroCommands.Get(i))});
         return out;
       },
       [](PrefData& p) -> std::int16_t& { return p.InheritedMacros; }},
      {"SetTrigger", false,
       [](PrefData& p, const Entry& e, bool, int edited) {
         return p
             .SetTrigger("p" + std::to_string(e.key), "c" + std::to_string(e.content), "", edited)
             .pos;
       },
       [](const PrefData& p) {
         std::vector<Entry> out;
         for (const TriggerRec* t : p.Triggers) out.push_back({Num(t->Pattern), Num(t->Command)});
         return out;
       },
       [](PrefData& p) -> std::int16_t& { return p.InheritedTriggers; }},
      {"SetDirection", false,
       [](PrefData& p, const Entry& e, bool, int edited) {
         return p.SetDirection(static_cast<char>('a' + e.key), 'z', "c" + std::to_string(e.content),
                               10, edited);
       },
       [](const PrefData& p) {
         std::vector<Entry> out;
         for (int i = 0; i < p.Directions.Count(); ++i) {
           DirectionInfo d = p.GetDirection(i);
           out.push_back({d.letter - 'a', Num(d.commands)});
         }
         return out;
       },
       [](PrefData& p) -> std::int16_t& { return p.InheritedDirections; }},
  };
}

// A match that is the list's own is updated in place, and an inherited match with equal content is
// left alone; both leave the edited entry untouched. Otherwise a changed inherited match and the
// edited entry are removed, and the new entry goes to the end as the list's own. With keys 0 to 4,
// the first four inherited, editing position 1 into key 3 removes both 1 and 3, lowers the count
// from 4 to 2 and returns position 3.
TEST(AddOrReplace, OneRuleForAliasesMacrosTriggersAndDirections) {
  struct Case {
    const char* what;
    std::vector<Entry> before;
    // Entries before this position are inherited: with 2, positions 0 and 1.
    int inherited;
    Entry set;
    // Position of the entry being edited, or -1 for none.
    int edited;
    bool keepClass;
    std::vector<Entry> after;
    int inheritedAfter;
    int pos;
    bool aliasOnly = false;
  } cases[] = {
      {"inherited, unchanged", {{1, 1}, {2, 2}}, 2, {1, 1}, -1, false, {{1, 1}, {2, 2}}, 2, 0},
      {"inherited, changed", {{1, 1}, {2, 2}}, 2, {1, 5}, -1, false, {{2, 2}, {1, 5}}, 1, 1},
      {"inherited, unchanged, edited position left alone",
       {{1, 1}, {2, 2}},
       2,
       {1, 1},
       1,
       false,
       {{1, 1}, {2, 2}},
       2,
       0},
      {"own, changed", {{1, 1}, {2, 2}}, 1, {2, 5}, -1, false, {{1, 1}, {2, 5}}, 1, 1},
      {"own, changed, edited position left alone",
       {{1, 1}, {2, 2}, {3, 3}},
       0,
       {3, 5},
       0,
       false,
       {{1, 1}, {2, 2}, {3, 5}},
       0,
       2},
      {"not found", {{1, 1}, {2, 2}}, 1, {3, 3}, -1, false, {{1, 1}, {2, 2}, {3, 3}}, 1, 2},
      {"not found, edited own entry replaced",
       {{1, 1}, {2, 2}},
       0,
       {3, 3},
       0,
       false,
       {{2, 2}, {3, 3}},
       0,
       1},
      {"not found, edited inherited entry replaced",
       {{1, 1}, {2, 2}},
       2,
       {3, 3},
       0,
       false,
       {{2, 2}, {3, 3}},
       1,
       1},
      {"inherited 1 edited into the key of inherited 3",
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}},
       4,
       {3, 9},
       1,
       false,
       {{0, 0}, {2, 2}, {4, 4}, {3, 9}},
       2,
       3},
      {"inherited 3 edited into the key of inherited 1",
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}},
       4,
       {1, 9},
       3,
       false,
       {{0, 0}, {2, 2}, {4, 4}, {1, 9}},
       2,
       3},
      {"inherited entry edited under its own key",
       {{0, 0}, {1, 1}, {2, 2}},
       3,
       {1, 9},
       1,
       false,
       {{0, 0}, {2, 2}, {1, 9}},
       2,
       2},
      {"keep-class marker on a changed inherited entry",
       {{1, 1, "vars"}, {2, 2}},
       2,
       {1, 5},
       -1,
       true,
       {{2, 2}, {1, 5, "vars"}},
       1,
       1,
       true},
      {"keep-class marker on an unchanged inherited entry",
       {{1, 1, "vars"}, {2, 2}},
       2,
       {1, 1},
       -1,
       true,
       {{1, 1, "vars"}, {2, 2}},
       2,
       0,
       true},
      {"no class given to an inherited entry that has one",
       {{1, 1, "vars"}, {2, 2}},
       2,
       {1, 1, ""},
       -1,
       false,
       {{2, 2}, {1, 1}},
       1,
       1,
       true},
      {"keep-class marker on a new entry",
       {{1, 1}},
       0,
       {2, 2},
       -1,
       true,
       {{1, 1}, {2, 2}},
       0,
       1,
       true},
  };
  for (const Adapter& a : Adapters()) {
    for (const Case& c : cases) {
      if (c.aliasOnly && !a.hasClass) continue;
      SCOPED_TRACE(std::string(a.name) + ": " + c.what);
      PrefData p(nullptr, nullptr);
      for (const Entry& e : c.before) a.set(p, e, false, -1);
      ASSERT_EQ(a.dump(p), c.before);
      a.inherited(p) = static_cast<std::int16_t>(c.inherited);
      EXPECT_EQ(a.set(p, c.set, c.keepClass, c.edited), c.pos);
      EXPECT_EQ(a.dump(p), c.after);
      EXPECT_EQ(a.inherited(p), c.inheritedAfter);
    }
  }
}

// --- The alias name index ---

// Every index entry points at an entry of that name, and every named entry
// can be found under its name.
::testing::AssertionResult IndexConsistent(const PrefData& p) {
  // Index keys are upper-case names. A position left over from a moved or deleted entry shows up
  // here as a missing entry or as one with a different name.
  for (const auto& [key, pos] : p.AliasIndex) {
    const AliasRec* a = p.Aliases.Get(pos);
    if (!a) return ::testing::AssertionFailure() << key << " -> " << pos << ": no entry";
    if (UpperAscii(a->Name) != key)
      return ::testing::AssertionFailure() << key << " -> " << pos << " holds " << a->Name;
  }
  for (int i = 0; i < p.Aliases.Count(); ++i) {
    const AliasRec* a = p.Aliases.Get(i);
    if (a->Name.empty()) continue;
    auto f = p.FindAlias(a->Name);
    // Compares names and not positions, because several entries may share a name while the index
    // leads to just one of them.
    if (!f.item || !SameText(f.item->Name, a->Name))
      return ::testing::AssertionFailure() << a->Name << " at " << i << " is not found";
  }
  return ::testing::AssertionSuccess();
}

TEST(AliasIndex, StaysConsistentThroughARandomSequenceOfChanges) {
  // "go", "GO" and "Go" share one upper-case key, so the steps keep making and breaking up
  // duplicates.
  const std::vector<std::string> names = {"go",     "GO",     "Go",  ".home", "/home", "_home",
                                          ".NORTH", "/north", "@hp", "x",     "kill",  "%tmp"};
  const char moveChars[] = {'.', '/', '_'};
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 rng(seed);
    // n must be above zero, as a remainder by zero is undefined; the calls that depend on count
    // check it first.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    PrefData p(nullptr, nullptr);
    for (int step = 0; step < 1500; ++step) {
      int count = p.Aliases.Count();
      // Values 0 and 1 both add, against a single value for delete. On an empty list, 2 and 3 fall
      // through to the last branch, which then sets the inherited count to 0.
      int op = pick(7);
      std::string name = names[pick(static_cast<int>(names.size()))];
      std::string what;
      if (op <= 1) {
        what = "add " + name;
        p.AddAlias(name);
      } else if (op == 2 && count > 0) {
        int pos = pick(count);
        what = "delete " + std::to_string(pos);
        p.DeleteAlias(pos);
      } else if (op == 3 && count > 0) {
        int pos = pick(count);
        what = "rename " + std::to_string(pos) + " " + name;
        p.RenameAlias(pos, name);
      } else if (op == 4) {
        int edited = count > 0 && pick(2) ? pick(count) : -1;
        what = "set " + name + " edited " + std::to_string(edited);
        p.SetAlias(name, "v" + std::to_string(pick(3)),
                   pick(3) ? AliasClass(KeepClassMarker) : AliasClass("c"), edited);
      } else if (op == 5) {
        char c = moveChars[pick(3)];
        what = std::string("move char ") + c;
        p.SetMoveChar(c);
      } else {
        p.InheritedAliases = static_cast<std::int16_t>(count > 0 ? pick(count + 1) : 0);
        what = "inherit " + std::to_string(p.InheritedAliases);
      }
      // Checked after each step, so the message names the very change that broke the index.
      ASSERT_TRUE(IndexConsistent(p)) << "seed " << seed << " step " << step << ": " << what;
    }
  }
}

TEST(AliasIndex, LookupIgnoresCaseAndKeepsTheStoredName) {
  PrefData p(nullptr, nullptr);
  p.SetAlias("go", "north", "");
  int pos = p.SetAlias("GO", "south", "");
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(p.Aliases.Count(), 1);
  EXPECT_EQ(p.AliasAt(0)->Name, "go");
  EXPECT_EQ(p.AliasValue("Go"), "south");
  EXPECT_EQ(p.AliasValue("nothing"), "");
  // An empty name is refused with -2, a different value from the -1 that a failed lookup gives.
  EXPECT_EQ(p.SetAlias("", "x", ""), -2);
  EXPECT_EQ(p.Aliases.Count(), 1);
}

// AddAlias appends without looking for an entry of the same name, which gives go, look, go with
// the index on position 0. When the indexed entry is deleted or renamed, the copy must take its
// place: deleting position 0 moves the copy from 2 to 1, where it is then found.
TEST(AliasIndex, AnEditorsCopySurvivesRenameAndDeleteOfEitherEntry) {
  struct Case {
    const char* what;
    std::function<void(PrefData&)> change;
    int foundAt;  // where "go" is found afterwards
  } cases[] = {
      {"rename the copy", [](PrefData& p) { p.RenameAlias(2, "went"); }, 0},
      {"delete the copy", [](PrefData& p) { p.DeleteAlias(2); }, 0},
      {"rename the original", [](PrefData& p) { p.RenameAlias(0, "went"); }, 2},
      {"delete the original", [](PrefData& p) { p.DeleteAlias(0); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrefData p(nullptr, nullptr);
    p.SetAlias("go", "north", "");
    p.SetAlias("look", "l", "");
    p.AddAlias("go");  // the copy stays unindexed
    ASSERT_EQ(p.FindAlias("go").pos, 0);
    c.change(p);
    EXPECT_EQ(p.FindAlias("go").pos, c.foundAt);
    EXPECT_TRUE(IndexConsistent(p));
  }
}

TEST(AliasIndex, DeletingMovesLaterEntriesDown) {
  PrefData p(nullptr, nullptr);
  for (const char* n : {"a", "b", "c", "d", "e"}) p.SetAlias(n, n, "");
  // Covers a to d. Deleting c at position 2 moves d and e down and lowers the count to 3, which
  // still covers a, b and d.
  p.InheritedAliases = 4;
  p.DeleteAlias(2);
  EXPECT_EQ(p.FindAlias("d").pos, 2);
  EXPECT_EQ(p.FindAlias("e").pos, 3);
  EXPECT_EQ(p.FindAlias("c").pos, -1);
  EXPECT_EQ(p.InheritedAliases, 3);
  p.DeleteAlias(3);  // not inherited: the count stays
  EXPECT_EQ(p.InheritedAliases, 3);
}

// The flag must stay clear as well as be set: renaming, writing a value that is already there and
// adding "%tmp" or an empty name all leave it false.
TEST(AliasModified, AddsAndUpdatesMarkTheSettingsChanged) {
  struct Case {
    const char* what;
    std::function<void(PrefData&)> change;
    bool modified;
  } cases[] = {
      {"add", [](PrefData& p) { p.AddAlias("x"); }, true},
      {"add a parameter name", [](PrefData& p) { p.AddAlias("%tmp"); }, false},
      {"add an empty name", [](PrefData& p) { p.AddAlias(""); }, false},
      {"update own value", [](PrefData& p) { p.SetAlias("own", "2", ""); }, true},
      {"empty own value again", [](PrefData& p) { p.SetAlias("blank", "", ""); }, false},
      {"rename", [](PrefData& p) { p.RenameAlias(1, "mine"); }, false},
      {"inherited, unchanged", [](PrefData& p) { p.SetAlias("base", "1", ""); }, false},
      {"delete", [](PrefData& p) { p.DeleteAlias(1); }, true},
  };
  for (const auto& c : cases) {
    PrefData p(nullptr, nullptr);
    p.SetAlias("base", "1", "");
    p.SetAlias("own", "1", "");
    p.SetAlias("blank", "", "");
    p.InheritedAliases = 1;
    p.Modified = false;
    c.change(p);
    EXPECT_EQ(p.Modified, c.modified) << c.what;
  }
}

TEST(AliasClassMarker, IsATagNotAText) {
  PrefData p(nullptr, nullptr);
  p.SetAlias("@hp", "10", "100");
  // The marker keeps class "100" while the value changes. Empty text, used at the end of this
  // test, is a real class value and clears the class.
  p.SetAlias("@hp", "20", KeepClassMarker);
  EXPECT_EQ(p.FindAlias("@hp").item->Class, "100");
  // A class that happens to read "nodef" is just a class.
  p.SetAlias("@hp", "30", "nodef");
  EXPECT_EQ(p.FindAlias("@hp").item->Class, "nodef");
  p.SetAlias("@hp", "30", "");
  EXPECT_EQ(p.FindAlias("@hp").item->Class, "");
}

// --- Macros ---

TEST(Macros, CodesAreFoundAsNumbersAndRefusalsStoreNothing) {
  PrefData p(nullptr, nullptr);
  // A refused key gives its reason code in place of a position, from finding as well as from
  // setting and adding.
  EXPECT_EQ(p.SetMacro('A', 0, "x"), kKeyRefusedPlain);
  EXPECT_EQ(p.SetMacro(16, kModCtrl, "x"), kKeyRefusedModifier);
  EXPECT_EQ(p.AddMacro('5', 0), kKeyRefusedPlain);
  EXPECT_EQ(p.FindMacro(17, 0), kKeyRefusedModifier);
  EXPECT_EQ(p.MacroKeys.Count(), 0);
  EXPECT_FALSE(p.Modified);

  // An old file's key text with a leading zero is still the same key.
  p.MacroKeys.Add("01136");
  p.MacroCommands.Add("old");
  // Keys are compared as numbers: Ctrl is 4 in the high byte, and 4 * 256 + 112 = 1136, which
  // "01136" also reads as. Comparing texts would miss it.
  EXPECT_EQ(p.FindMacro(112, kModCtrl), 0);
  EXPECT_EQ(p.FindMacro(1136, kModifiersInKeyWord), 0);
  EXPECT_EQ(p.SetMacro(112, kModCtrl, "new"), 0);
  EXPECT_EQ(p.MacroCommands.Get(0), "new");
  EXPECT_EQ(p.FindMacro(113, kModCtrl), -1);

  int pos = p.AddMacro(113, kModAlt);
  EXPECT_EQ(p.MacroKeys.Get(pos), "625");
  EXPECT_EQ(p.MacroCommands.Get(pos), "");
  // Keys and commands are two lists matched by position, so a delete must take one entry from
  // each; the Alt macro then moves from position 1 to 0.
  p.DeleteMacro(0);
  EXPECT_EQ(p.MacroKeys.Count(), 1);
  EXPECT_EQ(p.MacroCommands.Count(), 1);
  EXPECT_EQ(p.FindMacro(113, kModAlt), 0);
}

// --- Triggers ---

TEST(Triggers, SetTriggerRecompilesAChangedPatternAndTracksAutoLogin) {
  PrefData p(nullptr, nullptr);
  auto first = p.SetTrigger("you HIT *", "kill", "combat");
  // Fills the compiled form by hand, so that the checks below can tell whether SetTrigger kept it
  // or threw it away.
  first.item->Cache.Lines = 1;
  first.item->Cache.Literal = "you HIT ";
  first.item->Cache.SkipTable[0] = 8;
  first.item->Expanded = "you HIT *";

  // Same pattern and class: the compiled form stays.
  auto same = p.SetTrigger("you HIT *", "kick", "combat");
  EXPECT_EQ(same.pos, first.pos);
  EXPECT_EQ(same.item->Cache.Lines, 1);
  EXPECT_EQ(same.item->Command, "kick");

  // Found ignoring case, but the pattern's case changed.
  auto recased = p.SetTrigger("You hit *", "kick", "COMBAT");
  EXPECT_EQ(recased.pos, first.pos);
  EXPECT_EQ(recased.item->Pattern, "You hit *");
  EXPECT_EQ(recased.item->Class, "COMBAT");
  // -1 is the line count of a pattern not yet compiled. The literal, skip table and expanded text
  // must be cleared with it, since they belong to the old spelling.
  EXPECT_EQ(recased.item->Cache.Lines, -1);
  EXPECT_TRUE(recased.item->Cache.Literal.empty());
  EXPECT_EQ(recased.item->Cache.SkipTable[0], 0);
  EXPECT_TRUE(recased.item->Expanded.empty());

  auto login = p.SetTrigger("^Name:", "bob", " AutoLogin");
  EXPECT_TRUE(login.item->AutoLogin);
  // Found under the blank-trimmed class.
  auto again = p.SetTrigger("^Name:", "bob", "AUTOLOGIN ", login.pos);
  EXPECT_EQ(again.pos, login.pos);
  EXPECT_TRUE(again.item->AutoLogin);
  // An editor renamed the class in place: the next set clears the flag.
  again.item->Class = "login";
  // The class written directly to the item is what this call matches; the count of 2 below shows
  // that no third trigger was added.
  EXPECT_FALSE(p.SetTrigger("^Name:", "bob", "login").item->AutoLogin);
  EXPECT_EQ(p.Triggers.Count(), 2);
}

TEST(Triggers, ClassSwitchesAndLoadFlags) {
  PrefData p(nullptr, nullptr);
  p.SetTrigger("a", "1", "combat");
  p.SetTrigger("b", "2", " Combat ");
  p.SetTrigger("c", "3", "");
  // A class counts as enabled only when it has triggers and all of them are on.
  EXPECT_TRUE(p.TriggerClassEnabled("combat"));
  EXPECT_FALSE(p.TriggerClassEnabled("nosuch"));
  p.Modified = false;
  // Blanks and case are ignored, so "COMBAT " reaches both triggers. Switching a class does not
  // count as a change to the settings, so Modified stays clear.
  p.EnableTriggerClass("COMBAT ", false);
  EXPECT_FALSE(p.Modified);
  EXPECT_FALSE(p.TriggerAt(0)->Enabled);
  EXPECT_FALSE(p.TriggerAt(1)->Enabled);
  EXPECT_TRUE(p.TriggerAt(2)->Enabled);
  EXPECT_FALSE(p.TriggerClassEnabled("combat"));
  p.TriggerAt(0)->Enabled = true;
  EXPECT_FALSE(p.TriggerClassEnabled("combat"));  // one of the class is still off
  // Here the class comes first and the pattern second, the reverse of their order in SetTrigger.
  EXPECT_EQ(p.FindTrigger("  combat", "B"), 1);

  struct Case {
    // EnableOnLoad wins when both flags are set, and with neither the trigger keeps its state.
    bool enabled, enableOnLoad, disableOnLoad, after;
  } cases[] = {
      {false, true, true, true},
      {true, false, true, false},
      {false, false, false, false},
      {true, false, false, true},
  };
  for (const auto& c : cases) {
    TriggerRec* t = p.TriggerAt(2);
    t->Enabled = c.enabled;
    t->EnableOnLoad = c.enableOnLoad;
    t->DisableOnLoad = c.disableOnLoad;
    p.ApplyOnLoadFlags();
    EXPECT_EQ(t->Enabled, c.after);
  }
}

// --- Directions, speed menu, sounds, tab words ---

TEST(Directions, EntriesHoldLetterReverseAndMapDirection) {
  PrefData p(nullptr, nullptr);
  int pos = p.AddDirection('n');
  // An entry is three characters: the letter, the reverse letter and the map direction. The last
  // two are blanks until they are set.
  EXPECT_EQ(p.Directions.Get(pos), "n  ");
  EXPECT_EQ(p.SetDirection('N', 's', "north|n", 0), pos);
  // The map direction is stored as a raw character, so 0 is a zero byte and the expected string
  // needs its length given. The lookup ignored case, but the new letter replaced the old one.
  EXPECT_EQ(p.Directions.Get(pos), std::string("Ns\0", 3));
  DirectionInfo d = p.GetDirection(pos);
  EXPECT_EQ(d.letter, 'N');
  EXPECT_EQ(d.reverse, 's');
  EXPECT_EQ(d.mapDirection, 0);
  EXPECT_EQ(d.commands, "north|n");
  EXPECT_EQ(p.FindDirection('n'), pos);

  DirectionInfo missing = p.GetDirection(5);
  EXPECT_EQ(missing.letter, 0);
  EXPECT_EQ(missing.reverse, 0);
  // A position past the end gives 10 for the map direction and not 0, because 0 is a value that an
  // entry can hold, as above.
  EXPECT_EQ(missing.mapDirection, 10);
  EXPECT_TRUE(missing.commands.empty());

  p.DeleteDirection(pos);
  EXPECT_EQ(p.Directions.Count() + p.DirCommands.Count(), 0);
}

TEST(SpeedMenuAndSounds, FindIgnoresCaseAndSetReplaces) {
  PrefData p(nullptr, nullptr);
  EXPECT_EQ(p.SetMenuItem("Look", "look"), 0);
  EXPECT_EQ(p.SetMenuItem("LOOK", "l"), 0);
  // Unlike an alias, a menu item takes on the new spelling.
  EXPECT_EQ(p.MenuCaptions.Get(0), "LOOK");
  EXPECT_EQ(p.MenuCommands.Get(0), "l");
  EXPECT_EQ(p.FindMenuItem("look"), 0);
  p.DeleteMenuItem(0);
  EXPECT_EQ(p.MenuCaptions.Count() + p.MenuCommands.Count(), 0);

  auto rain = p.SetSound("Rain", "rain.wav", "weather", true);
  auto again = p.SetSound("rain", "drizzle.wav", "weather ", false);
  EXPECT_EQ(again.pos, rain.pos);
  EXPECT_EQ(again.item->FileName, "drizzle.wav");
  EXPECT_FALSE(again.item->Enabled);
  p.SetSound("thunder", "t.wav", "Weather", false);
  p.EnableSoundClass(" weather", true);
  for (const SoundRec* s : p.Sounds) EXPECT_TRUE(s->Enabled) << s->Name;
  EXPECT_EQ(p.FindSound("THUNDER").pos, 1);
  p.DeleteSound(0);
  EXPECT_EQ(p.FindSound("thunder").pos, 0);
}

TEST(TabWords, NextTabWordCyclesThroughTheMatches) {
  PrefData p(nullptr, nullptr);
  for (const char* w : {"kick", "kill", "look"}) p.AddTabWord(w);
  bool restart = true;
  // restart is an in-out flag: true makes the search begin at the first match, and the call clears
  // it so that the next one moves on.
  EXPECT_EQ(p.NextTabWord("ki", restart), "kick");
  EXPECT_FALSE(restart);
  EXPECT_EQ(p.NextTabWord("KI", restart), "kill");
  EXPECT_EQ(p.TabCycle, 1);
  EXPECT_EQ(p.NextTabWord("ki", restart), "kick");  // wrapped round once
  restart = true;
  EXPECT_EQ(p.NextTabWord("l", restart), "look");
  EXPECT_EQ(p.NextTabWord("l", restart), "look");

  EXPECT_EQ(p.NextTabWord("zz", restart), "zz");
  EXPECT_EQ(p.TabCycle, 0);
  restart = true;
  EXPECT_EQ(p.NextTabWord("", restart), "");
  EXPECT_FALSE(restart);
}

// --- One-line texts ---

TEST(ListLines, MacroAliasAndTriggerLines) {
  PrefData p(nullptr, nullptr);
  p.SetMacro(112, kModCtrl, "cast heal");
  p.SetAlias("go", "north", "");
  p.SetAlias(std::string(30, 'n'), std::string(300, 'v'), "");
  p.SetTrigger("You hit *", "kill", "combat");
  p.SetTrigger("^Name:", "bob", "");
  p.TriggerAt(1)->Enabled = false;

  EXPECT_EQ(MacroLine(0, p), "CTRL-F1             cast heal");
  EXPECT_EQ(AliasLine(0, p), "go                  north");
  // The 30 + 300 characters are cut to 255. The name overruns its 20-character column without
  // being cut, and no blank then separates it from the value.
  EXPECT_EQ(AliasLine(1, p).size(), 255u);
  EXPECT_EQ(AliasLine(1, p).substr(0, 31), std::string(30, 'n') + "v");
  // A plus sign marks an enabled trigger and a blank a disabled one; the class and its colon are
  // left out when the class is empty.
  EXPECT_EQ(TriggerLine(0, p), "+ combat: You hit * -> kill");
  EXPECT_EQ(TriggerLine(1, p), "  ^Name: -> bob");
  EXPECT_EQ(TriggerLine(7, p), "");
}

}  // namespace
}  // namespace tessel
