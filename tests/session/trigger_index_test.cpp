// The trigger index decides only which triggers a line meets: with it and
// without it, the same triggers fire in the same order with the same
// captures. Seeded random trigger sets and lines run through two sessions,
// one with the index and one trying every trigger on every line.

#include "core/trigger_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_search.h"
#include "session/commands/dispatch.h"
#include "session/language/com_defs.h"
#include "session/trigger_loop.h"
#include "tests/doubles/session_harness.h"

namespace tessel {
namespace {

std::filesystem::path Definitions() {
  return std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT";
}

TEST(LiteralIndex, FindsEveryLiteralThatOccursWhateverItsCase) {
  struct Case {
    std::string literal;
    std::string text;
    bool found;
  };
  // The two QUEST ITEM 17 rows differ only in the last digit of the text, so they pass only if the
  // index looks at the literal's final 7. The first three rows cover literals of one and two
  // characters.
  const std::vector<Case> cases = {
      {"x", "x", true},
      {"X", "a x b", true},
      {"AB", "xxab", true},
      {"ABC", "abc", true},
      {"TELLS YOU", "Bob tells you hi", true},
      {"TELLS YOU", "Bob tells them", false},
      {"Zorak hits", "zORAK HITS you", true},  // keys fold case: more, never fewer
      {"QUEST ITEM 17", "the quest item 17 appears", true},
      {"QUEST ITEM 17", "the quest item 18 appears", false},
      {"\x1b[31m", "red \x1b[31mtext", true},
      {"\xc9T\xc9", "l'\xe9t\xe9", true},  // Windows-1252 letters fold too
      {"END", "the very end", true},
  };
  for (const Case& c : cases) {
    LiteralIndex index;
    index.Add(7, c.literal);
    // The lower id goes in second, so ids need not be added in ascending order.
    index.Add(3, "SOMETHING ELSE ENTIRELY");
    index.Finish();
    std::vector<std::uint32_t> ids;
    index.Find(c.text, ids);
    const bool found = std::find(ids.begin(), ids.end(), 7u) != ids.end();
    EXPECT_EQ(found, c.found) << c.literal << " in " << c.text;
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  }
}

TEST(LiteralIndex, ReportsEachIdOnceInOrderAmongManyLiterals) {
  LiteralIndex index;
  // These 3000 literals share their words and differ in the number alone, so a key taken from the
  // shared words would bring back every one of them.
  for (std::uint32_t id = 0; id < 3000; ++id) {
    index.Add(id, "ITEM NUMBER " + std::to_string(id) + " APPEARS");
  }
  index.Add(5000, "M");
  index.Add(4000, "ITEM");
  index.Finish();
  std::vector<std::uint32_t> ids;
  index.Find("item number 1234 appears, item number 1234 appears", ids);
  // Each literal's key is its rarest piece, which holds digits here.
  EXPECT_NE(std::find(ids.begin(), ids.end(), 1234u), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), 4000u), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), 5000u), ids.end());
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // Equal ids are neighbours in a sorted list, so finding no equal pair side by side rules out
  // duplicates altogether, even though the text holds literal 1234 twice.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  // Some extra ids are allowed, since a key is just a piece of its literal and another number may
  // hold the same digits.
  EXPECT_LT(ids.size(), 40u) << "the keys should tell the literals apart";
}

// The pieces trigger patterns and lines are made of.
const std::vector<std::string> kWords = {
    "You", "the",   "orc",   "Bob",    "tells", "says", "hits", "gold",   "x",      "a",   "HP",
    "123", "north", "Troll", "misses", "you",   "are",  "dead", "R.I.P.", "*star*", "it's"};

