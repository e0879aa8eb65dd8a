/*
 * Tests that command handlers are bound by name to numbered definition rows, and that a command
 * context or a typed line then reaches the handler of its number. Some tests build a small
 * CommandTable of their own, others use the program's shared tables. The fixture supplies fake
 * services to the sessions and undoes what a test changed in the shared tables, so tests do not
 * depend on each other's handlers or loaded definitions.
 */
#include "session/commands/dispatch.h"

#include <gtest/gtest.h>

#include <set>

#include "core/path_context.h"
#include "session/functions/functions.h"
#include "session/language/com_defs.h"
#include "session/language/definition_rows.h"
#include "session/mud_form.h"
#include "tests/doubles/fake_services.h"
#include "tests/session/session_rig.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::SessionRig;

class DispatchTest : public testing::Test {
 protected:
  // The services hold plain pointers to the fixture's fakes, so this has to run before a test
  // builds a session from them.
  void SetUp() override {
    services.frame = &frame;
    services.prompts = &prompts;
  }
  // Handlers replaced through Install go back under their names, and the loaded definitions are
  // dropped, so the next test starts without them.
  void TearDown() override {
    for (auto& [name, handler] : saved) ProgramCommands().Set(name, handler);
    ProgramComDefs() = {};
  }
  // Set returns the handler it replaces, which is kept with its name for TearDown.
  void Install(const std::string& name, CommandHandler handler) {
    saved.emplace_back(name, ProgramCommands().Set(name, std::move(handler)));
  }

  FakeFrame frame;
  FakePrompts prompts;
  EngineServices services;
  std::vector<std::pair<std::string, CommandHandler>> saved;
};

// Handlers follow their row's name wherever the row stands.
TEST_F(DispatchTest, HandlersBindToTheNumberOfTheirRow) {
  std::vector<std::string> ran;
  auto tag = [&ran](const char* what) {
    return [&ran, what](CommandContext& c) { ran.push_back(what + std::to_string(c.number)); };
  };
  // The second layout moves the same names to other numbers: look from 1 to 5 and hop from 3 to 2.
  for (auto rows :
       {std::vector<DefinitionRow>{{1, 'C', "look"}, {2, 'F', "peek"}, {3, 'C', "hop"}},
        std::vector<DefinitionRow>{
            {1, '-', ""}, {2, 'C', "hop"}, {3, 'F', "peek"}, {4, 'C', "new"}, {5, 'C', "look"}}}) {
    CommandTable table(rows);
    EXPECT_FALSE(table.Set("look", tag("look")));
    table.Set("hop", tag("hop"));
    table.Set("peek", tag("peek"));  // a function row is no command
    table.Set("gone", tag("gone"));  // nor is a name of no row
    EXPECT_EQ(table.Unbound(), (std::vector<std::string>{"peek", "gone"}));
    ran.clear();
    TMUDForm session(services);
    // The range starts below the first row and ends past the last one of both layouts, so Find
    // must also cope with numbers that have no row.
    for (int number = 0; number <= 6; ++number) {
      CommandContext context(session);
      context.number = number;
      if (const CommandHandler* handler = table.Find(number)) (*handler)(context);
    }
    if (rows.size() == 3) {
      EXPECT_EQ(ran, (std::vector<std::string>{"look1", "hop3"}));
    } else {
      EXPECT_EQ(ran, (std::vector<std::string>{"hop2", "look5"}));
      // A command row without a handler still has its name, while an empty row and a function row
      // give an empty one.
      EXPECT_EQ(table.Name(4), "new");
      EXPECT_FALSE(table.Find(4));
      EXPECT_EQ(table.Name(1), "");
      EXPECT_EQ(table.Name(3), "");
    }
    // Replacing gives the old handler back.
    CommandHandler old = table.Set("look", {});
    ASSERT_TRUE(old);
    // Setting an empty handler unbinds the row, so Find returns null for look's number again.
    EXPECT_FALSE(table.Find(rows.size() == 3 ? 1 : 5));
  }
}

// The rows compiled in are the rows of the shipped definitions file, and
// every name a command family installs is a command row there.
TEST_F(DispatchTest, TheFamiliesAndTheDefinitionsFileAgree) {
  ComDefList defs = LoadComDefFile(SessionRig::ProgramFolder() / "TESSEL.DAT");
  ASSERT_EQ(defs.level, ComDefRequiredLevel);
  auto rows = BuiltInDefinitionRows();
  // Stops here on a mismatch, because the loop indexes both lists by position; row i carries the
  // number i + 1.
  ASSERT_EQ(rows.size(), defs.defs.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TComDef& def = defs.defs[i];
    char kind = def.DefKind == KindCommand ? 'C' : def.DefKind == KindFunction ? 'F' : '-';
    EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(rows[i].kind, kind) << rows[i].number;
    EXPECT_EQ(rows[i].name, def.DefName) << rows[i].number;
    EXPECT_EQ(ProgramCommands().IsCommand(rows[i].number), kind == 'C') << rows[i].number;
  }
  // An empty list means that no handler was set under a name without a matching row. It does not
  // show that every command row has a handler.
  EXPECT_EQ(ProgramCommands().Unbound(), std::vector<std::string>{});
  EXPECT_EQ(ProgramFunctions().Unbound(), std::vector<std::string>{});
}

