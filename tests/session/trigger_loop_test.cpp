#include "session/trigger_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/sys_vars.h"
#include "session/commands/dispatch.h"
#include "session/language/com_defs.h"
#include "session/language/escapes.h"
#include "session/session_log.h"
#include "tests/doubles/session_harness.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

std::filesystem::path Definitions() {
  return std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT";
}

// A session with the program's definitions, where the show-message command
// ("#say") runs a function of the test instead.
class TriggerLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = ProgramCommands().Set("say", [this](CommandContext& c) {
      said.push_back(c.Tail(1));
      if (onSay) onSay(c.session, c.Tail(1));
    });
  }
  void TearDown() override {
    ProgramCommands().Set("say", previous_);
    ProgramComDefs() = {};
  }

  TriggerRec& AddTrigger(const std::string& pattern, const std::string& command,
                         const std::string& cls = "") {
    return *h.session().Prefs().SetTrigger(pattern, command, cls).item;
  }
  PrefData& prefs() { return h.session().Prefs(); }
  TriggerLoop& loop() { return h.session().Triggers(); }

  SessionHarness h{Definitions()};
  std::vector<std::string> said;
  std::function<void(TMUDForm&, const std::string&)> onSay;

 private:
  CommandHandler previous_;
};

TEST_F(TriggerLoopTest, WhichTriggersFireAndWhatTheyCapture) {
  struct Case {
    std::string pattern;
    std::string line;
    bool fires;
    std::string param1;
    std::function<void(TriggerRec&)> setup = nullptr;
  };
  auto verbatim = [](TriggerRec& t) { t.Verbatim = true; };
  const std::vector<Case> cases = {
      {"$", "", true, ""},
      {"$", "text", false, ""},
      {"*", "", false, ""},
      {"%1 tells you %2", "Bob tells you hi", true, "Bob"},
      {"tells", "Bob TELLS you", true, ""},
      {"tells", "Bob TELLS you", false, "", [](TriggerRec& t) { t.CaseSensitive = true; }},
      {"^You die$", "You die", true, "", verbatim},
      {"^You die$", "you die", false, "", verbatim},
      {"^You die$", "You die now", false, "", verbatim},
      // Wildcards mean nothing in a verbatim pattern.
      {"a*b", "xa*by", true, "", verbatim},
      {"a*b", "axxb", false, "", verbatim},
      {"1", "any line", true, "", [](TriggerRec& t) { t.IsExpression = true; }},
      {"0", "any line", false, "", [](TriggerRec& t) { t.IsExpression = true; }},
      {"hello", "hello", false, "", [](TriggerRec& t) { t.Enabled = false; }},
      {"hello", "hello", false, "", [](TriggerRec& t) { t.IsAlarm = true; }},
      {"hello", "hello", false, "", [](TriggerRec& t) { t.OnNewline = false; }},
  };
  for (const Case& c : cases) {
    SessionHarness fresh(Definitions());
    TriggerRec& t = *fresh.session().Prefs().SetTrigger(c.pattern, "fired %1", "").item;
    if (c.setup) c.setup(t);
    fresh.feed(c.line + "\n");
    const Lines expected = c.fires ? Lines{"fired " + c.param1} : Lines{};
    EXPECT_EQ(fresh.sent(), expected) << c.pattern << " / " << c.line;
  }
}

TEST_F(TriggerLoopTest, VerbatimPatternsCompareLetterCaseFromThenOn) {
  TriggerRec& t = AddTrigger("^You die$", "#say dead");
  t.Verbatim = true;
  EXPECT_FALSE(t.CaseSensitive);
  h.feed("You die\n");
  EXPECT_TRUE(t.CaseSensitive);
  EXPECT_EQ(said, Lines{"dead"});
}

TEST_F(TriggerLoopTest, ParametersAndLineVariables) {
  AddTrigger("%1 hits %2 for %d", "#say %2 by %1");
  h.feed("first\n");
  h.feed("The orc hits you for 12 damage\n");
  EXPECT_EQ(said, Lines{"you by The orc"});
  PrefData& p = prefs();
  EXPECT_EQ(p.SysVarValues[kSysParam0 + 1], "The orc");
  EXPECT_EQ(p.SysVarValues[kSysParam0 + 2], "you");
  EXPECT_EQ(p.SysVarValues[kSysTrigger], "The orc hits you for 12 damage");
  EXPECT_EQ(p.SysVarValues[kSysAction], "#say you by The orc");
  h.feed("third\n");
  EXPECT_EQ(p.SysVarValues[kSysLine], "third");
  EXPECT_EQ(p.SysVarValues[kSysLine2], "The orc hits you for 12 damage");
  EXPECT_EQ(p.SysVarValues[kSysLine3], "first");
  // An empty line leaves them alone.
  h.feed("\n");
  EXPECT_EQ(p.SysVarValues[kSysLine], "third");
}

