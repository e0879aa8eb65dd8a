/*
 * Checks the command editor's logic without its window: cutting the text into pieces, shaping and
 * sending them, the options in the INI file and the text files. CutEditorText divides a
 * TermModel's content by SendMode, and SendEditorText hands shaped lines to an EditorTarget, which
 * here records the calls. The rig's narrow wrap makes one logical line span several buffer lines,
 * the difference that sendFull turns on.
 */
#include "dialogs/model/command_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/term_metrics.h"
#include "tests/doubles/fake_services.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

// The editor's text area: 8 x 16 pixel cells, wrapping at column 10.
struct EditorRig {
  FixedMetrics metrics{8, 16};
  TermModel term;
  EditorRig() {
    term.SetDefColor(7);
    term.SetTextAttr(7);
    term.UpdateFontMetrics(metrics);
    term.ResizeTerm(40 * 8, 10 * 16);
    term.SetWordWrap(10);
  }
  // Lines written through the interpreter, the last without a line end.
  void Type(const std::string& text) { term.Write(text); }
};

// Logs what reaches the session in one ordered list, with run for parsed lines and send for raw
// ones. ConvertAnsi brackets its input, so the log shows whether the prefix was added before the
// conversion.
class RecordingTarget : public EditorTarget {
 public:
  std::vector<std::string> sent;
  char ComChar() const override { return '#'; }
  std::string ConvertAnsi(const std::string& text) override { return "<" + text + ">"; }
  void ExpandAndExecute(const std::string& text) override { sent.push_back("run " + text); }
  void SendCommand(const std::string& text) override { sent.push_back("send " + text); }
  void RepaintOutput() override { sent.push_back("repaint"); }
};

const std::string kLong = "abcdefghijklmnopqrstuvwxy";  // 25 characters: three buffer lines

TEST(CommandEditorPieces, CuttingTable) {
  // Positions are {column, line} in buffer lines, and a selection's end column is not included:
  // {2, 0} to {3, 1} over hello and #walk gives llo and #wa. An empty {} marks a position that the
  // mode does not use.
  struct Case {
    const char* what;
    SendMode mode;
    bool sendFull;
    TermPos selFrom, selTo, cursor;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"all, logical lines", SendMode::kAll, true, {}, {}, {}, {"hello", "#walk", kLong}},
      {"all, buffer lines",
       SendMode::kAll,
       false,
       {},
       {},
       {},
       {"hello", "#walk", "abcdefghij", "klmnopqrst", "uvwxy"}},
      {"a selection from the middle of a line",
       SendMode::kSelection,
       true,
       {2, 0},
       {3, 1},
       {},
       {"llo", "#wa"}},
      {"a selection inside one line", SendMode::kSelection, true, {1, 0}, {3, 0}, {}, {"el"}},
      {"a selection backwards", SendMode::kSelection, true, {3, 1}, {2, 0}, {}, {"llo", "#wa"}},
      {"a selection into a wrapped line",
       SendMode::kSelection,
       true,
       {4, 1},
       {5, 3},
       {},
       {"k", "abcdefghijklmno"}},
      {"a selection of wrapped parts",
       SendMode::kSelection,
       false,
       {8, 2},
       {2, 3},
       {},
       {"ij", "kl"}},
      {"the cursor's logical line", SendMode::kLine, true, {}, {}, {3, 3}, {kLong}},
      {"the cursor's buffer line", SendMode::kLine, false, {}, {}, {3, 3}, {"klmnopqrst"}},
  };
  for (const Case& c : cases) {
    EditorRig rig;
    rig.Type("hello\r#walk\r" + kLong);
    ASSERT_EQ(rig.term.GetLineCount(), 5) << c.what;
    if (c.mode == SendMode::kSelection) {
      rig.term.StartSelection(c.selFrom);
      rig.term.ExtendSelection(c.selTo);
    }
    if (c.mode == SendMode::kLine) rig.term.SetCursorPos(c.cursor.col, c.cursor.line);
    EXPECT_EQ(CutEditorText(rig.term, c.mode, c.sendFull, false), c.pieces) << c.what;
  }
}

