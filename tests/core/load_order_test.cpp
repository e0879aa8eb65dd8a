/*
 * Checks LoadSessionSettings and RunScriptFile against real files in a temporary tree with
 * program, user and current folders. A test writes settings or script files, loads them into a
 * PrefData, then looks at which aliases arrived, how many count as inherited and what a later save
 * leaves on disk. Script lines go to an owner that records them and carries out alias lines on the
 * same PrefData. Settings and owner point at each other, so both links have to be renewed together
 * when a test starts over.
 */
#include "core/load_order.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "tests/core/mud_bytes.h"
#include "tests/core/settings_fakes.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// A session that records each script line with the switches it saw, and
// acts on "alias NAME" lines the way the real command would, so that tests
// can see what scripts add.
struct ScriptOwner : test::FakeOwner {
  // Has to point at the current PrefData before a script line arrives, because ExecuteCommand
  // reads through it without a check; fresh() sets it.
  PrefData* settings = nullptr;
  std::vector<bool> expandDuring, echoDuring;
  void ExecuteCommand(const std::string& line) override {
    FakeOwner::ExecuteCommand(line);
    expandDuring.push_back(settings->ExpandVars);
    echoDuring.push_back(settings->EchoMessages);
    // The prefix is six characters long, so "alias s1" adds an alias named s1.
    if (line.rfind("alias ", 0) == 0) settings->SetAlias(line.substr(6), "v", std::string());
    if (line == "throw") throw std::runtime_error("command failed");
  }
};

// The bytes of a settings file holding the named aliases.
std::string MudWithAliases(std::initializer_list<const char*> names) {
  PrefData p;
  for (const char* name : names) p.SetAlias(name, "x", std::string());
  return WriteSettingsBytes(p, true);
}

class LoadOrder : public ::testing::Test {
 protected:
  // The user folder is not created here; it appears when a test writes into it. fresh() may use
  // owner_ because all members exist before the body runs.
  LoadOrder() : context_(tmp_.path() / "program", tmp_.path() / "user", tmp_.path() / "current") {
    fs::create_directories(tmp_.path() / "program");
    fs::create_directories(tmp_.path() / "current");
    fresh();
  }
  fs::path write(const std::string& relative, const std::string& bytes) {
    return tmp_.write(relative, bytes);
  }
  void load(const std::string& character, const std::string& inherited = "",
            const std::string& folder = "bob") {
    LoadSessionSettings(character, inherited, folder, settings(), {}, context_);
  }
  bool hasAlias(const char* name) const { return settings().FindAlias(name).pos >= 0; }

  // Declared ahead of context_, which is built from the path of this directory.
  test::TempDir tmp_;
  PathContext context_;
  std::unique_ptr<PrefData> settingsPtr_ = std::make_unique<PrefData>();
  PrefData& settings() const { return *settingsPtr_; }
  // Swaps in empty settings and renews both links; without the one in owner_, script lines would
  // go to a destroyed PrefData. What owner_ has recorded stays, so a test that checks a second run
  // clears it first.
  void fresh() {
    settingsPtr_ = std::make_unique<PrefData>();
    owner_.settings = settingsPtr_.get();
    settingsPtr_->Owner = &owner_;
  }
  ScriptOwner owner_;
};

TEST_F(LoadOrder, DefaultsCountAsInheritedAndOnlyTheCharactersOwnEntriesAreSaved) {
  // Five defaults and two of the character's own make 7 aliases, of which 5 count as inherited, so
  // the save has 2 to write.
  write("user/DEFAULT.MUD", MudWithAliases({"d1", "d2", "d3", "d4", "d5"}));
  write("user/bob/bob.MUD", MudWithAliases({"c1", "c2"}));
  load("bob");
  EXPECT_EQ(settings().InheritedAliases, 5);
  EXPECT_EQ(settings().Aliases.Count(), 7);
  EXPECT_TRUE(settings().FileName.ends_with("bob/bob.MUD")) << settings().FileName;
  EXPECT_FALSE(settings().Modified);

  SaveSettings(tmp_.path() / "user/bob", settings(), context_);
  PrefData reread;
  LoadSettings((tmp_.path() / "user/bob/bob.MUD").string(), reread);
  EXPECT_EQ(reread.Aliases.Count(), 2);
  EXPECT_GE(reread.FindAlias("c1").pos, 0);
  // The defaults themselves are left alone.
  PrefData defaults;
  LoadSettings((tmp_.path() / "user/DEFAULT.MUD").string(), defaults);
  EXPECT_EQ(defaults.Aliases.Count(), 5);
}