TEST_F(TriggerLoopTest, CapturedTextIsPlainTextInTheCommand) {
  AddTrigger("%1 tells you %2", "reply %2");
  prefs().SysVarValues[kSysPass] = "secret";
  h.feed("Eve tells you hi;#quit %pass @x {a} [1+1] \"q\" ~\n");
  // Every character that would act carries the escape character, so the
  // command language takes none of them as syntax.
  std::string command = h.session().Prefs().SysVarValues[kSysAction];
  EXPECT_EQ(command, "reply hi~;~#quit ~%pass ~@x ~{a~} ~[1+1~] ~\"q~\" ~~");
  EncodeEscapes(command, prefs().EffectiveChars());
  for (char c : std::string(";#%@{}[]\"~")) EXPECT_EQ(command.find(c), std::string::npos) << c;
  DecodeEscapes(command, prefs().EffectiveChars());
  EXPECT_EQ(command, "reply hi;#quit %pass @x {a} [1+1] \"q\" ~");
  // The game gets the captured text as it came, in one line, and no
  // command ran.
  EXPECT_EQ(h.sent(), Lines{"reply hi;#quit %pass @x {a} [1+1] \"q\" ~"});
  EXPECT_TRUE(said.empty());
  // The window's tab shows the new text; nothing else reached the frame.
  EXPECT_TRUE(h.frame.ActionCalls().empty());
}

TEST_F(TriggerLoopTest, StoredCapturedTextStaysLiteralWhereverItIsExpanded) {
  // What the server says, what the game is to get back, and the ways a
  // trigger's command may keep it.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"my pass is @secret and %upper(x) %len(abcdef)", ""},
      {"a;b #quit ~ ~; ~~@secret ;#var secret gone", ""},
      {"[1+1] [@secret] <@secret> {x} {@secret} 'q' \"d\" @{secret}", ""},
      {"@@secret %%1 %1 %-1 %{secret} %pass %line !! .3n 2:say x", ""},
      // The matcher's characters are plain text too, and no "~" goes out.
      {"a*b ?x (y) p|q ^s $t ~* ~( %d)", ""},
      // The control bytes that stand for escaped characters inside the
      // command language carry no words: they go.
      {"and\x03"
       "codes\x02 and bytes \xe9\x80 end",
       "andcodes and bytes \xe9\x80 end"},
  };
  const std::vector<std::string> stores = {"#var last {%2}",    "#var last %2",
                                           "last = %2",         "#var last {%param2}",
                                           "#var last %param2", "#var kept {%2};#var last @kept"};
  for (const std::string& store : stores) {
    for (const auto& [text, back] : texts) {
      const std::string expected = "say " + (back.empty() ? text : back);
      SessionHarness fresh(Definitions());
      TMUDForm& s = fresh.session();
      fresh.run("#var secret hunter2");
      s.Prefs().SetTrigger("%1 tells you: %2", store, "");
      fresh.feed("Bob tells you: " + text + "\n");
      fresh.run("say @last");
      fresh.run("#var again @last");
      fresh.run("say @again");
      said.clear();
      fresh.run("#say @last");
      fresh.run("#say %len(@last)");
      // As an operand of an expression its references do not act either.
      fresh.run("#say [@last] [%upper(@last)]");
      // The game gets the words as they came, every time, and nothing in
      // them acted.
      EXPECT_EQ(fresh.sent(), (Lines{expected, expected})) << store << " / " << text;
      // Nor does the screen show an escape.
      ASSERT_EQ(said.size(), 3u);
      EXPECT_EQ(said[0], expected.substr(4)) << store << " / " << text;
      EXPECT_EQ(said[1], std::to_string(expected.size() - 4)) << store << " / " << text;
      EXPECT_EQ(said[2].find("hunter2"), std::string::npos) << store << " / " << text;
      EXPECT_EQ(said[2].find("HUNTER2"), std::string::npos) << store << " / " << text;
      EXPECT_EQ(s.Prefs().FindAlias("@secret").item->Value, "hunter2") << store << " / " << text;
      EXPECT_TRUE(fresh.frame.ActionCalls().empty()) << store << " / " << text;
    }
  }
}

