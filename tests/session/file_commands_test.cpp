#include "session/commands/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/path_context.h"
#include "session/commands/file_slots.h"
#include "tests/session/session_rig.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::SessionRig;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class FileCommands : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { ProgramComDefs() = {}; }
  void SetUp() override {
    PathContext::SetProcess(PathContext(SessionRig::ProgramFolder(), home.path()));
  }
  void TearDown() override { PathContext::SetProcess(PathContext::FromEnvironment()); }
  TMUDForm& s() { return rig.session(); }
  Lines Said() {
    Lines out = rig.Messages();
    rig.ClearSent();
    return out;
  }
  std::string Bytes(const std::string& name) { return test::ReadFileBytes(home.path() / name); }
  // The characters of the expansion, as they are sent or shown.
  std::string Expand(const std::string& text) { return s().ExpandText(text, 0, /*plain=*/true); }

  test::TempDir home;
  SessionRig rig;
};

TEST_F(FileCommands, TextSlotsWriteAppendAndReadByPosition) {
  rig.Run("#open 1 notes");
  EXPECT_EQ(Said(), Lines{"Opened notes.TXT as file 1"});
  ASSERT_TRUE(fs::exists(home.path() / "notes.TXT"));
  rig.Run("#write 1 first line;#write 1 say %3;#write 1 third");
  EXPECT_EQ(Bytes("notes.TXT"), "first line\nsay %3\nthird\n");
  EXPECT_EQ(ReadFileLine(s(), 1, 2), "say %3");
  EXPECT_EQ(ReadFileLine(s(), 1, 4), "");
  EXPECT_EQ(ReadFileLine(s(), 1, 3), "third");
  // Reading on goes line by line from where it stands; at the end, nothing.
  EXPECT_EQ(ReadFileLine(s(), 1, 1), "first line");
  EXPECT_EQ(ReadFileLine(s(), 1, 0), "say %3");
  EXPECT_EQ(ReadFileLine(s(), 1, 0), "third");
  EXPECT_EQ(ReadFileLine(s(), 1, 0), std::nullopt);
  // Written and then read: read from the start, not an error.
  rig.Run("#write 1 fourth");
  EXPECT_EQ(ReadFileLine(s(), 1, 0), "first line");
  rig.Run("#rewind 1");
  EXPECT_EQ(ReadFileLine(s(), 1, 0), "first line");
  // The read command runs a line with its own arguments as %1, %2 ...
  rig.ClearSent();
  rig.Run("#read 1 2 hello");
  EXPECT_EQ(rig.Sent(), Lines{"say hello"});
  // Closing empties the slot; a closed slot reads nothing.
  rig.ClearSent();
  rig.Run("#close 1;#close 1");
  EXPECT_EQ(Said(), Lines{"Closed notes.TXT on file 1"});
  EXPECT_EQ(ReadFileLine(s(), 1, 1), std::nullopt);
  rig.Run("#write 1 lost");
  EXPECT_EQ(Bytes("notes.TXT"), "first line\nsay %3\nthird\nfourth\n");
  // An existing file opens for reading; CR LF ends lines as well.
  home.write("win.txt", "one\r\ntwo\r\n");
  rig.Run("#open 2 WIN.txt");
  EXPECT_EQ(ReadFileLine(s(), 2, 2), "two");
}

TEST_F(FileCommands, RecordSlots) {
  rig.Run("#open 6 rec;#write 6 abc 0;#write 6 def 0");
  EXPECT_EQ(Said(), Lines{"Opened rec.TXT as file 6"});
  const std::string bytes = Bytes("rec.TXT");
  ASSERT_EQ(bytes.size(), 1024u);
  EXPECT_EQ(bytes.substr(256, 4),
            "\x03"
            "abc");
  EXPECT_EQ(bytes.substr(768, 4),
            "\x03"
            "def");
  EXPECT_EQ(bytes.substr(0, 256), std::string(256, '\0'));
  EXPECT_EQ(ReadFileLine(s(), 6, 0), "abc");
  EXPECT_EQ(ReadFileLine(s(), 6, 2), "def");
  EXPECT_EQ(ReadFileLine(s(), 6, 1), "");  // the record skipped by the append
  rig.Run("#open 7 pos;#write 7 {hello there} 3");
  EXPECT_EQ(ReadFileLine(s(), 7, 3), "hello there");
  EXPECT_EQ(ReadFileLine(s(), 7, 1), "");
  EXPECT_EQ(ReadFileLine(s(), 7, 9), "");
  // A long text keeps 255 characters; positions out of range do nothing.
  rig.Run("#write 7 " + std::string(300, 'x') + " 1");
  EXPECT_EQ(ReadFileLine(s(), 7, 1), std::string(255, 'x'));
  const auto size = fs::file_size(home.path() / "pos.TXT");
  rig.Run("#write 7 far 2000000000;#write 7 back -4");
  EXPECT_EQ(fs::file_size(home.path() / "pos.TXT"), size);
  EXPECT_EQ(ReadFileLine(s(), 7, -4), std::nullopt);
  // Record slot 6 and the scratch text slot of the show command are apart.
  home.write("shown.txt", "a line\n");
  rig.ClearSent();
  rig.Run("#type shown.txt");
  EXPECT_EQ(Said(), Lines{"a line"});
  EXPECT_EQ(ReadFileLine(s(), 6, 0), "abc");
  rig.Run("#erase 6");
  EXPECT_EQ(Said(), Lines{"rec.TXT erased."});
  EXPECT_FALSE(fs::exists(home.path() / "rec.TXT"));
  EXPECT_EQ(ReadFileLine(s(), 6, 0), std::nullopt);
}