TEST(CommandEditorPieces, ColoursTravelAsAnsiCodes) {
  EditorRig rig;
  rig.Type("\x1b[31mred\x1b[0m plain");
  const std::vector<std::string> plain = CutEditorText(rig.term, SendMode::kAll, true, false);
  // The last argument asks for colour codes. Which codes come is left open below; the word red
  // must stay whole.
  const std::vector<std::string> coloured = CutEditorText(rig.term, SendMode::kAll, true, true);
  EXPECT_EQ(plain, (std::vector<std::string>{"red plain"}));
  ASSERT_EQ(coloured.size(), 1u);
  EXPECT_NE(coloured[0].find("\x1b["), std::string::npos);
  EXPECT_NE(coloured[0].find("red"), std::string::npos);
}

// What each line becomes on its way out.
TEST(CommandEditorSend, ShapingTable) {
  // The text ends with a line end, so three lines go out, the third empty. That one gets no
  // prefix, even with parsing off, and the blank-line text replaces it as it stands. While parsing
  // is on, a line starting with the command character goes without prefix too.
  struct Case {
    const char* what;
    bool parse, prefix, syntax;
    std::string blankline;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"commands are not prefixed", true, true, false, "", {"run say hello", "run #walk", "run "}},
      {"raw lines all get the prefix",
       false,
       true,
       false,
       "",
       {"send say hello", "send say #walk", "send "}},
      {"no prefix", true, false, false, "", {"run hello", "run #walk", "run "}},
      {"an empty line sends the blank-line text",
       true,
       true,
       false,
       "look",
       {"run say hello", "run #walk", "run look"}},
      {"colour syntax after the prefix",
       true,
       true,
       true,
       "",
       {"run <say hello>", "run #walk", "run <>"}},
  };
  for (const Case& c : cases) {
    EditorRig rig;
    rig.Type("hello\r#walk\r");
    EditorOptions o;
    o.Parse = c.parse;
    o.Prefix = c.prefix;
    o.Syntax = c.syntax;
    o.EditColor = false;
    o.Blankline = c.blankline;
    RecordingTarget target;
    SendEditorText(rig.term, SendMode::kAll, o, "say ", &target);
    std::vector<std::string> expected = c.sent;
    // The command goes through ConvertAnsi as well when syntax is on, so the second entry of that
    // row is replaced here.
    if (c.syntax) expected[1] = "run <#walk>";
    expected.push_back("repaint");
    EXPECT_EQ(target.sent, expected) << c.what;
  }
  // Without a session nothing happens.
  EditorRig rig;
  rig.Type("hello");
  // There is no value to compare here: the null target has to be tolerated, and a crash would be
  // the failure.
  SendEditorText(rig.term, SendMode::kAll, EditorOptions{}, "", nullptr);
}

TEST(CommandEditorOptions, IniKeysAndPrefixList) {
  FakeIni ini;
  EditorOptions d = ReadEditorOptions(ini);
  EXPECT_TRUE(d.Parse);
  EXPECT_TRUE(d.Prefix);
  EXPECT_FALSE(d.Syntax);
  EXPECT_TRUE(d.EditColor);
  EXPECT_TRUE(d.SendFull);
  EXPECT_FALSE(d.AutoClear);
  EXPECT_EQ(d.EditWrap, -1);
  EXPECT_TRUE(d.PrefixList.empty());

  ini.WriteString("Settings", "PrefixStr", JoinPrefixList({"north", "south"}));
  EXPECT_EQ(ini.ReadString("settings", "prefixstr", ""), "\"north|south\"");
  WriteEditorOption(ini, "Parse", false);
  ini.WriteString("Settings", "EditWrap", "72");
  ini.WriteString("Settings", "Blankline", "look");
  EditorOptions r = ReadEditorOptions(ini);
  EXPECT_EQ(r.PrefixList, (std::vector<std::string>{"north", "south"}));
  EXPECT_FALSE(r.Parse);
  EXPECT_EQ(r.EditWrap, 72);
  EXPECT_EQ(r.Blankline, "look");
  // The quotes are optional when reading, blanks at the end of a prefix are kept, and an empty
  // quoted string gives an empty list, not a list with one empty prefix.
  EXPECT_EQ(SplitPrefixList("say |tell bob "), (std::vector<std::string>{"say ", "tell bob "}));
  EXPECT_TRUE(SplitPrefixList("\"\"").empty());

  std::vector<std::string> items = {"say ", "tell bob "};
  // CommitPrefix takes the list, the previous prefix and the newly entered one. An unchanged or
  // empty entry leaves the list alone; a known prefix moves to the front without a duplicate, and
  // a new one is put in front.
  CommitPrefix(items, "say ", "say ");
  CommitPrefix(items, "say ", "");
  EXPECT_EQ(items, (std::vector<std::string>{"say ", "tell bob "}));
  CommitPrefix(items, "say ", "tell bob ");
  EXPECT_EQ(items, (std::vector<std::string>{"tell bob ", "say "}));
  CommitPrefix(items, "", "ooc ");
  EXPECT_EQ(items, (std::vector<std::string>{"ooc ", "tell bob ", "say "}));
}