// Every number of the table, and a few past it, once with empty arguments:
// a command without behaviour says so, a number that is no command does
// nothing, and none of them crashes.
TEST_F(DispatchTest, EveryNumberRunsOnceWithEmptyArguments) {
  // Whatever a command writes goes into folders of the test's own, never
  // over the shipped files the settings came from.
  test::TempDir home;
  const std::filesystem::path folder = home.path() / "current";
  std::filesystem::create_directory(folder);
  PathContext::SetProcess(PathContext(SessionRig::ProgramFolder(), home.path(), folder));
  // Taken before any command runs and compared after the loop, to show that none of them rewrote
  // the shipped settings.
  const auto shipped =
      std::filesystem::last_write_time(SessionRig::ProgramFolder() / "DEFAULT.MUD");
  SessionRig rig;
  rig.session().Prefs().FileName = (home.path() / "session.MUD").string();
  const ComDefList& defs = ProgramComDefs();
  ASSERT_EQ(defs.level, ComDefRequiredLevel);
  std::vector<std::string> unbuilt;
  for (int number = 1; number <= 205; ++number) {
    const TComDef* def = defs.Def(number);
    const bool command = def && def->DefKind == KindCommand;
    const bool built = ProgramCommands().Find(number) != nullptr;
    // Cleared for each number, so the checks below see only what this one command did.
    rig.ClearSent();
    rig.frame.calls.clear();
    CommandContext context(rig.session());
    context.number = number;
    // Def returns null for a number without a definition; the context then keeps its default types
    // and name.
    if (def) context.argTypes = def->ArgType;
    if (def) context.name = def->DefName;
    SetCommandWords(context, std::string(), {});
    DispatchCommand(context);
    std::vector<std::string> shown = rig.Messages();
    if (command && !built) {
      unbuilt.push_back(def->DefName);
      EXPECT_EQ(shown, std::vector<std::string>{def->DefName + ": not available yet"}) << number;
      EXPECT_TRUE(rig.Sent().empty()) << number;
    } else if (!command) {
      EXPECT_TRUE(shown.empty()) << number;
      EXPECT_TRUE(rig.Sent().empty()) << number;
      EXPECT_TRUE(rig.frame.calls.empty()) << number;
    } else {
      // A built command may show anything, or nothing, for empty arguments; only the fallback
      // message must not come first.
      EXPECT_TRUE(shown.empty() || shown.front() != def->DefName + ": not available yet") << number;
    }
  }
  EXPECT_EQ(std::filesystem::last_write_time(SessionRig::ProgramFolder() / "DEFAULT.MUD"), shipped);
  PathContext::SetProcess(PathContext::FromEnvironment());
  // A typed command word reaches the same message.
  if (!unbuilt.empty()) {
    rig.ClearSent();
    rig.Run("#" + unbuilt.front());
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{unbuilt.front() + ": not available yet"});
  }
}

// Word 0 is the raw text, while a tail joins the split words from its index on with single blanks:
// tail 1 of "{a b} c  d" is "a b c d", without the braces and the double blank. Indexes past the
// last word give empty text, but an argument type past the last one repeats it, so type 7 is that
// of argument 3.
TEST_F(DispatchTest, WordsAndTails) {
  TMUDForm session(services);
  CommandContext context(session);
  context.argTypes = {ArgAlarm, ArgCommand, ArgTriggerClass};
  SetCommandWords(context, "{a b} c  d", {"a b", "c", "d"});
  EXPECT_EQ(context.n, 3);
  EXPECT_EQ(context.Word(0), "{a b} c  d");
  EXPECT_EQ(context.Tail(0), "");
  EXPECT_EQ(context.Tail(1), "a b c d");
  EXPECT_EQ(context.Tail(2), "c d");
  EXPECT_EQ(context.Tail(3), "d");
  EXPECT_EQ(context.Word(4), "");
  EXPECT_EQ(context.Tail(4), "");
  EXPECT_EQ(context.ArgType(1), ArgAlarm);
  EXPECT_EQ(context.ArgType(2), ArgCommand);
  EXPECT_EQ(context.ArgType(3), ArgTriggerClass);
  EXPECT_EQ(context.ArgType(7), ArgTriggerClass);
}

TEST_F(DispatchTest, ACommandLineReachesTheNumberOfItsWord) {
  ASSERT_EQ(LoadComDefs(SessionRig::ProgramFolder()), 23);
  std::vector<std::string> log;
  // Logs the number, the text after the command word and the first argument type, so one string
  // shows which definition was chosen.
  auto record = [&log](CommandContext& c) {
    log.push_back(std::to_string(c.number) + ":" + c.Tail(1) + ":" + std::to_string(c.argTypes[0]));
  };
  Install("alias", record);
  // This handler gets the words that match no definition. It has no name for TearDown to restore,
  // so the test puts the previous one back itself.
  CommandHandler previous = ProgramCommands().SetWithoutDefinition(record);
  auto conn = std::make_unique<OfflineConnection>();
  // The session takes ownership of the connection; this pointer stays usable only while the
  // session lives.
  OfflineConnection* sent = conn.get();
  TMUDForm session(services, std::move(conn));
  // The short upper-case word reaches alias, number 6. The unknown word arrives with number 0 and
  // argument type 0, its tail intact.
  session.ExecuteCommand("#AL x y");
  session.ExecuteCommand("#nosuchword hello");
  ProgramCommands().SetWithoutDefinition(previous);
  EXPECT_EQ(log, (std::vector<std::string>{"6:x y:19", "0:hello:0"}));
  // Neither line went out to the connection, not even the one with the unknown word.
  EXPECT_TRUE(sent->bytes.empty());
  // A message shown marks the window's tab; nothing else reached the frame.
  EXPECT_TRUE(frame.ActionCalls().empty());
}

}  // namespace
}  // namespace tessel