// Every draw comes from one engine, so the same seed and the same order of calls give the same
// triggers and lines. Adding or dropping a single draw shifts everything drawn after it.
class Random {
 public:
  explicit Random(unsigned seed) : rng_(seed) {}
  // Both ends are included, which is why Word stops at size() - 1 and Chance(15) holds for 1 to 15
  // out of 1 to 100.
  int Num(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Num(1, 100) <= percent; }
  const std::string& Word() { return kWords[static_cast<std::size_t>(Num(0, kWords.size() - 1))]; }
  std::string Cased(std::string s) {
    for (char& c : s) {
      // Chance stands first in both conditions, so each character costs two draws whatever it is.
      // A letter raised here can be lowered again by the next line.
      if (Chance(15) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (Chance(15) && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return s;
  }

 private:
  std::mt19937 rng_;
};

std::string MakeLine(Random& r) {
  if (r.Chance(4)) return "";
  std::string line;
  for (int i = r.Num(1, 9); i > 0; --i) {
    if (!line.empty()) line += r.Chance(10) ? "  " : " ";
    line += r.Cased(r.Word());
  }
  if (r.Chance(20)) line += " [" + std::to_string(r.Num(0, 999)) + "]";
  return line;
}

// A pattern element in place of a word, or the word itself.
std::string PatternWord(Random& r) {
  // Nine of the fourteen values give a pattern element; the other five fall to the default, a
  // plain word.
  switch (r.Num(0, 13)) {
    case 0:
      return "*";
    case 1:
      return "%" + std::to_string(r.Num(0, 3));
    case 2:
      return "%d";
    case 3:
      return "%w";
    case 4:
      return "?";
    case 5:
      return "[a-m]";
    case 6:
      return "{orc|troll|bob}";
    case 7:
      return "(" + r.Word() + ")";
    case 8:
      return "~*";
    default:
      return r.Cased(r.Word());
  }
}

std::string MakePattern(Random& r) {
  std::string p;
  if (r.Chance(15)) p += "^";
  for (int i = r.Num(1, 4); i > 0; --i) {
    // No space follows a leading ^, so the anchor sits right against the first word.
    if (!p.empty() && p != "^") p += " ";
    p += PatternWord(r);
  }
  if (r.Chance(10)) p += "$" + r.Word();  // spans two lines
  if (r.Chance(15)) p += "$";
  return p;
}

// What a trigger's command does besides sending what it captured: nothing
// mostly, sometimes changing a variable other patterns use or the trigger
// list itself (through the test's handler of the show-message command).
std::string MakeCommand(Random& r, int number) {
  // The number and the captures go out with each firing, so comparing what two sessions sent
  // compares which triggers fired, in what order and with what captures.
  std::string send = "F" + std::to_string(number) + " /%0/%1/%2/%3/";
  switch (r.Num(0, 19)) {
    case 0:
      return send + ";#variable who " + r.Word();
    case 1:
      return send + ";#say off c" + std::to_string(r.Num(0, 3));
    case 2:
      return send + ";#say on c" + std::to_string(r.Num(0, 3));
    case 3:
      return send + ";#say edit " + std::to_string(r.Num(0, 40)) + " " + r.Word();
    case 4:
      return send + ";#say delete " + std::to_string(r.Num(0, 40));
    default:
      return send;
  }
}

void AddRandomTrigger(PrefData& prefs, Random& r, int number) {
  std::string pattern = MakePattern(r);
  // These replacements run in turn and a later one wins over an earlier one.
  if (r.Chance(4)) pattern = "$";
  if (r.Chance(4)) pattern = "@who " + r.Word();
  if (r.Chance(4)) pattern = r.Chance(50) ? "@who" : "%1 @who";
  TriggerRec* t =
      prefs.SetTrigger(pattern, MakeCommand(r, number), "c" + std::to_string(r.Num(0, 3))).item;
  if (!t) return;
  t->CaseSensitive = r.Chance(20);
  t->Verbatim = r.Chance(8);
  t->Enabled = !r.Chance(10);
  t->OnPrompt = r.Chance(20);
  t->OnNewline = !r.Chance(8);
  t->IsColor = r.Chance(4);
  if (r.Chance(4)) {
    // An expression can hold whatever the line says, so no literal may rule it out: 1 is true on
    // every line, and @who = Bob follows the variable.
    t->IsExpression = true;
    t->Pattern = r.Chance(50) ? "1" : "@who = Bob";
  }
  // The fields above were written straight into the record after SetTrigger, so the list has to be
  // told that it changed.
  prefs.TriggersChanged();
}

// The test's show-message command edits the trigger list as the words say.
void EditTriggers(TMUDForm& session, const std::string& text) {
  PrefData& p = session.Prefs();
  std::istringstream in(text);
  std::string what;
  in >> what;
  if (what == "off" || what == "on") {
    std::string cls;
    in >> cls;
    p.EnableTriggerClass(cls, what == "on");
  } else if (what == "edit") {
    int pos = 0;
    std::string word;
    in >> pos >> word;
    if (TriggerRec* t = p.TriggerAt(pos); t && !t->IsExpression) {
      t->Pattern = word + " *";
      // The cache and the expanded text were made from the old pattern and must go with it, or the
      // trigger could still be matched by them.
      t->Cache.Invalidate();
      t->Expanded.clear();
      p.TriggersChanged();
    }
  } else if (what == "delete") {
    int pos = 0;
    in >> pos;
    p.DeleteTrigger(pos);
  }
}

class TriggerIndexTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set hands back the handler it replaces, which TearDown puts back. The command table belongs
    // to the program, so both sessions of a test run the same edits.
    previous_ =
        ProgramCommands().Set("say", [](CommandContext& c) { EditTriggers(c.session, c.Tail(1)); });
  }
  void TearDown() override {
    ProgramCommands().Set("say", previous_);
    ProgramComDefs() = {};
  }

 private:
  CommandHandler previous_;
};

TEST_F(TriggerIndexTest, IndexedAndPlainLoopsFireTheSameTriggersWithTheSameCaptures) {
  int indexedSeen = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SessionHarness plain(Definitions());
    SessionHarness indexed(Definitions());
    // This is the one setting in which the two sessions differ.
    plain.session().Triggers().UseIndex = false;
    SessionHarness* both[] = {&plain, &indexed};
    // Gives 28 triggers for seed 1 and 116 for seed 12.
    const int triggers = 20 + static_cast<int>(seed) * 8;
    for (SessionHarness* h : both) {
      // Each session gets a generator of its own from the same seed; sharing one would give the
      // second session different triggers.
      Random r(seed);
      for (int i = 0; i < triggers; ++i) AddRandomTrigger(h->session().Prefs(), r, i);
      h->run("#variable who Bob");
    }
    Random lines(seed * 7919);
    for (int n = 0; n < 300; ++n) {
      const std::string line = MakeLine(lines);
      const bool prompt = lines.Chance(10);
      // Now and then the list changes between lines: a trigger added, one
      // switched off, a class switched on again.
      const int change = lines.Num(0, 29);
      // Line, prompt, change and position are drawn once, before the loop over both sessions, so
      // both meet the same events. The position can be one past the triggers first added, so
      // TriggerAt's result is tested before use.
      const int pos = lines.Num(0, triggers);
      for (SessionHarness* h : both) {
        PrefData& p = h->session().Prefs();
        if (change == 0) {
          Random r(seed * 31 + static_cast<unsigned>(n));
          // Numbers from 1000 up keep the F numbers of late triggers apart from those of the first
          // set.
          AddRandomTrigger(p, r, 1000 + n);
        } else if (change == 1) {
          if (TriggerRec* t = p.TriggerAt(pos)) {
            t->Enabled = !t->Enabled;
            p.TriggersChanged();
          }
        } else if (change == 2) {
          p.EnableTriggerClass("c" + std::to_string(pos % 4), true);
        } else if (change == 4) {
          h->run("#variable who " + kWords[static_cast<std::size_t>(pos) % kWords.size()]);
        } else if (change == 3) {
          if (TriggerRec* t = p.TriggerAt(pos)) {
            t->CaseSensitive = !t->CaseSensitive;
            p.TriggersChanged();
          }
        }
        // Without a line end the text stays a prompt, and the next text fed continues it, so
        // prompts that grow are compared too.
        h->feed(prompt ? line : line + "\n");
      }
      // Compares all that was sent so far and stops at the first difference, since later lines
      // would only repeat it.
      ASSERT_EQ(indexed.sent(), plain.sent()) << "seed " << seed << ", line " << n << ": " << line;
    }
    const TriggerIndex& index = indexed.session().Triggers().Index();
    indexedSeen += index.IndexedCount();
    // Two sessions that send nothing would agree as well, so each seed must show that enough
    // triggers fired.
    EXPECT_GT(plain.sent().size(), 20u) << "seed " << seed << ": too few triggers fired to compare";
  }
  // The index decided something: most triggers have a literal.
  EXPECT_GT(indexedSeen, 100);
}

}  // namespace
}  // namespace tessel