TEST(CommandEditorOptions, CaptureCountAndWrapSettings) {
  std::string error;
  EXPECT_EQ(CaptureCount("1", false, &error), 1);
  EXPECT_EQ(CaptureCount("12", false, &error), 12);
  EXPECT_EQ(CaptureCount("", false, &error), 0);
  EXPECT_EQ(CaptureCount("x", false, &error), 0);
  // The flag overrides the number and gives -1. Empty text and a lone letter count as 0 without an
  // error, but 12a yields no value and a message.
  EXPECT_EQ(CaptureCount("12", true, &error), -1);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(CaptureCount("12a", false, &error), std::nullopt);
  EXPECT_EQ(error, "'12a' is not a valid integer value");

  struct Case {
    int column;
    bool wrap, autoWrap, autoWrapEnabled, wrapColEnabled;
  };
  // Column 0 means no wrapping, -1 automatic wrapping and a positive number a fixed column;
  // Column() must give back what FromColumn took. Of these three, the fixed case alone opens the
  // column field for editing.
  const Case cases[] = {{0, false, false, false, false},
                        {-1, true, true, true, false},
                        {72, true, false, true, true}};
  for (const Case& c : cases) {
    const WrapOptions w = WrapOptions::FromColumn(c.column);
    EXPECT_EQ(w.Wrap, c.wrap) << c.column;
    EXPECT_EQ(w.AutoWrap, c.autoWrap) << c.column;
    EXPECT_EQ(w.AutoWrapEnabled, c.autoWrapEnabled) << c.column;
    EXPECT_EQ(w.WrapColEnabled, c.wrapColEnabled) << c.column;
    EXPECT_EQ(w.Column(), c.column);
  }
  WrapOptions w = WrapOptions::FromColumn(0);
  w.WrapClick(true);
  EXPECT_TRUE(w.AutoWrapEnabled);
  EXPECT_TRUE(w.WrapColEnabled);
  w.WrapCol = "60";
  EXPECT_EQ(w.Column(), 60);
  w.AutoWrapClick(true);
  EXPECT_FALSE(w.WrapColEnabled);
  EXPECT_EQ(w.Column(), -1);
  // Switching wrapping off wins over the automatic choice made before, so the column is 0 and not
  // -1.
  w.WrapClick(false);
  EXPECT_FALSE(w.AutoWrapEnabled);
  EXPECT_EQ(w.Column(), 0);
}

// Saved text loads back with the same characters and colours, a line far
// past 255 characters included.
TEST(CommandEditorFiles, SaveAndLoadKeepTextAndColours) {
  EditorRig rig;
  rig.term.SetWordWrap(0);
  const std::string longLine(300, 'x');
  rig.Type("\x1b[1;31mbold red\x1b[0m and \x1b[44mblue ground\x1b[0m\r" + longLine + "\rlast");
  std::vector<std::string> before;
  for (int i = 0; i < rig.term.GetLineCount(); ++i)
    before.push_back(rig.term.GetLogicalLineText(i, true, true));
  test::TempDir dir;
  const auto file = dir.path() / "text.txt";
  SaveEditorFile(rig.term, file);
  EXPECT_NE(test::ReadFileBytes(file).find(longLine + "\n"), std::string::npos);

  EditorRig again;
  again.term.SetWordWrap(0);
  std::vector<int> progress;
  const int lines = LoadEditorFile(again.term, file, [&](int n) {
    progress.push_back(n);
    return true;
  });
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
  std::vector<std::string> after;
  // Bounded by both counts, so lines that the reloaded text may hold beyond the saved ones are not
  // compared.
  for (int i = 0; i < again.term.GetLineCount() && i < static_cast<int>(before.size()); ++i)
    after.push_back(again.term.GetLogicalLineText(i, true, true));
  EXPECT_EQ(after, before);
  EXPECT_THROW(LoadEditorFile(again.term, dir.path() / "missing.txt"), std::runtime_error);
}

}  // namespace
}  // namespace tessel