TEST_F(TriggerLoopTest, PatternsBuiltFromCapturedTextMatchItAsItCame) {
  // A trigger makes a trigger of what the server names. The new pattern
  // holds the server's text: it matches that text as it came, and reads no
  // variable, calls no function and evaluates nothing in it, line after
  // line (a server could otherwise probe a stored password by the replies).
  // Each case: the server text and lines its references would have matched.
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"@secret", {"hunter2"}},
      {"[1+1] <@secret> @{secret}", {"2 hunter2 hunter2", "2 <hunter2> hunter2"}},
      {"~@secret @@secret ~~", {"~hunter2 @secret ~", "~hunter2 @secret ~~"}},
      {"%1 and %d", {"x and 5"}},
  };
  for (const auto& [text, decoys] : cases) {
    SessionHarness fresh(Definitions());
    TMUDForm& s = fresh.session();
    fresh.run("#var secret hunter2");
    s.Prefs().SetTrigger("%1 wants %2.", "#action {%2} {say seen}", "");
    fresh.feed("Bob wants " + text + ".\n");
    ASSERT_EQ(s.Prefs().Triggers.Count(), 2) << text;
    const std::size_t before = fresh.sent().size();
    for (const std::string& decoy : decoys) fresh.feed(decoy + "\n");
    EXPECT_EQ(fresh.sent().size(), before) << text;
    fresh.feed(text + "\n");
    EXPECT_EQ(fresh.sent().size(), before + 1) << text;
    EXPECT_EQ(s.Prefs().FindAlias("@secret").item->Value, "hunter2") << text;
  }
}

TEST_F(TriggerLoopTest, ServerTextIsNoWildcardInPatternsBuiltFromIt) {
  // The matcher's own characters in server text: a pattern made of the text,
  // however a trigger's command makes it, matches the text as it came and
  // none of the lines its wildcards would have matched.
  struct Text {
    std::string text;
    Lines decoys;
  };
  const std::vector<Text> texts = {
      {"a*b", {"axxb", "ab"}},
      {"a?b", {"ab", "axb"}},
      {"(hp) 5", {"hp 5"}},
      {"{p|q} gate", {"p gate", "q gate"}},
      {"^start", {"start"}},
      {"end$", {"end"}},
      {"a$b", {"a\nb"}},
      {"%d hp %w", {"5 hp x"}},
      {"%* all", {"x all"}},
      {"x ~* y", {"x * y", "x ~xx y"}},
      {"[a-c]x", {"bx"}},
      // A pattern in parentheses would be a condition, true on every line.
      {"(1)", {"any line", "1"}},
  };
  struct Use {
    std::string command;  // the first trigger's command, with %2 the text
    // What the new trigger did to the line it fired on (the screen's last
    // line), when it fired.
    std::function<void(const Lines& screen, const std::string& text)> shows;
  };
  const std::vector<Use> uses = {
      {"#action {%2} {say seen}", nullptr},
      {"#gag {%2}",
       [](const Lines& screen, const std::string& text) {
         EXPECT_TRUE(screen.empty() || screen.back() != text);
       }},
      {"#sub {SEEN} {%2}",
       [](const Lines& screen, const std::string&) {
         ASSERT_FALSE(screen.empty());
         EXPECT_EQ(screen.back(), "SEEN");
       }},
      {"#sub {=%2=} {%2}",
       [](const Lines& screen, const std::string& text) {
         ASSERT_FALSE(screen.empty());
         EXPECT_EQ(screen.back(), "=" + text + "=");
       }},
      {"#var pat {%2};#action {@pat} {say seen}", nullptr},
      {"#var pat %2;#action {@pat} {say seen}", nullptr},
  };
  for (const Use& use : uses) {
    for (const Text& t : texts) {
      SCOPED_TRACE(use.command + " / " + t.text);
      SessionHarness fresh(Definitions());
      TMUDForm& s = fresh.session();
      s.Prefs().SetTrigger("%1 wants %2.", use.command, "");
      fresh.feed("Bob wants " + t.text + ".\n");
      ASSERT_EQ(s.Prefs().Triggers.Count(), 2);
      TriggerLoop& triggers = s.Triggers();
      const std::uint64_t fired = triggers.TriggersFired;
      for (const std::string& decoy : t.decoys) fresh.feed(decoy + "\n");
      EXPECT_EQ(triggers.TriggersFired, fired);
      fresh.feed(t.text + "\n");
      EXPECT_EQ(triggers.TriggersFired, fired + 1);
      if (use.shows) use.shows(fresh.screen(), t.text);
      // The escapes never reach the game.
      for (const std::string& line : fresh.sent()) EXPECT_EQ(line, "say seen");
    }
  }
}