TEST_F(FileCommands, NamesStayInTheUserFolder) {
  fs::create_directory(home.path() / "Logs");
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"#open 1 logs/Today", "Opened logs/Today.TXT as file 1"},
      {"#open 2 ../outside", "Not in the user folder, not used: ../outside.TXT"},
      {"#open 2 /etc/passwd", "Not in the user folder, not used: /etc/passwd.TXT"},
      {"#open 2 C:\\games\\a.log", "Not in the user folder, not used: C:\\games\\a.log"},
      {"#open 2 a/../../b", "Not in the user folder, not used: a/../../b.TXT"},
      {"#sendfile ../x.txt", "Not in the user folder, not used: ../x.txt"},
      {"#read ../x.txt", "Not in the user folder, not used: ../x.txt"},
      {"#type ../x.txt", "Not in the user folder, not used: ../x.txt"},
      // Settings, program and help files are never slots.
      {"#open 3 mine.MUD", nullptr},
      {"#open 3 mine.mud", nullptr},
      {"#open 3 tool.exe", nullptr},
      {"#open 11 x", nullptr},
  };
  for (const Case& c : cases) {
    rig.Run(c.line);
    EXPECT_EQ(Said(), c.message ? Lines{c.message} : Lines{}) << c.line;
  }
  EXPECT_TRUE(fs::exists(home.path() / "Logs" / "Today.TXT"));
  EXPECT_FALSE(fs::exists(home.path().parent_path() / "outside.TXT"));
  EXPECT_FALSE(fs::exists(home.path() / "mine.MUD"));
  // An absolute name inside the user folder is fine.
  rig.Run("#open 4 " + (home.path() / "abs").string());
  EXPECT_TRUE(fs::exists(home.path() / "abs.TXT"));
  rig.ClearSent();
  // A symbolic link that leads out is refused.
  test::TempDir elsewhere;
  fs::create_directory_symlink(elsewhere.path(), home.path() / "link");
  rig.Run("#open 5 link/x");
  EXPECT_EQ(Said(), Lines{"Not in the user folder, not used: link/x.TXT"});
  EXPECT_FALSE(fs::exists(elsewhere.path() / "x.TXT"));
}

TEST_F(FileCommands, ReadRunSendAndShowWholeFiles) {
  home.write("script.txt", "; a comment\nsay one\r\nsay two\n");
  rig.Run("#read script.txt");
  EXPECT_EQ(rig.Sent(), (Lines{"say one", "say two"}));
  rig.ClearSent();
  home.write("game.txt", "You see an orc.\r\n");
  rig.Run("#trigger {orc} {say kill}");
  rig.Run("#read game.txt RAW");
  EXPECT_EQ(rig.Sent(), Lines{"say kill"});
  rig.ClearSent();
  rig.Run("#sendfile script.txt {tell bob} {!}");
  EXPECT_EQ(rig.Sent(), (Lines{"tell bob say one !", "tell bob say two !"}));
  rig.ClearSent();
  home.write("list.txt", "apple pie\nbanana\napple tart\n");
  rig.Run("#type list.txt {apple*}");
  EXPECT_EQ(Said(), (Lines{"apple pie", "apple tart"}));
  // Showing a missing file creates nothing.
  rig.Run("#type missing");
  EXPECT_FALSE(fs::exists(home.path() / "missing.TXT"));
  // A slot by number; the abort flag stops a long listing.
  rig.Run("#open 3 list.txt");
  rig.ClearSent();
  rig.frame.abort = true;
  rig.Run("#type 3");
  EXPECT_EQ(Said(), Lines{});
  EXPECT_FALSE(rig.frame.abort);
  rig.Run("#type 3 banana");
  EXPECT_EQ(Said(), Lines{"banana"});
}

TEST_F(FileCommands, SlotFunctionsUseTheirOwnArguments) {
  home.write("lines.txt", "hit %1\nsay %3\nhit again\n");
  rig.Run("#open 2 lines.txt");
  EXPECT_EQ(Expand("%readall(2,hit*)"), "hit 2|hit again");
  EXPECT_EQ(Expand("%readall(2)"), "hit 2|say |hit again");
  EXPECT_EQ(Expand("%readline(2,2,x,world)"), "say x");
  EXPECT_EQ(Expand("%readline(2,9)"), "");
  EXPECT_EQ(Expand("%readline(4,1)"), "");
  // A quoted wildcard of the pattern is the character, whether the call is
  // expanded or comes through a command line.
  home.write("stars.txt", "a*b\naxxb\n");
  rig.Run("#open 5 stars.txt");
  EXPECT_EQ(Expand("%readall(5,a*b)"), "a*b|axxb");
  EXPECT_EQ(Expand("%readall(5,a~*b)"), "a*b");
  rig.ClearSent();
  rig.Run("say %readall(5,a~*b) %readall(5,a*b)");
  EXPECT_EQ(rig.Sent(), Lines{"say a*b a*b|axxb"});
}

TEST_F(FileCommands, CloseAnotherNumberClosesThatWindow) {
  std::vector<std::unique_ptr<RecordingView>> views;
  for (int i = 2; i <= 12; ++i) {
    views.push_back(std::make_unique<RecordingView>());
    rig.Add("w" + std::to_string(i)).SetView(views.back().get());
  }
  rig.Run("#close 12");
  EXPECT_EQ(views.back()->calls, Lines{"RequestClose"});
  EXPECT_TRUE(views[0]->calls.empty());
  for (int i = 2; i <= 12; ++i) rig.session(i - 1).SetView(nullptr);
}

}  // namespace
}  // namespace tessel
