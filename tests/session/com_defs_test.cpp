#include "session/language/com_defs.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/tempdir.h"

namespace tessel {
namespace {

std::filesystem::path GeneratedFile() {
  return std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT";
}

const ComDefList& Generated() {
  static const ComDefList list = LoadComDefFile(GeneratedFile());
  return list;
}

TComDef Def(std::string name, std::uint8_t kind, std::uint8_t exact = 0) {
  TComDef def;
  def.DefName = std::move(name);
  def.DefKind = kind;
  def.ExactName = exact;
  return def;
}

// The numbers the command set and the function set act on.
const std::set<int> kCommandNumbers = {
    1,   3,   4,   6,   7,   9,   11,  12,  14,  17,  18,  19,  21,  22,  24,  25,  26,
    27,  30,  32,  33,  34,  40,  41,  45,  46,  47,  49,  50,  52,  54,  56,  57,  58,
    60,  61,  62,  65,  66,  67,  68,  69,  70,  71,  73,  74,  78,  79,  84,  85,  86,
    87,  88,  90,  91,  92,  94,  95,  96,  97,  100, 101, 102, 103, 109, 111, 112, 114,
    116, 119, 121, 122, 124, 126, 127, 130, 147, 148, 149, 150, 151, 153, 154, 155, 156,
    157, 158, 159, 160, 161, 162, 163, 164, 166, 167, 172, 173, 174, 175, 176, 177, 178,
    179, 180, 182, 183, 184, 185, 186, 187, 189, 190, 191, 193, 194, 196};
const std::set<int> kFunctionNumbers = {
    2,   5,   8,   10,  13,  15,  16,  20,  23,  28,  29,  31,  35,  36,  37,  38,  39,
    43,  44,  48,  51,  53,  55,  59,  63,  64,  72,  75,  76,  77,  80,  81,  82,  83,
    89,  93,  98,  99,  104, 105, 106, 107, 108, 110, 113, 115, 117, 118, 120, 123, 125,
    128, 129, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145,
    146, 152, 165, 168, 169, 170, 171, 181, 188, 192, 197, 198, 199};

TEST(ComDefsGenerated, HeaderIsVersionSixLevelTwentyThreeWith199Records) {
  std::string bytes = test::ReadFileBytes(GeneratedFile());
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x06\x17\xc7\x00", 4));
  EXPECT_EQ(Generated().level, ComDefRequiredLevel);
  EXPECT_EQ(Generated().defs.size(), 199u);
}

// The words other parts of the program write into commands and scripts (the
// settings export, the slow-walk and auto-login triggers, the trigger commands
// the display commands make, recording, the script import) must reach their
// numbers whatever their letter case.
TEST(ComDefsGenerated, FixedKeywordsFindTheirNumbers) {
  struct Case {
    const char* word;
    std::set<int> numbers;
  };
  const Case cases[] = {
      {"alias", {6}},    {"func", {183}},       {"path", {111}},    {"trigger", {167, 3}},
      {"alarm", {7}},    {"key", {78}},         {"button", {14}},   {"ok", {109}},
      {"t-", {161}},     {"cw", {33}},          {"highlite", {68}}, {"sub", {159}},
      {"gag", {62}},     {"nomap", {101}},      {"cr", {32}},       {"rec", {124}},
      {"say", {50, 54}}, {"if", {71}},          {"action", {3}},    {"variable", {61}},
      {"var", {61, 92}}, {"substitute", {159}}, {"loop", {87}},     {"session", {151}},
      {"tick", {162}},   {"type", {173}},       {"erase", {49}},    {"save", {148}},
      {"read", {122}},   {"load", {86}},
  };
  for (const auto& c : cases) {
    std::string upper = c.word, mixed = c.word;
    for (char& ch : upper) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
    mixed[0] = upper[0];
    for (const std::string& word : {std::string(c.word), upper, mixed}) {
      int number = Generated().FindComDef(KindCommand, word).number;
      EXPECT_TRUE(c.numbers.count(number)) << word << " found " << number;
    }
  }
}

TEST(ComDefsGenerated, KindsFollowTheNumbers) {
  const auto& list = Generated();
  for (int n = 1; n <= 199; ++n) {
    const TComDef* def = list.Def(n);
    ASSERT_NE(def, nullptr);
    int expected = kCommandNumbers.count(n)    ? KindCommand
                   : kFunctionNumbers.count(n) ? KindFunction
                                               : KindNone;
    EXPECT_EQ(def->DefKind, expected) << "number " << n;
    // Each name finds its own definition: no earlier one of its kind takes it.
    if (expected != KindNone) {
      EXPECT_EQ(list.FindComDef(def->DefKind, def->DefName).number, n) << def->DefName;
    }
  }
  EXPECT_EQ(list.Def(42)->DefKind, KindNone);
  EXPECT_EQ(list.Def(195)->DefKind, KindNone);
}

// Conditions, loop bodies, stored commands, trigger patterns, the names of
// settings items, the format text and the status definitions are read again
// later; a type that prepares them would expand them once, too early.
TEST(ComDefsGenerated, ArgumentsReadLaterStayAsWritten) {
  struct Case {
    int number;
    int arg;  // 1-based
  };
  const Case cases[] = {
      {3, 1},   {3, 2},   {167, 1}, {167, 2}, {7, 1},   {7, 2},   {6, 1},   {6, 2},
      {183, 1}, {183, 2}, {183, 3}, {61, 1},  {92, 1},  {4, 1},   {78, 1},  {78, 2},
      {14, 2},  {14, 3},  {111, 1}, {71, 1},  {71, 2},  {71, 3},  {175, 1}, {175, 2},
      {189, 1}, {189, 2}, {19, 2},  {19, 3},  {52, 1},  {9, 1},   {58, 2},  {84, 2},
      {87, 2},  {191, 2}, {102, 1}, {25, 2},  {166, 1}, {155, 1}, {155, 3}, {158, 1},
      {158, 3}, {159, 1}, {159, 2}, {27, 2},  {33, 2},  {62, 1},  {68, 1},  {68, 2},
      {101, 1}, {176, 1}, {179, 1}, {180, 1}, {116, 1}, {59, 1},  {72, 1},  {72, 2},
      {72, 3},  {20, 2},  {20, 3},  {53, 1},  {53, 3},  {55, 1},  {124, 1}, {127, 1},
  };
  for (const auto& c : cases) {
    int type = Generated().Def(c.number)->ArgType[c.arg - 1];
    EXPECT_TRUE(ArgTypeUnprepared(type))
        << "number " << c.number << " argument " << c.arg << " has type " << ArgTypeName(type);
  }
  // And a trigger pattern is never of the pattern type either, which would
  // freeze the variables in it at definition time.
  for (int n : {3, 7, 167, 27, 33, 62, 68, 101, 159, 179}) {
    for (auto type : Generated().Def(n)->ArgType) EXPECT_NE(type, ArgPattern) << n;
  }
}

TEST(ComDefsLookup, MatchesByPrefixKindAndExactName) {
  ComDefList list;
  list.defs = {Def("alias", KindCommand), Def("alarm", KindCommand), Def("a", KindCommand, 1),
               Def("left", KindFunction), Def("Upper", KindCommand), Def("kill", KindCommand, 1),
               Def("len", KindFunction)};
  list.defs[0].ArgType = {ArgAliasID, ArgCommand, ArgEmpty};
  list.defs[0].PreExpanded = 1;
  struct Case {
    int kind;
    const char* word;
    int number;
  };
  const Case cases[] = {
      {KindCommand, "al", 1},       // a prefix: the first in list order wins
      {KindCommand, "ala", 2},      //
      {KindCommand, "ALIAS", 1},    // the typed word is lower-cased
      {KindCommand, "a", 3},        // one letter: only an exact-name definition
      {KindCommand, "aliases", 0},  // longer than the name
      {KindCommand, "upper", 0},    // a name stored with capitals is never found
      {KindCommand, "Upper", 0},    //
      {KindCommand, "le", 0},       // a function is not a command
      {KindFunction, "le", 4},      //
      {KindFunction, "len", 7},     //
      {KindFunction, "al", 0},      // and a command not a function
      {KindCommand, "ki", 0},       // exact names need the whole word
      {KindCommand, "KILL", 6},     //
      {KindCommand, "", 0},         //
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list.FindComDef(c.kind, c.word).number, c.number) << c.word;
  }
  ComDefMatch match = list.FindComDef(KindCommand, "alias");
  EXPECT_EQ(match.argTypes, (std::array<std::uint8_t, 3>{ArgAliasID, ArgCommand, ArgEmpty}));
  EXPECT_TRUE(match.preExpanded);
}

TEST(ComDefsFile, OneRecordHasTheExpectedBytes) {
  TComDef def;
  def.DefGroup = 1;
  def.DefName = "alias";
  def.DefKind = KindCommand;
  def.ArgType = {ArgName, ArgString, ArgEmpty};
  def.ArgLabel = {"name", "value", ""};
  def.DefHelp = "alias";
  def.Required = {1, 0, 0};
  std::string expected(
      "\x06\x17\x01\x00"  // version 6, level 23, one record
      "\x01"              // group
      "\x05\x00"
      "alias\0"   // name
      "\x00\x00"  // no description
      "\x01"      // kind
      "\x18"
      "\x04\x00"
      "name\0"  // argument 1
      "\x03"
      "\x05\x00"
      "value\0"  // argument 2
      "\x00"
      "\x00\x00"  // argument 3
      "\x05\x00"
      "alias\0"  // help topic
      "\x01\x00\x00"
      "\x00"
      "\x00",  // required, exact, pre-expanded
      4 + 1 + 8 + 2 + 1 + 8 + 9 + 3 + 8 + 5);
  EXPECT_EQ(WriteComDefs(6, 23, {def}), expected);
  ComDefList list = ParseComDefs(expected);
  ASSERT_EQ(list.defs.size(), 1u);
  EXPECT_EQ(list.defs[0], def);
}

TEST(ComDefsFile, EachVersionReadsItsOwnFields) {
  TComDef def;
  def.DefGroup = 7;
  def.DefName = "show";
  def.DefDescription = "show a text";
  def.DefKind = KindCommand;
  def.ArgType = {ArgString, ArgNumber, ArgEmpty};
  def.ArgLabel = {"text", "count", ""};
  def.DefHelp = "show";
  def.Required = {0, 1, 1};  // deliberately unlike the labels
  def.ExactName = 1;
  def.PreExpanded = 1;
  struct Case {
    int version;
    int level;
    std::array<std::uint8_t, 3> required;
    int exact;
    int pre;
  };
  const Case cases[] = {
      {1, 6, {1, 1, 0}, 0, 0},   // flags from the labels
      {2, 6, {0, 1, 1}, 0, 0},   //
      {4, 6, {0, 1, 1}, 1, 0},   //
      {5, 23, {0, 1, 1}, 1, 0},  // the level byte from here on
      {6, 23, {0, 1, 1}, 1, 1},  //
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    auto file = dir.write("v" + std::to_string(c.version) + ".dat",
                          WriteComDefs(c.version, 23, {def, def}));
    ComDefList list = LoadComDefFile(file);
    SCOPED_TRACE("version " + std::to_string(c.version));
    EXPECT_EQ(list.level, c.level);
    ASSERT_EQ(list.defs.size(), 2u);
    const TComDef& got = list.defs[1];
    EXPECT_EQ(got.DefName, "show");
    EXPECT_EQ(got.DefDescription, "show a text");
    EXPECT_EQ(got.DefHelp, "show");
    EXPECT_EQ(got.ArgType, def.ArgType);
    EXPECT_EQ(got.ArgLabel, def.ArgLabel);
    EXPECT_EQ(got.Required, c.required);
    EXPECT_EQ(got.ExactName, c.exact);
    EXPECT_EQ(got.PreExpanded, c.pre);
  }
}

TEST(ComDefsFile, EmptyShortAndAbsentFiles) {
  ComDefList empty = ParseComDefs(WriteComDefs(6, 23, {}));
  EXPECT_EQ(empty.level, 23);
  EXPECT_TRUE(empty.defs.empty());

  // Cut anywhere before the end of the last record: nothing is used.
  std::string whole = test::ReadFileBytes(GeneratedFile());
  ASSERT_FALSE(whole.empty());
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    ComDefList list = ParseComDefs(std::string_view(whole).substr(0, cut));
    if (list.level != 0 || !list.defs.empty()) {
      ADD_FAILURE() << "a file cut to " << cut << " bytes was used";
      break;
    }
  }
  // A count larger than the records that follow.
  std::string overCount = WriteComDefs(6, 23, {Def("one", KindCommand)});
  overCount[2] = 2;
  EXPECT_EQ(ParseComDefs(overCount).level, 0);

  test::TempDir dir;
  EXPECT_EQ(LoadComDefFile(dir.path() / "TESSEL.DAT").level, 0);
  EXPECT_EQ(LoadComDefs(dir.path()), 0);
  EXPECT_TRUE(ProgramComDefs().defs.empty());
  EXPECT_EQ(FindComDef(KindCommand, "alias").number, 0);
}

TEST(ComDefsFile, ProgramListIsFoundWhateverTheLetterCase) {
  test::TempDir dir;
  dir.write("tessel.dat", WriteComDefs(6, 23, {Def("alias", KindCommand)}));
  EXPECT_EQ(LoadComDefs(dir.path()), 23);
  EXPECT_EQ(FindComDef(KindCommand, "al").number, 1);
  ProgramComDefs() = {};
}

}  // namespace
}  // namespace tessel