TEST_F(TriggerLoopTest, AVariableOfServerTextIsNoWildcardForTheMatchOperator) {
  // The text, lines its wildcards would match, and whether a hand-made
  // variable of the same text matches them (its wildcards act).
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"a*b", {"axxb", "ab"}},  {"a?b", {"ab"}},       {"(hp) 5", {"hp 5"}},
      {"%d hp %w", {"5 hp x"}}, {"^start", {"start"}},
  };
  for (const auto& [text, decoys] : cases) {
    SCOPED_TRACE(text);
    SessionHarness fresh(Definitions());
    TMUDForm& s = fresh.session();
    s.Prefs().SetTrigger("%1 wants %2.", "#var pat {%2}", "");
    fresh.feed("Bob wants " + text + ".\n");
    auto matches = [&](const std::string& line) {
      const std::size_t before = fresh.sent().size();
      fresh.run("#if {@pat =~ \"" + line + "\"} {say yes} {say no}");
      return fresh.sent().size() == before + 1 && fresh.sent().back() == "say yes";
    };
    for (const std::string& decoy : decoys) EXPECT_FALSE(matches(decoy)) << decoy;
    EXPECT_TRUE(matches(text));
    // Written by hand (quoted: an operand is an expression), the same text
    // is a pattern with its wildcards.
    s.DefineAlias("@pat", "\"" + text + "\"", "");
    EXPECT_TRUE(matches(decoys.front()));
  }
}