TEST_F(LoadOrder, DefaultScriptRunsFromUserOrProgramFolderButNeverFromTheCurrentOne) {
  struct Row {
    const char* file;
    bool runs;
  };
  const Row rows[] = {
      {"user/DEFAULT.KSC", true},
      {"user/default.ksc", true},
      {"program/DEFAULT.KSC", true},
      {"current/DEFAULT.KSC", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    fs::remove_all(tmp_.path() / "user");
    fs::remove_all(tmp_.path() / "program");
    fs::remove_all(tmp_.path() / "current");
    fs::create_directories(tmp_.path() / "current");
    write(row.file, "alias fromdefault\r\n");
    fresh();
    owner_.commands.clear();
    load("bob");
    EXPECT_EQ(hasAlias("fromdefault"), row.runs);
    // What the defaults' script added is inherited too.
    EXPECT_EQ(settings().InheritedAliases, row.runs ? 1 : 0);
  }
}

TEST_F(LoadOrder, InheritedFileIsReadByItsNameAndFoundOneLevelUp) {
  // Binary, in the character's folder.
  write("user/bob/game.mud", MudWithAliases({"g1", "g2"}));
  write("user/bob/bob.MUD", MudWithAliases({"own"}));
  load("bob", "game.mud");
  EXPECT_EQ(settings().InheritedAliases, 2);
  EXPECT_EQ(settings().InheritedFile, "game.mud");
  EXPECT_TRUE(owner_.commands.empty());

  // A script, only in the settings directory itself: the second look finds it.
  fresh();
  write("user/shared.ksc", "alias s1\nalias s2\nalias s3\n");
  load("bob", "shared.ksc");
  // bob.MUD from the first half is still on disk: three aliases from the script are inherited, and
  // "own" makes the total 4.
  EXPECT_EQ(settings().InheritedAliases, 3);
  EXPECT_EQ(settings().Aliases.Count(), 4);
  EXPECT_TRUE(hasAlias("s3"));
  EXPECT_TRUE(hasAlias("own"));
}

TEST_F(LoadOrder, CharacterFileFormsDecideBinaryOrScript) {
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, bool>> files;  // path, is binary
    bool binaryRead;
    bool scriptRun;
    // A script alone still gives a name ending in .MUD, so a later save goes to a binary file and
    // not over the script.
    const char* fileNameEnd;
  };
  const Row rows[] = {
      {"mychar", {{"mychar.MUD", true}, {"mychar.KSC", false}}, true, true, "mychar.MUD"},
      {"mychar", {{"mychar.mud", true}}, true, false, "mychar.mud"},
      {"mychar", {{"mychar.KSC", false}}, false, true, "mychar.MUD"},
      {"mychar.txt", {{"mychar.txt", false}}, false, true, "mychar.MUD"},
      {"MyChar.Mud", {{"mychar.mud", true}}, true, false, "mychar.mud"},
      {"mychar", {}, false, false, "mychar.MUD"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(tmp_.path() / "user");
    for (const auto& [path, binary] : row.files) {
      // Binary files carry "bin" and scripts add "script", so the two aliases tell which files
      // were used.
      write(std::string("user/bob/") + path, binary ? MudWithAliases({"bin"}) : "alias script\n");
    }
    fresh();
    load(row.name);
    EXPECT_EQ(hasAlias("bin"), row.binaryRead);
    EXPECT_EQ(hasAlias("script"), row.scriptRun);
    EXPECT_TRUE(settings().FileName.ends_with(row.fileNameEnd)) << settings().FileName;
    EXPECT_EQ(settings().InheritedAliases, 0);
  }
}

TEST_F(LoadOrder, SavingAfterAScriptOnlyLoadLeavesTheScriptAlone) {
  const std::string script = "alias one\r\nalias two\r\n";
  const fs::path file = write("user/bob/mychar.txt", script);
  load("mychar.txt");
  ASSERT_TRUE(hasAlias("two"));
  SaveSettings(tmp_.path() / "user/bob", settings(), context_);
  EXPECT_EQ(test::ReadFileBytes(file), script);
  PrefData reread;
  // The save went to a new mychar.MUD beside the script, holding the two aliases that the script
  // added.
  LoadSettings((tmp_.path() / "user/bob/mychar.MUD").string(), reread);
  EXPECT_EQ(reread.Aliases.Count(), 2);
}

TEST_F(LoadOrder, OnlyAnOldCharacterFileMarksTheSettingsChanged) {
  test::MudParts old;
  old.version = 140;
  write("user/bob/game.mud", test::BuildMud(old));
  write("user/bob/bob.MUD", MudWithAliases({"own"}));
  load("bob", "game.mud");
  // Here the old file is only the inherited one, so the character's own settings have no reason to
  // be saved again.
  EXPECT_FALSE(settings().Modified);

  fresh();
  write("user/bob/bob.MUD", test::BuildMud(old));
  load("bob");
  EXPECT_TRUE(settings().Modified);
  EXPECT_FALSE(settings().LegacySyntax);
}

TEST_F(LoadOrder, ADamagedDefaultsFileIsReported) {
  // Nothing but a two-byte defaults file exists, and its error has to come out of the load instead
  // of leaving the character with empty settings.
  write("user/DEFAULT.MUD", std::string("\xA7\x01", 2));
  EXPECT_THROW(load("bob"), SettingsFileError);
}

class ScriptFile : public LoadOrder {};

TEST_F(ScriptFile, EveryLineEndFormSplitsLinesTheSameWay) {
  // A CR LF pair is one line end, but LF CR is two, which gives the empty line in the last form. A
  // final line end adds no extra line, and a last line without one still runs.
  const char* forms[] = {"a\r\nb\r\n\r\nc", "a\nb\n\nc\n", "a\rb\r\rc\r", "a\r\nb\n\rc"};
  for (const char* text : forms) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    owner_.commands.clear();
    RunScriptFile(write("s.ksc", text).string(), settings());
    EXPECT_EQ(owner_.commands, (std::vector<std::string>{"a", "b", "", "c"}));
  }
}

