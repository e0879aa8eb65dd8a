// The list layouts of settings files across the versions where they changed,
// and what old files become when saved again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "tests/core/mud_bytes.h"

namespace tessel {
namespace {

using test::BuildMud;
using test::Bytes;
using test::EmptyLists;
using test::MudParts;

// The same few entries in every list, in the layout of version v: items
// 15-18 (the parallel lists up to 106).
std::string FixtureLists(int v) {
  Bytes b(v);
  if (v <= 106) {
    b.i16(2).text("1136").text("1089");       // 15 macro key texts
    b.i16(2).text("cast heal").text("");      //    macro commands
    b.i16(2).text("go").text("@hp");          // 16 alias names
    b.i16(2).text("north").text("50");        //    alias values
    b.i16(1).text("hungry");                  // 17 trigger patterns
    b.i16(1).text("eat");                     //    commands
    b.i16(1).text("xfood");                   //    classes, option character first
    b.i16(1).text(std::string("ns\x04", 3));  // 18 direction entries
    b.i16(1).text("north");                   //    commands
    return b.str();
  }
  b.i16(1136).text("cast heal");  // 15
  b.i16(65).text("dropped");      //    plain "A" is no macro key
  b.i16(0);
  b.text("go").text("north");  // 16
  if (v >= 122) b.text("");
  b.text("@hp").text("50");
  if (v >= 122) b.text("'100'");
  b.text("");
  b.text("hungry").text("eat").text("xfood");  // 17
  b.b(true).b(false).b(true);                  //    enabled, on load, on newline
  if (v >= 118) b.b(false).b(true);            //    alarm, expression
  if (v >= 140) b.b(true).b(false).b(true);    //    disable on load, on prompt, case
  b.text("");
  b.letter('n').letter('s');  // 18
  if (v >= 128) b.u8(0);
  b.text("north");
  b.letter(0);
  return b.str();
}

// Item 20: one button in use and one slot without captions.
std::string FixtureButtons(int v) {
  Bytes b(v);
  int records = v >= 116 ? 2 : 16;
  if (v >= 116) b.i16(records);
  for (int i = 0; i < records; ++i) {
    bool used = i == 0;
    if (v >= 148) {
      b.b(used);
      if (!used) continue;
    }
    b.text(used ? "On" : "", 13).text(used ? "Off" : "", 13).text(used ? "1" : "");
    b.text(used ? "on" : "").text(used ? "off" : "").text(used ? "flag" : "", 13);
    if (v >= 145) b.i16(used ? 70 : 0).i16(25).i16(5).i16(6).u8(0x1E).u8(7).b(used);
    if (v >= 147) b.b(false).b(false).b(true).i16(2).text("b.bmp");
  }
  return b.str();
}

MudParts Fixture(int v) {
  MudParts parts;
  parts.version = v;
  parts.splitPercent = 55;
  parts.lists = FixtureLists(v);
  parts.tabWords = Bytes(v).i16(1).text("kick").str();
  parts.buttons = FixtureButtons(v);
  if (v >= 126)
    parts.windows = Bytes(v)
                        .i16(1)
                        .text("Chat", 32)
                        .text("chat.log", 128)
                        .i16(10)
                        .i16(20)
                        .i16(300)
                        .i16(200)
                        .u8(3)
                        .str();
  if (v >= 121) parts.speedMenu = Bytes(v).text("Look").text("look").text("").str();
  if (v >= 123) parts.ansiTable = Bytes(v).i16(1).text("c0").str();
  return parts;
}

struct Line {
  int from, to;  // the versions that give this line
  const char* text;
};

// What the fixtures read as, from the file layout's rules.
const std::vector<Line> kExpected = {
    {0, 999, "OwnFont=\"Fixedsys\""},
    {0, 999, "Macro[0]=\"1136\",\"cast heal\""},
    {0, 106, "Macro[1]=\"1089\",\"\""},
    {0, 999, "Alias[0]=\"go\",\"north\",\"\""},
    {0, 121, "Alias[1]=\"@hp\",\"50\",\"\""},
    // The class of a variable is its default value, which the load puts in.
    {122, 999, "Alias[1]=\"@hp\",\"100\",\"'100'\""},
    {0, 106,
     "Trigger[0]=\"hungry\",\"eat\",\"food\",Enabled=1,EnableOnLoad=1,OnNewline=1,IsAlarm=0,"
     "IsExpression=0,DisableOnLoad=0,OnPrompt=0,CaseSensitive=0,TrigOnTrig=1,Verbatim=0,IsColor=0"},
    {107, 117,
     "Trigger[0]=\"hungry\",\"eat\",\"food\",Enabled=1,EnableOnLoad=0,OnNewline=1,IsAlarm=0,"
     "IsExpression=0,DisableOnLoad=0,OnPrompt=0,CaseSensitive=0,TrigOnTrig=1,Verbatim=0,IsColor=0"},
    {118, 139,
     "Trigger[0]=\"hungry\",\"eat\",\"food\",Enabled=1,EnableOnLoad=0,OnNewline=1,IsAlarm=0,"
     "IsExpression=1,DisableOnLoad=0,OnPrompt=0,CaseSensitive=0,TrigOnTrig=1,Verbatim=0,IsColor=0"},
    {140, 149,
     "Trigger[0]=\"hungry\",\"eat\",\"food\",Enabled=1,EnableOnLoad=0,OnNewline=1,IsAlarm=0,"
     "IsExpression=1,DisableOnLoad=1,OnPrompt=0,CaseSensitive=1,TrigOnTrig=1,Verbatim=0,IsColor=0"},
    // Old direction entries go in as they stand; before 128 no map direction.
    {0, 106, "Direction[0]=\"ns\\x04\",\"north\""},
    {107, 127, "Direction[0]=\"ns\\x0a\",\"north\""},
    {128, 999, "Direction[0]=\"ns\\x00\",\"north\""},
    {0, 999, "TabWord[0]=\"kick\""},
    // Sized and placed by the bar until buttons had a size.
    {0, 144,
     "Button[0]=\"On\",\"Off\",\"1\",\"on\",\"off\",\"flag\",Width=60,Height=23,Left=1,Top=1,"
     "OnColor=0,OffColor=0,IsToggle=1,AutoSize=1,AutoPos=1,Separator=0,Margin=-1,Bitmap=\"\""},
    {145, 146,
     "Button[0]=\"On\",\"Off\",\"1\",\"on\",\"off\",\"flag\",Width=70,Height=25,Left=5,Top=6,"
     "OnColor=30,OffColor=7,IsToggle=1,AutoSize=0,AutoPos=0,Separator=0,Margin=-1,Bitmap=\"\""},
    {147, 999,
     "Button[0]=\"On\",\"Off\",\"1\",\"on\",\"off\",\"flag\",Width=70,Height=25,Left=5,Top=6,"
     "OnColor=30,OffColor=7,IsToggle=1,AutoSize=0,AutoPos=0,Separator=1,Margin=2,"
     "Bitmap=\"b.bmp\""},
    // 147 keeps every record, captions or not.
    {147, 147,
     "Button[1]=\"\",\"\",\"\",\"\",\"\",\"\",Width=0,Height=25,Left=5,Top=6,"
     "OnColor=30,OffColor=7,IsToggle=0,AutoSize=0,AutoPos=0,Separator=1,Margin=2,"
     "Bitmap=\"b.bmp\""},
    {126, 999, "Window[0]=\"Chat\",\"chat.log\",Top=10,Left=20,Width=300,Height=200,Flag=3"},
    // The items after the lists still line up.
    {0, 102, "OwnForeground[0]=0x414141"},
    {103, 999, "OwnForeground[0]=0x010000"},
    {0, 999, "OwnForeground[15]=0x01000f"},
    {121, 999, "MenuItem[0]=\"Look\",\"look\""},
    {123, 999, "AnsiTable[0]=\"c0\""},
};

int CountPrefix(const std::string& dump, const std::string& prefix) {
  int n = 0;
  for (std::size_t at = dump.find(prefix); at != std::string::npos; at = dump.find(prefix, at + 1))
    if (at == 0 || dump[at - 1] == '\n') ++n;
  return n;
}

TEST(MudFileLayouts, EachLayoutReadsItsEntriesAndSurvivesResaving) {
  const int versions[] = {'#', 106, 107, 113, 114, 115, 116, 122,
                          128, 137, 138, 144, 145, 146, 147, 148};
  for (int v : versions) {
    PrefData p(nullptr, nullptr);
    ASSERT_NO_THROW(ReadSettingsBytes(BuildMud(Fixture(v)), p, "old.mud", nullptr)) << v;
    const std::string dump = MudDump(p);
    for (const Line& line : kExpected) {
      if (v < line.from || v > line.to) continue;
      EXPECT_NE(dump.find(std::string("\n") + line.text), std::string::npos)
          << "version " << v << " lacks " << line.text << "\n"
          << dump;
    }
    EXPECT_EQ(CountPrefix(dump, "Macro["), v <= 106 ? 2 : 1) << v;
    EXPECT_EQ(CountPrefix(dump, "Alias["), 2) << v;
    EXPECT_EQ(CountPrefix(dump, "Trigger["), 1) << v;
    EXPECT_EQ(CountPrefix(dump, "Button["), v == 147 ? 2 : 1) << v;

    // Saved in the current version and read again, nothing is lost.
    PrefData again(nullptr, nullptr);
    ReadSettingsBytes(WriteSettingsBytes(p, true), again, "new.mud", nullptr);
    EXPECT_EQ(test::DumpDiff(MudDump(again), dump), "") << "version " << v;
  }
}

TEST(MudFileLayouts, FileWithoutVersionStartsWithItsCommandCharacter) {
  PrefData p(nullptr, nullptr);
  MudParts parts = Fixture('#');
  ReadSettingsBytes(BuildMud(parts), p, "old.mud", nullptr);
  EXPECT_EQ(p.OwnChars[kComChar], '#');
  EXPECT_EQ(p.Version, '#');
  EXPECT_FALSE(p.BoldOff);
  EXPECT_EQ(p.AliasValue("go"), "north");
  // Every text was a block of 256 bytes, the captions of 13.
  EXPECT_EQ(p.SpamCommand, "spam");
  EXPECT_EQ(p.StatusLineDef, "status");
}

TEST(MudFileLayouts, ParallelListsTakeMacroTextsAsTheyStand) {
  // Key texts are appended unchecked, even one that is no key; lists of
  // different lengths pair up to the shorter one.
  Bytes lists(106);
  lists.i16(2).text("1136").text("0");
  lists.i16(2).text("look").text("zero");
  lists.i16(2).text("go").text("run");
  lists.i16(1).text("north");
  for (int i = 0; i < 5; ++i) lists.i16(0);
  MudParts parts;
  parts.version = 106;
  parts.lists = lists.str();
  PrefData p(nullptr, nullptr);
  p.SetMacro(1136, 32, "earlier");
  ReadSettingsBytes(BuildMud(parts), p, "old.mud", nullptr);
  ASSERT_EQ(p.MacroKeys.Count(), 3);
  EXPECT_EQ(p.MacroKeys.Get(1), "1136");
  EXPECT_EQ(p.MacroCommands.Get(1), "look");
  EXPECT_EQ(p.MacroKeys.Get(2), "0");
  EXPECT_EQ(p.MacroCommands.Get(2), "zero");
  EXPECT_EQ(p.Aliases.Count(), 1);
  EXPECT_EQ(p.AliasValue("go"), "north");
}

TEST(MudFileLayouts, TriggerFlagsAndClassesByVersion) {
  struct Case {
    int v;
    const char* pattern;
    const char* cls;
    std::vector<int> flags;  // the flag bytes in file order
    const char* wantPattern;
    const char* wantClass;
    // OnPrompt, CaseSensitive, IsColor, TrigOnTrig, Verbatim
    std::vector<int> want;
  } cases[] = {
      // Before 140 OnPrompt is the opposite of OnNewline.
      {117, "p", "!c", {1, 1, 0}, "p", "c", {1, 0, 0, 1, 0}},
      {139, "p", "!c", {1, 1, 1, 0, 0}, "p", "c", {0, 0, 0, 1, 0}},
      // 140 has no colour, trigger-on-trigger or verbatim bytes.
      {140, "p", "!c", {1, 1, 1, 0, 0, 1, 1, 0}, "p", "c", {1, 0, 0, 1, 0}},
      // The option character in front of the class went with 150.
      {149, "p", "!c", {1, 1, 1, 0, 0, 0, 0, 0}, "p", "c", {0, 0, 0, 1, 0}},
      {150, "p", "!c", {1, 1, 1, 0, 0, 0, 0, 0}, "p", "!c", {0, 0, 0, 1, 0}},
      {153, "p", "c", {1, 1, 1, 0, 0, 0, 0, 0, 1}, "p", "c", {0, 0, 1, 1, 0}},
      {159, "p", "c", {1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1}, "p", "c", {0, 0, 1, 0, 1}},
      // Auto-login triggers before 159 match verbatim and with case.
      {139, "Name:", "xautolog", {1, 1, 1, 0, 0}, "Name:", "autolog", {0, 1, 0, 1, 1}},
      {158, "Name:", "autolog", {1, 1, 1, 0, 0, 0, 0, 0, 0}, "Name:", "autolog", {0, 1, 0, 1, 1}},
      {158, "Name:", " autolog", {1, 1, 1, 0, 0, 0, 0, 0, 0}, "Name:", " autolog", {0, 1, 0, 1, 1}},
      {158, "Name:", "autolog2", {1, 1, 1, 0, 0, 0, 0, 0, 0}, "Name:", "autolog2", {0, 0, 0, 1, 0}},
      // 159 to 161 anchored a verbatim auto-login pattern.
      {160,
       "Name:",
       "autolog",
       {1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1},
       "^Name:",
       "autolog",
       {0, 1, 0, 1, 1}},
      {161,
       "^Pw:",
       "autolog",
       {1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1},
       "^Pw:",
       "autolog",
       {0, 1, 0, 1, 1}},
      {160,
       "Name:",
       "autolog",
       {1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0},
       "Name:",
       "autolog",
       {0, 1, 0, 1, 0}},
      {162,
       "Name:",
       "autolog",
       {1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1},
       "Name:",
       "autolog",
       {0, 1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Bytes lists(c.v);
    lists.i16(0).text("");
    lists.text(c.pattern).text("cmd").text(c.cls);
    for (int f : c.flags) lists.u8(f);
    lists.text("").letter(0);
    MudParts parts;
    parts.version = c.v;
    parts.lists = lists.str();
    PrefData p(nullptr, nullptr);
    ASSERT_NO_THROW(ReadSettingsBytes(BuildMud(parts), p, "t.mud", nullptr)) << c.v;
    ASSERT_EQ(p.Triggers.Count(), 1) << c.v;
    const TriggerRec* t = p.Triggers.Get(0);
    EXPECT_EQ(t->Pattern, c.wantPattern) << c.v << " " << c.cls;
    EXPECT_EQ(t->Class, c.wantClass) << c.v << " " << c.cls;
    EXPECT_EQ(
        std::vector<int>({t->OnPrompt, t->CaseSensitive, t->IsColor, t->TrigOnTrig, t->Verbatim}),
        c.want)
        << c.v << " " << c.cls;
  }
}

TEST(MudFileLayouts, AliasesFollowTheFilesOwnCharacters) {
  Bytes lists(167);
  lists.i16(0);
  lists.text(".north").text(".3n").text("");
  lists.text("@hp").text("5").text("\"100\"");
  lists.text("run").text(".2e").text("");
  lists.text("").text("").letter(0);
  for (auto [chars, names] : {std::pair<std::string, std::vector<std::string>>{
                                  "#;$!%/", {"/north", "/3n", "$hp", "100", "run", "/2e"}},
                              {"#;@!%.", {".north", ".3n", "@hp", "100", "run", ".2e"}}}) {
    MudParts parts;
    parts.chars = chars;
    parts.lists = lists.str();
    PrefData p(nullptr, nullptr);
    ReadSettingsBytes(BuildMud(parts), p, "t.mud", nullptr);
    ASSERT_EQ(p.Aliases.Count(), 3) << chars;
    std::vector<std::string> got;
    for (const AliasRec* a : p.Aliases) {
      got.push_back(a->Name);
      got.push_back(a->Value);
    }
    EXPECT_EQ(got, names) << chars;
  }
}

TEST(MudFileLayouts, MacroCodesTheKeyRulesRefuseAreDropped) {
  MudParts parts;
  parts.lists =
      Bytes(167).i16(65).text("a").i16(1089).text("ctrl a").i16(0).text("").text("").u8(0).str();
  PrefData p(nullptr, nullptr);
  ReadSettingsBytes(BuildMud(parts), p, "t.mud", nullptr);
  ASSERT_EQ(p.MacroKeys.Count(), 1);
  EXPECT_EQ(p.MacroKeys.Get(0), "1089");
}

TEST(MudFileLayouts, WindowsReplaceTheOnesAtTheirPlace) {
  auto file = [](const char* name) {
    MudParts parts;
    parts.windows = Bytes(167).i16(1).text(name).text("").i16(1).i16(2).i16(3).i16(4).u8(0).str();
    return BuildMud(parts);
  };
  PrefData p(nullptr, nullptr);
  ReadSettingsBytes(file("first"), p, "a.mud", nullptr);
  ReadSettingsBytes(file("second"), p, "b.mud", nullptr);
  ASSERT_EQ(p.Windows.Count(), 1);
  EXPECT_EQ(p.Windows.Get(0)->Name, "second");
}

TEST(MudFileLayouts, CorrectionsAfterReading) {
  // The colour table keeps its last 28 entries; with no buttons the bar is
  // hidden; a reconnect delay is never below 10; a remembered menu item is
  // forgotten at load.
  Bytes table(167);
  table.i16(30);
  for (int i = 0; i < 30; ++i) table.text("e" + std::to_string(i));
  MudParts parts;
  parts.ansiTable = table.str();
  parts.reconnectDelay = 4;
  PrefData p(nullptr, nullptr);
  ReadSettingsBytes(BuildMud(parts), p, "t.mud", nullptr);
  ASSERT_EQ(p.AnsiTable.Count(), 28);
  EXPECT_EQ(p.AnsiTable.Get(0), "e2");
  EXPECT_EQ(p.AnsiTable.Get(27), "e29");
  EXPECT_EQ(p.ButtonBarPos, 4);
  EXPECT_EQ(p.ReconnectDelay, 10);
  EXPECT_EQ(p.DblClickItem, 2) << "the file does not remember menu items";

  MudParts remembering;
  remembering.rememberMenuItem = true;
  remembering.buttons = Bytes(167)
                            .i16(1)
                            .b(true)
                            .text("B")
                            .text("")
                            .text("")
                            .text("")
                            .text("")
                            .text("")
                            .i16(0)
                            .i16(0)
                            .i16(0)
                            .i16(0)
                            .u8(0)
                            .u8(0)
                            .b(false)
                            .b(true)
                            .b(true)
                            .b(false)
                            .i16(-1)
                            .text("")
                            .str();
  PrefData q(nullptr, nullptr);
  ReadSettingsBytes(BuildMud(remembering), q, "t.mud", nullptr);
  EXPECT_EQ(q.DblClickItem, -1);
  EXPECT_EQ(q.ButtonBarPos, 1) << "kept while there are buttons";
}

}  // namespace
}  // namespace tessel
