/*
 * Checks how PathContext picks the user, program and current folders, and when it touches the
 * disk. The rule for the user folder is driven through environment variables, which ScopedEnv
 * changes for one block and then puts back, so the tests do not affect each other. The tests that
 * need real folders work below a temporary one.
 */
#include "core/path_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/tempdir.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the scope of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid after the variable changes. A variable that was not set leaves old_ without a value,
    // which is different from one that was set to an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, while an empty string leaves it set but empty.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used below
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// TESSEL_HOME wins and is taken as it is. Next comes XDG_DATA_HOME with "tessel" appended, and
// last HOME with .local/share/tessel. An empty TESSEL_HOME counts as not set, and a relative
// XDG_DATA_HOME is passed over.
TEST(PathContext, UserFolderRuleFromTheEnvironment) {
  {
    ScopedEnv home("TESSEL_HOME", "/srv/tessel-home");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(PathContext::UserFolderFromEnvironment(), fs::path("/srv/tessel-home"));
  }
  {
    ScopedEnv home("TESSEL_HOME", "");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(PathContext::UserFolderFromEnvironment(), fs::path("/xdg/tessel"));
  }
  {
    ScopedEnv home("TESSEL_HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
    ScopedEnv user("HOME", "/home/someone");
    EXPECT_EQ(PathContext::UserFolderFromEnvironment(),
              fs::path("/home/someone/.local/share/tessel"));
  }
}

TEST(PathContext, ProgramFolderIsTheExecutablesFolder) {
  fs::path folder = PathContext::ExecutableFolder();
  // This ties the test to the name of its own binary: it must be built as test_core.
  EXPECT_TRUE(fs::exists(folder / "test_core")) << folder;
  EXPECT_EQ(PathContext::FromEnvironment().ProgramFolder(), folder);
}

TEST(PathContext, UserFolderIsCreatedOnFirstUse) {
  test::TempDir tmp;
  fs::path user = tmp.path() / "deep" / "user";
  PathContext paths(tmp.path() / "prog", user, tmp.path());
  // Constructing the object creates nothing. The first call of UserFolder makes the folder
  // together with its missing parent "deep".
  EXPECT_FALSE(fs::exists(user));
  EXPECT_EQ(paths.UserFolder(), user);
  EXPECT_TRUE(fs::is_directory(user));
  EXPECT_FALSE(fs::exists(tmp.path() / "prog"));  // the program folder is never written
  // It holds the passwords: its owner's alone, whatever the user's mask.
  EXPECT_EQ(fs::status(user).permissions() & fs::perms::all, fs::perms::owner_all);

  // A folder that is there already keeps its mode.
  fs::path shared = tmp.path() / "shared/";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  PathContext(tmp.path() / "prog", shared, tmp.path()).UserFolder();
  // The mask with perms::all leaves the nine permission bits, so a set-group-ID bit passed on by
  // the parent folder does not matter.
  EXPECT_EQ(fs::status(shared).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // A name with a trailing separator is made the same way.
  fs::path trailing = tmp.path() / "other" / "";
  // The path ends in an empty file name, so its parent_path is already "other". The check
  // therefore looks at "other" itself for the private mode.
  PathContext(tmp.path() / "prog", trailing, tmp.path()).UserFolder();
  EXPECT_EQ(fs::status(tmp.path() / "other").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(PathContext, FolderChoices) {
  test::TempDir tmp;
  PathContext paths(tmp.path() / "prog", tmp.path() / "user", tmp.path() / "cur");
  // Choice 0 gives the user folder whatever the text says, and choice 1 the current folder. Choice
  // 2 uses the text: an absolute path as it is, a relative one below the current folder with
  // backslashes turned into slashes, and the user folder when the text is empty or starts with a
  // drive letter.
  EXPECT_EQ(paths.ChoiceFolder(0, "/x"), tmp.path() / "user");
  EXPECT_EQ(paths.ChoiceFolder(1, ""), tmp.path() / "cur");
  EXPECT_EQ(paths.ChoiceFolder(2, "/srv/mud"), fs::path("/srv/mud"));
  EXPECT_EQ(paths.ChoiceFolder(2, "logs\\old"), tmp.path() / "cur" / "logs/old");
  EXPECT_EQ(paths.ChoiceFolder(2, ""), tmp.path() / "user");
  EXPECT_EQ(paths.ChoiceFolder(2, "C:\\MUD"), tmp.path() / "user");

  // Without an explicit current folder, the process's one at each use.
  PathContext live(tmp.path(), tmp.path());
  EXPECT_EQ(live.CurrentFolder(), fs::current_path());
}

}  // namespace
}  // namespace tessel