TEST_F(TriggerLoopTest, PatternsTheUserWroteKeepTheirWildcards) {
  // Each way of writing a pattern by hand, a line its wildcard matches and a
  // line it does not; a quoted wildcard is the character.
  struct Case {
    std::string define;
    std::string matches, misses;
  };
  const std::vector<Case> cases = {
      {"#action {a*b} {say seen}", "axxb", "xxb"},
      {"#var pat a*b;#action {@pat} {say seen}", "axxb", "xxb"},
      {"#var pat {(*) hp};#action {@pat} {say seen}", "50 hp", "hp"},
      {"#action {a~*b} {say seen}", "a*b", "axxb"},
      {"#action {~(hp~) %d} {say seen}", "(hp) 5", "hp 5"},
      {"#action {^You {hit|miss}$} {say seen}", "You miss", "You missed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.define);
    SessionHarness fresh(Definitions());
    fresh.run(c.define);
    fresh.feed(c.misses + "\n");
    EXPECT_TRUE(fresh.sent().empty());
    fresh.feed(c.matches + "\n");
    EXPECT_EQ(fresh.sent(), Lines{"say seen"});
  }
  // A pattern from the settings file, as it was stored.
  AddTrigger("a*b ~?", "say seen");
  h.feed("axxb ?\n");
  h.feed("axxb x\n");
  EXPECT_EQ(h.sent(), Lines{"say seen"});
}

TEST_F(TriggerLoopTest, AlarmsBuiltFromServerTextTakeItAsText) {
  // An alarm made of server text: a time in it is a time; a wildcard in it
  // is text, which names no time, so the alarm never fires.
  struct Case {
    std::string text;
    int fires;  // in the 70 seconds from 15:05:07
  };
  const std::vector<Case> cases = {
      {"6:00", 1}, {"*", 0}, {"*5", 0}, {"(*):(*)", 0}, {"10|20", 0}, {"6:*", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SessionHarness fresh(Definitions());
    TMUDForm& s = fresh.session();
    s.Prefs().SetTrigger("%1 wants %2.", "#alarm {%2} {say alarm}", "");
    fresh.feed("Bob wants " + c.text + ".\n");
    ASSERT_EQ(s.Prefs().Triggers.Count(), 2);
    for (int i = 0; i < 70; ++i) {
      fresh.clock.Advance(1000);
      s.ConnectTimerTimer();
    }
    EXPECT_EQ(static_cast<int>(fresh.sent().size()), c.fires);
    for (const std::string& line : fresh.sent()) EXPECT_EQ(line, "say alarm");
  }
}

TEST_F(TriggerLoopTest, PromptsMeetOnlyPromptTriggers) {
  AddTrigger("HP: 10", "#say line");
  TriggerRec& prompt = AddTrigger("HP:", "#say prompt");
  prompt.OnNewline = false;
  prompt.OnPrompt = true;
  h.feed("HP: 10> ");
  EXPECT_EQ(said, Lines{"prompt"});
  said.clear();
  // The prompt's line end makes it a line.
  h.feed("\nHP: 10\n");
  EXPECT_EQ(said, (Lines{"line", "line"}));
}

TEST_F(TriggerLoopTest, APatternWithAVariableFollowsIt) {
  AddTrigger("@target arrives", "#say %0");
  h.feed("orc arrives\n");
  EXPECT_TRUE(said.empty());
  h.session().DefineAlias("@target", "orc", "");
  h.feed("orc arrives\n");
  EXPECT_EQ(said.size(), 1u);
  h.session().DefineAlias("@target", "goblin", "");
  h.feed("orc arrives\n");
  h.feed("goblin arrives\n");
  EXPECT_EQ(said.size(), 2u);
}

TEST_F(TriggerLoopTest, PatternsSpanningLinesSeeThePreviousOnes) {
  AddTrigger("Exits:$north", "#say two lines");
  h.feed("Exits:\nnorth\n");
  EXPECT_EQ(said, Lines{"two lines"});
  h.feed("Exits: none\nnorth\n");
  EXPECT_EQ(said.size(), 1u);
}

TEST_F(TriggerLoopTest, AutoLoginTriggersRunOnlyWithSomethingToSend) {
  AddTrigger("login:", "@name", "autolog");
  h.session().DefineAlias("@name", "", "");
  h.feed("login:\n");
  EXPECT_TRUE(h.sent().empty());
  h.session().DefineAlias("@name", "Alice", "");
  h.feed("login:\n");
  EXPECT_EQ(h.sent().size(), 1u);
}

TEST_F(TriggerLoopTest, EchoedTriggersShowPatternAndCommand) {
  prefs().EchoTriggers = true;
  AddTrigger("%1 waves", "wave %1");
  h.feed("Bob waves\n");
  EXPECT_EQ(h.screen(), (Lines{"Bob waves", "[%1 waves-> wave Bob]", "wave Bob"}));
}

TEST_F(TriggerLoopTest, GagRemovesTheReceivedLineAfterAllTriggers) {
  test::TempDir dir;
  FakeMapWindow map;
  h.session().SetMapWindow(&map);
  prefs().MapperOn = true;
  prefs().LogAfterTriggers = true;
  h.session().Log().OpenLog((dir.path() / "log").string(), false);
  onSay = [](TMUDForm& s, const std::string& text) {
    if (text == "gag") ++s.Triggers().GagRequests;
    if (text == "nomap") ++s.Triggers().NoMapRequests;
    s.EchoText("noted " + text, s.Prefs().InfoColor);
  };
  AddTrigger("orc", "#say gag");
  AddTrigger("An orc", "#say other");
  AddTrigger("troll", "#say nomap");
  h.feed("An orc is here.\nA troll is here.\nA rat is here.\n");
  h.session().Log().CloseLog();
  EXPECT_EQ(said, (Lines{"gag", "other", "nomap"}));
  EXPECT_EQ(h.screen(), (Lines{"noted gag", "noted other", "A troll is here.", "noted nomap",
                               "A rat is here."}));
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "log.TXT"),
            "noted gag\nnoted other\nnoted nomap\nA troll is here.\nA rat is here.\n");
  EXPECT_EQ(map.calls, (Lines{"MapParseLine noted gag", "MapParseLine noted other",
                              "MapParseLine noted nomap", "MapParseLine A rat is here."}));
}

TEST_F(TriggerLoopTest, TextShownByATriggerFiresTriggersOnlyWithTrigOnTrig) {
  onSay = [](TMUDForm& s, const std::string& text) {
    s.EchoText("ping " + text, s.Prefs().DefaultColor);
  };
  TriggerRec& t = AddTrigger("ping", "#say again");
  t.TrigOnTrig = false;
  h.feed("ping\n");
  EXPECT_EQ(said.size(), 1u);

  said.clear();
  t.TrigOnTrig = true;
  h.feed("ping\n");
  // It fires on its own text until the chain of nested command lines runs
  // out of its parse budget, which says so once.
  EXPECT_GT(said.size(), 1u);
  EXPECT_LT(said.size(), 10u);
  EXPECT_EQ(h.prompts.calls, (Lines{"MessageBox Infinite loop detected in command parsing"}));
  // The next line is matched again.
  said.clear();
  t.TrigOnTrig = false;
  h.feed("ping\n");
  EXPECT_EQ(said.size(), 1u);
}