TEST_F(ScriptFile, LinesRunWithExpansionAndEchoOffAndBothComeBack) {
  settings().ExpandVars = true;
  settings().EchoMessages = true;
  RunScriptFile(write("s.ksc", "one\ntwo\n").string(), settings());
  EXPECT_EQ(owner_.expandDuring, (std::vector<bool>{false, false}));
  EXPECT_EQ(owner_.echoDuring, (std::vector<bool>{false, false}));
  EXPECT_TRUE(settings().ExpandVars);
  EXPECT_TRUE(settings().EchoMessages);

  // A command that fails midway leaves them as they were too.
  settings().ExpandVars = false;
  // The two switches differ here, so putting back one fixed value for both would be noticed.
  EXPECT_THROW(RunScriptFile(write("t.ksc", "throw\n").string(), settings()), std::runtime_error);
  EXPECT_FALSE(settings().ExpandVars);
  EXPECT_TRUE(settings().EchoMessages);
}

TEST_F(ScriptFile, LongLinesAreCutAndTheRestDropped) {
  const std::string longLine(kMaxScriptLine + 50, 'x');
  RunScriptFile(write("s.ksc", longLine + "\nnext\n").string(), settings());
  // Exactly two commands show that the 50 characters beyond the limit did not run as a line of
  // their own.
  ASSERT_EQ(owner_.commands.size(), 2u);
  EXPECT_EQ(owner_.commands[0], std::string(kMaxScriptLine, 'x'));
  EXPECT_EQ(owner_.commands[1], "next");
}

TEST_F(ScriptFile, NothingRunsWithoutOwnerForMissingOrBinaryFiles) {
  settings().Owner = nullptr;
  RunScriptFile(write("s.ksc", "alias x\n").string(), settings());
  EXPECT_TRUE(owner_.commands.empty());

  settings().Owner = &owner_;
  RunScriptFile((tmp_.path() / "missing.ksc").string(), settings());
  EXPECT_TRUE(owner_.commands.empty());

  // The name has no extension, so only the content can show that the file is binary.
  const fs::path binary = write("bob", MudWithAliases({"a"}));
  EXPECT_THROW(RunScriptFile(binary.string(), settings()), SettingsFileError);
  EXPECT_TRUE(owner_.commands.empty());
}

}  // namespace
}  // namespace tessel