TEST_F(TriggerLoopTest, TriggersOffOrHeldSkipTheLoop) {
  AddTrigger("x", "#say x");
  loop().TriggersOff = true;
  h.feed("x\n");
  loop().TriggersOff = false;
  h.session().TriggersHeld = true;
  h.feed("x\n");
  h.session().TriggersHeld = false;
  EXPECT_TRUE(said.empty());
  EXPECT_TRUE(prefs().SysVarValues[kSysLine].empty());
  h.feed("x\n");
  EXPECT_EQ(said, Lines{"x"});
}

TEST_F(TriggerLoopTest, ACommandMayChangeTheTriggerList) {
  onSay = [](TMUDForm& s, const std::string&) {
    PrefData& p = s.Prefs();
    while (p.Triggers.Count() > 0) p.DeleteTrigger(0);
  };
  AddTrigger("x", "#say clear");
  AddTrigger("x*", "#say never");
  h.feed("x\n");
  EXPECT_EQ(said, Lines{"clear"});
}

// What a line leaves for the next trigger, the next line and the loops
// around it: commands that show lines firing triggers again, read the line
// variables, delete triggers; prompts read again as they grow.
TEST_F(TriggerLoopTest, NestedLoopsListChangesAndGrowingPromptsLeaveTheirState) {
  struct Trigger {
    std::string pattern;
    std::string command;
    std::function<void(TriggerRec&)> setup = nullptr;
  };
  struct Case {
    std::string name;
    std::vector<Trigger> triggers;
    std::vector<std::string> reads;
    Lines said;
  };
  auto onTrig = [](TriggerRec& t) { t.TrigOnTrig = true; };
  auto promptOnly = [](TriggerRec& t) {
    t.OnPrompt = true;
    t.OnNewline = false;
  };
  const std::vector<Case> cases = {
      {"a nested trigger's variables stay after it",
       {{"ping %1", "#say show pong %1x;#say after %param1 %trigger %line", onTrig},
        {"pong %1", "#say inner %1 %trigger %line %line2"}},
       {"first\nping Bob\n"},
       {"show pong Bobx", "inner Bobx pong Bobx pong Bobx ping Bob",
        "after Bobx pong Bobx pong Bobx"}},
      {"each nesting level matches its own line",
       {{"%1 one", "#say show %1 two;#say back %1", onTrig},
        {"%1 two", "#say show %1 three;#say two %1", onTrig},
        {"%1 three", "#say three %1"}},
       {"a one\nb one\n"},
       {"show a two", "show a three", "three a", "two a", "back a", "show b two", "show b three",
        "three b", "two b", "back b"}},
      {"a trigger that deletes itself",
       {{"x", "#say drop 0"}, {"y", "#say second"}, {"z", "#say third"}},
       {"xyz\nxyz\n"},
       {"drop 0", "third", "second", "third"}},
      {"a trigger that deletes the next one",
       {{"x", "#say drop 1"}, {"y", "#say second"}, {"z", "#say third"}},
       {"xyz\n"},
       {"drop 1", "third"}},
      {"a prompt read again as it grows",
       {{"HP:", "#say prompt %line / %line2", promptOnly}, {"HP", "#say line %line / %line2"}},
       {"HP: 1", "0> ", "\nok\n"},
       {"prompt HP: 1 / ", "prompt HP: 10>  / HP: 1", "line HP: 10>  / HP: 10> "}},
      {"a coloured prompt read again as it grows",
       {{"[31mHP", "#say colour %line",
         [](TriggerRec& t) {
           t.IsColor = true;
           t.OnPrompt = true;
         }}},
       {"\x1b[31mHP\x1b[0m: 1", "0\x1b[32m> ", "\n"},
       {"colour HP: 1", "colour HP: 10> ", "colour HP: 10> "}},
      {"lines before a pattern, nearest last",
       {{"a$b$c", "#say three %line3 %line2 %line"}, {"b$c", "#say two"}},
       {"a\nb\nc\nb\nc\n"},
       {"three a b c", "two", "two"}},
  };
  for (const Case& c : cases) {
    SessionHarness fresh(Definitions());
    said.clear();
    onSay = [](TMUDForm& s, const std::string& text) {
      if (text.rfind("show ", 0) == 0) s.EchoText(text.substr(5), s.Prefs().DefaultColor);
      if (text.rfind("drop ", 0) == 0) s.Prefs().DeleteTrigger(std::stoi(text.substr(5)));
    };
    for (const Trigger& t : c.triggers) {
      TriggerRec& rec = *fresh.session().Prefs().SetTrigger(t.pattern, t.command, "").item;
      if (t.setup) t.setup(rec);
    }
    for (const std::string& read : c.reads) fresh.feed(read);
    EXPECT_EQ(said, c.said) << c.name;
    EXPECT_TRUE(fresh.session().UserOut().PositionStack().empty()) << c.name;
    EXPECT_LT(fresh.session().Triggers().SpanStart, 0) << c.name;
  }
}

// The plain text of a terminal's logical lines.
Lines TextOf(TermModel& term) {
  Lines out;
  for (int i = 0; i < term.GetLineCount(); ++i) {
    if (term.IsContinuation(i)) continue;
    std::string text = term.GetLogicalLineText(i, false, true);
    if (!text.empty() || term.Line(i).LineEnd() == '\r') out.push_back(text);
  }
  return out;
}

TEST_F(TriggerLoopTest, CaptureCopiesLinesUntilABlankOne) {
  TermModel capture;
  TriggerLoop& t = loop();
  t.CaptureTerm = &capture;
  t.CaptureToBlank = true;
  prefs().CaptureCommands = false;
  h.feed("one\n");
  // Own text is copied only with CaptureCommands.
  h.session().EchoText("own", prefs().InfoColor);
  h.feed("\x1b[31mtwo\x1b[0m\n\nthree\n");
  EXPECT_EQ(TextOf(capture), (Lines{"one", "two"}));
  EXPECT_EQ(t.CaptureTerm, nullptr);
  EXPECT_EQ(capture.GetAttrAt({0, 1}, true) & 15, 4);
}

// The foreground of each column of the line.
std::string Foregrounds(const TermModel& term, int line, std::size_t width) {
  std::string out;
  for (std::size_t col = 0; col < width; ++col)
    out += (term.GetAttrAt({static_cast<int>(col), line}, true) & 15) == 4 ? 'R' : '.';
  return out;
}

TEST_F(TriggerLoopTest, ColourMatchColoursEveryMatchOnTheLine) {
  onSay = [](TMUDForm& s, const std::string& text) { s.Triggers().ColorMatch(text); };
  AddTrigger("orc", "#say red");
  const std::string line = "You hit the orc. The orc hits you.";
  h.feed(line + "\n");
  EXPECT_EQ(Foregrounds(h.session().UserOut(), 0, line.size()),
            "............RRR......RRR..........");
}

TEST_F(TriggerLoopTest, SubstituteThenColourColoursTheReplacements) {
  int spanStart = 0, spanEnd = 0;
  onSay = [&](TMUDForm& s, const std::string& text) {
    TriggerLoop& t = s.Triggers();
    t.SubstituteMatch("goblin");
    spanStart = t.SpanStart;
    spanEnd = t.SpanEnd;
    t.ColorMatch(text);
  };
  AddTrigger("orc", "#say red");
  h.feed("You hit the orc. The orc hits you.\n");
  EXPECT_EQ(h.screen(), Lines{"You hit the goblin. The goblin hits you."});
  EXPECT_EQ(spanStart, 13);
  EXPECT_EQ(spanEnd, 18);
  EXPECT_EQ(Foregrounds(h.session().UserOut(), 0, 40), "............RRRRRR......RRRRRR..........");
}

TEST_F(TriggerLoopTest, SpanOperationsNeedAMatchOnTheLineItself) {
  TriggerLoop& t = loop();
  // Outside a trigger there is no span.
  h.feed("an orc\n");
  t.ColorMatch("red");
  t.SubstituteMatch("goblin");
  EXPECT_EQ(h.screen(), Lines{"an orc"});
  // A match against the lines before or the colour codes spans only what
  // it covers of the line itself, in the line's own columns.
  std::vector<std::pair<int, int>> spans;
  onSay = [&spans](TMUDForm& s, const std::string&) {
    spans.emplace_back(s.Triggers().SpanStart, s.Triggers().SpanEnd);
  };
  AddTrigger("orc$a tr", "#say two");
  AddTrigger("troll", "#say one").IsColor = true;
  AddTrigger("tro", "#say plain");
  h.feed("a \x1b[31mtroll\x1b[0m\n");
  EXPECT_EQ(said, (Lines{"two", "one", "plain"}));
  EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{1, 4}, {3, 7}, {3, 5}}));
}

TEST_F(TriggerLoopTest, ColourCodesAndEarlierLinesDoNotShiftTheColouredText) {
  onSay = [](TMUDForm& s, const std::string& text) { s.Triggers().ColorMatch(text); };
  AddTrigger("troll", "#say red").IsColor = true;
  AddTrigger("orc$a", "#say red");
  h.feed("an orc\n");
  h.feed("a \x1b[32mtroll\x1b[0m here\n");
  EXPECT_EQ(Foregrounds(h.session().UserOut(), 1, 13), "R.RRRRR......");
}

// A prompt read again after every read of it meets the triggers its whole
// text does, wherever the reads cut it, whether or not the index picks the
// triggers to try, and also when the text read before changed meanwhile.
TEST_F(TriggerLoopTest, APromptReadAgainAsItGrowsMeetsTheTriggersOfItsWholeText) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> triggers;
    std::vector<std::string> reads;
    Lines said;
  };
  // Runs of lines, each repeated a number of times.
  auto repeated = [](const std::vector<std::pair<int, Lines>>& runs) {
    Lines out;
    for (const auto& [times, lines] : runs) {
      for (int n = 0; n < times; ++n) out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
  };
  auto byteByByte = [](const std::string& text) {
    std::vector<std::string> reads;
    for (char c : text) reads.emplace_back(1, c);
    return reads;
  };
  const std::vector<Case> cases = {
      {"literals cut by every read",
       {{"mana>", "#say mana"}, {"%1/30", "#say hp %1"}, {"HP: 12", "#say twelve"}},
       byteByByte("HP: 12/30 mana> "),
       // "HP: 12" to "HP: 12/3", then "HP: 12/30" to "HP: 12/30 mana", then the rest.
       repeated(
           {{3, {"twelve"}}, {6, {"hp HP: 12", "twelve"}}, {2, {"mana", "hp HP: 12", "twelve"}}})},
      {"reads of a few bytes",
       {{"long literal here", "#say long"}, {"here", "#say here"}, {"lit", "#say lit"}},
       {"a long li", "teral h", "ere>"},
       {"lit", "long", "here", "lit"}},
      {"the text before changed by a substitution",
       {{"orc", "#say sub elf"}, {"elf", "#say elf"}},
       {"an orc", " x"},
       {"sub elf", "elf"}},
  };
  for (const bool useIndex : {true, false}) {
    for (const Case& c : cases) {
      SessionHarness fresh(Definitions());
      fresh.session().Triggers().UseIndex = useIndex;
      said.clear();
      onSay = [](TMUDForm& s, const std::string& text) {
        if (text.rfind("sub ", 0) == 0) s.Triggers().SubstituteMatch(text.substr(4));
      };
      for (const auto& [pattern, command] : c.triggers) {
        TriggerRec& t = *fresh.session().Prefs().SetTrigger(pattern, command, "").item;
        t.OnPrompt = true;
      }
      for (const std::string& read : c.reads) fresh.feed(read);
      EXPECT_EQ(said, c.said) << c.name << (useIndex ? "" : " (every trigger)");
    }
  }
}

// A nested loop's span is its own: after it, the outer trigger's command
// colours what the outer trigger matched.
TEST_F(TriggerLoopTest, ColourAfterANestedLoopColoursTheOuterMatch) {
  onSay = [](TMUDForm& s, const std::string& text) {
    if (text.rfind("show ", 0) == 0)
      s.EchoText(text.substr(5), s.Prefs().DefaultColor);
    else
      s.Triggers().ColorMatch(text);
  };
  AddTrigger("orc", "#say show a long troll here;#say red").TrigOnTrig = true;
  AddTrigger("troll", "#say red");
  h.feed("an orc and an orc\n");
  TermModel& term = h.session().UserOut();
  EXPECT_EQ(h.screen(), (Lines{"an orc and an orc", "a long troll here"}));
  EXPECT_EQ(Foregrounds(term, 0, 17), "...RRR........RRR");
  EXPECT_EQ(Foregrounds(term, 1, 17), ".......RRRRR.....");
}

}  // namespace
}  // namespace tessel
