/*
 * Checks how buffer text is read, selected, deleted, recoloured and searched. Each test fills a
 * model through SetBuffer, runs an operation and compares the text, attributes or positions that
 * result. The last character of a line carries its meaning: '\n' is a wrap break, so the next line
 * continues it, while '\r' is a hard end, and the last line may have neither. Positions are
 * {column, line}, counted from 0, and a range stops before its end position. The tables build a
 * new model for each case, so no state passes between rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "terminal/term_model.h"
#include "tests/terminal/term_fixture.h"

namespace tessel {
namespace {

using test::Attrs;
using test::Runs;
using test::SetBuffer;
using test::Texts;

TEST(GetRangeText, WrapBreaksVanishAndHardEndsDependOnTheForm) {
  TermModel m;
  m.SetDefColor(7);
  SetBuffer(m, {"Hello \n", "world\r", "next"});
  EXPECT_EQ(m.GetRangeText({0, 0}, {kEndOfLine, 2}, false), "Hello world\r\nnext");
  EXPECT_EQ(m.GetRangeText({0, 0}, {kEndOfLine, 2}, true), "Hello world\rnext");
  EXPECT_EQ(m.GetRangeText({2, 0}, {3, 1}, false), "llo wor");
  EXPECT_EQ(m.GetRangeText({0, 1}, {kEndOfLine, 1}, false), "world");  // -1: no line end
  EXPECT_EQ(m.GetRangeText({0, 1}, {9, 1}, false), "world\r\n");       // past it: included
  EXPECT_EQ(m.GetRangeText({0, 3}, {0, 4}, false), "");                // past the end
}

TEST(GetRangeText, SgrCodesDescribeEachAttributeChange) {
  // The low three bits hold the colour with red as 4 and blue as 1, the reverse of the SGR order,
  // so 4 becomes 31, 2 becomes 32 and 1 in the background becomes 44. In 14 the bright bit is
  // dropped and the remaining 6 becomes 33. An effect can only be switched off by a reset, so
  // "0;31" has to name the colour again, whereas a change from red to green needs no reset.
  const Attr red = 4, green = 2, yellowBold = 14 | kAttrBold, blueBack = 7 | (1 << 4);
  struct Case {
    const char* name;
    LineBuffer line;
    const char* sgr;
  } cases[] = {
      {"red word then default", Runs({{"red", red}, {" rest", 7}}), "\x1b[31mred\x1b[0m rest"},
      // Set effects repeat before every character; brightness is not written.
      {"bold yellow run", Runs({{"ab", yellowBold}}), "\x1b[0;1;33ma\x1b[1mb\x1b[0m"},
      {"background only", Runs({{"x", blueBack}, {"y", 7}}), "\x1b[44mx\x1b[0my"},
      {"change mid-word", Runs({{"a", red}, {"b", green}}), "\x1b[31ma\x1b[32mb\x1b[0m"},
      {"effect switched off", Runs({{"a", red | kAttrBold}, {"b", red}}),
       "\x1b[0;1;31ma\x1b[0;31mb\x1b[0m"},
      {"bright colour", Runs({{"a", 12}}), "\x1b[31ma\x1b[0m"},
      {"default throughout", Runs({{"plain", 7}}), "plain"},
  };
  for (const auto& c : cases) {
    TermModel m;
    m.SetDefColor(7);
    SetBuffer(m, std::vector<LineBuffer>{c.line});
    EXPECT_EQ(m.GetRangeText({0, 0}, {kEndOfLine, 0}, true), c.sgr) << c.name;
  }
}

TEST(GetRangeText, SgrCodesAcrossLinesAndInPartsOfThem) {
  const Attr red = 4, green = 2;
  struct Case {
    const char* name;
    std::vector<LineBuffer> lines;
    TermPos from, to;
    const char* sgr;
    // Left out by the rows that use plain grey; only the last row replaces it.
    Attr defColor = 7;
  };
  // Codes depend on attribute changes, not on lines: red that goes on after a wrap break is not
  // written twice. A selected hard end belongs to its run, so the closing reset follows the '\r'.
  // When the default attribute itself is bold, nothing needs resetting, and the text ends without
  // a reset.
  const std::vector<Case> cases = {
      {"a colour across a wrap break",
       {Runs({{"ab", 7}, {"cd\n", red}}), Runs({{"ef", red}, {"g\r", 7}})},
       {0, 0},
       {kEndOfLine, 1},
       "ab\x1b[31mcdef\x1b[0mg"},
      {"a line end in a coloured run",
       {Runs({{"hi\r", red}})},
       {0, 0},
       {9, 0},
       "\x1b[31mhi\r\x1b[0m"},
      {"part of a line",
       {Runs({{"abc", red}, {"def", green}})},
       {1, 0},
       {4, 0},
       "\x1b[31mbc\x1b[32md\x1b[0m"},
      {"up to a wrap break",
       {Runs({{"ab\n", red}}), Runs({{"c", red}})},
       {0, 0},
       {3, 0},
       "\x1b[31mab\x1b[0m"},
      {"from the middle of a wrapped line",
       {Runs({{"ab\n", red}}), Runs({{"cd", green}})},
       {1, 0},
       {1, 1},
       "\x1b[31mb\x1b[32mc\x1b[0m"},
      {"plain lines",
       {Runs({{"plain\r", 7}}), Runs({{"text", 7}})},
       {0, 0},
       {kEndOfLine, 1},
       "plain\rtext"},
      // A default colour with an effect repeats it before every character.
      {"an effect in the default colour",
       {Runs({{"ab\r", 7 | kAttrBold}})},
       {0, 0},
       {9, 0},
       "\x1b[1ma\x1b[1mb\x1b[1m\r",
       7 | kAttrBold},
  };
  for (const Case& c : cases) {
    TermModel m;
    m.SetDefColor(c.defColor);
    SetBuffer(m, c.lines);
    EXPECT_EQ(m.GetRangeText(c.from, c.to, true), c.sgr) << c.name;
  }
}

TEST(LogicalLines, BoundsAndTextSpanTheWrappedLines) {
  TermModel m;
  SetBuffer(m, {"first\r", "a long \n", "wrapped \n", "line\r", "prompt> "});
  TermPos first, last;
  m.GetLogicalLine(2, first, last, true);
  EXPECT_EQ(first, (TermPos{0, 1}));
  EXPECT_EQ(last, (TermPos{4, 3}));
  m.GetLogicalLine(2, first, last, false);
  EXPECT_EQ(first, (TermPos{0, 2}));
  m.GetLogicalLine(99, first, last, true);
  EXPECT_EQ(first.line, 4);  // too large: the last line

  EXPECT_EQ(m.GetLogicalLineText(3, false, true), "a long wrapped line");
  EXPECT_EQ(m.GetLogicalLineText(3, false, false), "line");
  // A negative line means the last one, but a line past the end gives empty text here, unlike
  // GetLogicalLine above, which falls back to the last line.
  EXPECT_EQ(m.GetLogicalLineText(-1, false, true), "prompt> ");
  EXPECT_EQ(m.GetLogicalLineText(0, false, true), "first");
  EXPECT_EQ(m.GetLogicalLineText(5, false, true), "");
}

TEST(TextAccess, WordsLinesAndAttributes) {
  TermModel m;
  m.SetDefColor(7);
  SetBuffer(m, std::vector<LineBuffer>{Runs({{"say foo_bar2, ok\r", 7}}), Runs({{"", 7}}),
                                       Runs({{"ab", 7}, {"cd", 4}, {"\n", 7}}), Runs({{"ef", 2}})});
  // Letters, digits and the underscore make up a word, so each column from the 'f' at 4 to the '2'
  // at 11 gives the same word, and the comma at 12 ends it.
  for (int col = 4; col <= 11; ++col) EXPECT_EQ(m.GetWordAt({col, 0}), "foo_bar2") << col;
  // Column 3 is the blank after "say"; a position just behind a word still finds that word.
  EXPECT_EQ(m.GetWordAt({3, 0}), "say");
  EXPECT_EQ(m.GetWordAt({14, 0}), "ok");
  // An empty line has no word, so both bounds fall on the position asked for.
  auto [from, to] = m.GetWordBounds({0, 1});
  EXPECT_EQ(from, (TermPos{0, 1}));
  EXPECT_EQ(to, (TermPos{0, 1}));
  EXPECT_EQ(m.GetWordAt({1, -1}), "ef");   // a negative line: the last one
  EXPECT_EQ(m.GetWordAt({3, 2}), "abcd");  // stops before the wrap break
  EXPECT_EQ(m.GetLineText({5, 0}), "say foo_bar2, ok");

  EXPECT_EQ(m.GetAttrAt({2, 2}, false), 4);
  EXPECT_EQ(m.GetAttrAt({4, 2}, false), 7);  // the line end
  EXPECT_EQ(m.GetAttrAt({9, 2}, false), 7);  // past the line
  EXPECT_EQ(m.GetAttrAt({5, 2}, true), 2);   // counted on over the wrap break
}

TEST(Selection, OrderedEndsAndTheLineEndRule) {
  TermModel m;
  SetBuffer(m, {"abc\r", "defgh\r", "ij"});
  // The anchor stays at {2, 1} through the next calls. Extending to a position before it makes the
  // anchor the end of the selection, so start and end are always in buffer order.
  m.StartSelection({2, 1});
  EXPECT_FALSE(m.HasSelection());
  m.ExtendSelection({1, 0});
  EXPECT_EQ(m.SelStart(), (TermPos{1, 0}));
  EXPECT_EQ(m.SelEnd(), (TermPos{2, 1}));
  EXPECT_EQ(m.GetSelText(), "bc\r\nde");
  // Here kEndOfLine becomes column 6, the five letters plus the '\r', whereas GetRangeText leaves
  // the line end out for the same column.
  m.ExtendSelection({kEndOfLine, 1});  // to the end, line end included
  EXPECT_EQ(m.SelEnd(), (TermPos{6, 1}));
  EXPECT_EQ(m.GetSelText(), "fgh\r\n");
  m.ExtendSelection({2, 1});  // back onto the anchor: empty
  EXPECT_FALSE(m.HasSelection());
  m.SelectAll();
  EXPECT_EQ(m.GetSelText(), "abc\r\ndefgh\r\nij");
  m.ClearSelection();
  EXPECT_EQ(m.GetSelText(), "");

  // Of 300 letters 255 come back, so a long line is cut rather than returned whole.
  SetBuffer(m, {std::string(300, 'x')});
  m.SelectAll();
  EXPECT_EQ(m.GetSelText().size(), 255u);
}

// ---- DeleteRange

struct DeleteCase {
  const char* name;
  TermPos from, to;
  // False throughout the table, where columns belong to the physical line; the logical form is
  // tried after the loop.
  bool logical;
  std::vector<std::string> lines;
  TermPos cursorBefore, cursorAfter;
};

TEST(DeleteRange, Table) {
  const std::vector<std::string> plain = {"abcdef\r", "ghij\r", "klmn\r", "op"};
  const std::vector<std::string> wrapped = {"abc \n", "defg \n", "hi\r", ""};
  const DeleteCase cases[] = {
      {"within a line",
       {1, 0},
       {3, 0},
       false,
       {"adef\r", "ghij\r", "klmn\r", "op"},
       {5, 0},
       {3, 0}},
      {"a mark inside collapses",
       {1, 0},
       {3, 0},
       false,
       {"adef\r", "ghij\r", "klmn\r", "op"},
       {2, 0},
       {1, 0}},
      {"across two lines", {4, 0}, {2, 1}, false, {"abcdij\r", "klmn\r", "op"}, {3, 1}, {5, 0}},
      {"across three lines", {2, 0}, {1, 2}, false, {"ablmn\r", "op"}, {1, 3}, {1, 1}},
      {"to the end keeps the line end",
       {2, 1},
       {kEndOfLine, 1},
       false,
       {"abcdef\r", "gh\r", "klmn\r", "op"},
       {1, 2},
       {1, 2}},
      {"past the end joins",
       {2, 1},
       {10, 1},
       false,
       {"abcdef\r", "ghklmn\r", "op"},
       {1, 2},
       {3, 1}},
      {"an emptied line goes", {0, 1}, {0, 2}, false, {"abcdef\r", "klmn\r", "op"}, {0, 3}, {0, 2}},
      {"the last line stays even when empty",
       {0, 2},
       {2, 3},
       false,
       {"abcdef\r", "ghij\r", ""},
       {2, 3},
       {0, 2}},
      {"marks before the range stay",
       {3, 1},
       {1, 2},
       false,
       {"abcdef\r", "ghilmn\r", "op"},
       {1, 1},
       {1, 1}},
  };
  for (const auto& c : cases) {
    TermModel m;
    SetBuffer(m, {plain.begin(), plain.end()});
    m.SetCursorPos(c.cursorBefore.col, c.cursorBefore.line);
    m.DeleteRange(c.from, c.to, c.logical);
    EXPECT_EQ(Texts(m), c.lines) << c.name;
    EXPECT_EQ(m.Cursor(), c.cursorAfter) << c.name;
  }

  // Columns counted within a wrapped logical line.
  TermModel m;
  // Logical columns skip the wrap break: "abc " takes 0 to 3 and "defg " starts at 4, so 2 to 6
  // covers parts of both lines. The two remainders become one line, and the pushed position moves
  // up by one line with its text.
  SetBuffer(m, {wrapped.begin(), wrapped.end()});
  m.PushPosition({1, 2});
  m.DeleteRange({2, 0}, {6, 0}, true);  // "c " and "de"
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"abfg \n", "hi\r", ""}));
  EXPECT_EQ(m.PositionStack().back(), (TermPos{1, 1}));
  // The columns now run from 'a' at 0 to the blank at 4, so the range starts at the 'g'. Its end
  // lies past the '\r', so that hard end goes as well and the last line is joined on, which leaves
  // a single line.
  m.DeleteRange({3, 0}, {9, 0}, true);  // " ", the wrap break and "hi\r"
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"abf"}));
}

TEST(DeleteRange, KeepsTheAttributesOfWhatRemains) {
  TermModel m;
  SetBuffer(m,
            std::vector<LineBuffer>{Runs({{"ab", 1}, {"cd\r", 2}}), Runs({{"ef", 3}, {"g", 4}})});
  // The 'a' and the 'g' come from different lines, and each must keep its own attribute after the
  // join.
  m.DeleteRange({1, 0}, {2, 1}, false);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"ag"}));
  EXPECT_EQ(Attrs(m, 0), (std::vector<Attr>{1, 4}));
}

// ---- SetRangeAttr

TEST(SetRangeAttr, Table) {
  // The value is 0x17: the low hex digit is the foreground, the next one the background, and the
  // effect bits lie above them.
  const Attr base = 7 | (1 << 4);  // grey on blue
  struct Case {
    const char* name;
    TermPos from, to;
    Attr attr;
    // The flags choose which part of the attribute is taken. Complete replaces the whole word,
    // fore takes the low digit and here also bold (0x17 becomes 0x14 with bold), and back takes
    // the second digit (0x17 becomes 0x27). With 0 the colours are ignored and the effects are
    // toggled by exclusive or, so the 3 in that row changes nothing.
    std::uint16_t flags;
    std::vector<Attr> line0, line1;
  } cases[] = {
      {"complete",
       {1, 0},
       {3, 0},
       0x1F,
       kColorComplete,
       {base, 0x1F, 0x1F, 7},
       {base, base, base, 7}},
      {"foreground",
       {0, 0},
       {1, 0},
       4 | kAttrBold,
       kColorFore,
       {0x14 | kAttrBold, base, base, 7},
       {base, base, base, 7}},
      {"background",
       {0, 0},
       {1, 0},
       2 << 4,
       kColorBack,
       {0x27, base, base, 7},
       {base, base, base, 7}},
      {"effects are inverted",
       {0, 0},
       {2, 0},
       kAttrReverse | kAttrUnderline | 3,
       0,
       {base ^ 0x500, base ^ 0x500, base, 7},
       {base, base, base, 7}},
      {"on into the continuation line",
       {2, 0},
       {5, 0},
       0x0C,
       kColorComplete,
       {base, base, 0x0C, 7},
       {0x0C, 0x0C, base, 7}},
      {"to the end, line ends untouched",
       {0, 0},
       {kEndOfLine, 1},
       0x70,
       kColorComplete,
       {0x70, 0x70, 0x70, 7},
       {0x70, 0x70, 0x70, 7}},
      {"flag bits never reach the word",
       {0, 0},
       {1, 0},
       0xE00F,
       kColorComplete,
       {0x0F, base, base, 7},
       {base, base, base, 7}},
  };
  for (const auto& c : cases) {
    TermModel m;
    m.SetDefColor(7);
    SetBuffer(m, std::vector<LineBuffer>{Runs({{"abc", base}, {"\n", 7}}),
                                         Runs({{"def", base}, {"\r", 7}})});
    m.SetRangeAttr(c.from, c.to, c.attr, c.flags);
    EXPECT_EQ(Attrs(m, 0), c.line0) << c.name;
    EXPECT_EQ(Attrs(m, 1), c.line1) << c.name;
  }
}

TEST(SetRangeAttr, ReverseTwiceRestoresAndSetLineAttrCoversTheLogicalLine) {
  TermModel m;
  m.SetDefColor(7);
  SetBuffer(m, std::vector<LineBuffer>{Runs({{"ab", 4}, {"c", 0x84}, {"\n", 7}}),
                                       Runs({{"de", 2}, {"\r", 7}}), Runs({{"x", 5}})});
  auto before0 = Attrs(m, 0);
  m.SetRangeAttr({0, 0}, {kEndOfLine, 0}, kAttrReverse, 0);
  EXPECT_NE(Attrs(m, 0), before0);
  // Toggling the same bit twice cancels out, whatever colours lie under it.
  m.SetRangeAttr({0, 0}, {kEndOfLine, 0}, kAttrReverse, 0);
  EXPECT_EQ(Attrs(m, 0), before0);

  m.SetLineAttr(1, 0x1E, kColorComplete, true);
  EXPECT_EQ(Attrs(m, 0), (std::vector<Attr>{0x1E, 0x1E, 0x1E, 7}));
  EXPECT_EQ(Attrs(m, 1), (std::vector<Attr>{0x1E, 0x1E, 7}));
  EXPECT_EQ(Attrs(m, 2), (std::vector<Attr>{5}));
  m.SetLineAttr(2, kAttrBold, 0, false);
  EXPECT_EQ(Attrs(m, 2), (std::vector<Attr>{5 | kAttrBold}));
}

// ---- FindText

TEST(FindText, Table) {
  struct Case {
    const char* name;
    // Line -1 means the buffer's beginning when searching forward and its end when searching
    // backward.
    TermPos start;
    bool forward;
    const char* text;
    // A hit is refused when a letter stands right before it: "nexit" is passed over, but "1exit"
    // counts because a digit is no letter.
    bool wholeWord;
    std::optional<TermPos> hit;
  } cases[] = {
      {"case is ignored", {0, -1}, true, "exits", false, TermPos{8, 0}},
      {"hit at column 0", {0, -1}, true, "obVIOUS", false, TermPos{0, 0}},
      {"inside a word", {0, 1}, true, "exit", false, TermPos{1, 1}},
      {"whole word: only a letter before counts", {0, 1}, true, "exit", true, TermPos{7, 1}},
      {"a text continued on the next line is not found", {0, 2}, true, "exit", false, std::nullopt},
      {"backward from a negative start", {0, -1}, false, "exit", false, TermPos{7, 1}},
      {"backward from mid-line", {6, 1}, false, "exit", false, TermPos{1, 1}},
      {"column -1 starts at the end of the line",
       {kEndOfLine, 0},
       true,
       "nexit",
       false,
       TermPos{0, 1}},
      {"hit at the end of the buffer", {0, -1}, true, "end", false, TermPos{3, 3}},
      {"the start position itself counts", {7, 1}, true, "exit", false, TermPos{7, 1}},
      {"not found", {0, -1}, true, "north", false, std::nullopt},
      {"empty text", {0, -1}, true, "", false, std::nullopt},
  };
  for (const auto& c : cases) {
    TermModel m;
    // The word "exit" is split over the last two lines here, and a search looks at each line by
    // itself, so it must not match.
    SetBuffer(m, {"Obvious EXITS:\r", "nexit 1exit\r", "wrapped ex\n", "it end"});
    EXPECT_EQ(m.FindText(c.start, c.forward, c.text, c.wholeWord, false), c.hit) << c.name;
    EXPECT_FALSE(m.HasSelection()) << c.name;
  }
}

TEST(FindText, ShowSelectsTheHit) {
  TermModel m;
  SetBuffer(m, {"Obvious EXITS:\r"});
  // The last argument asks for the hit to be selected. The selection ends behind the last letter,
  // at 8 + 5 = 13, and returns the buffer's capitals, not the text searched for.
  ASSERT_EQ(m.FindText({0, -1}, true, "exits", false, true), (TermPos{8, 0}));
  EXPECT_EQ(m.SelStart(), (TermPos{8, 0}));
  EXPECT_EQ(m.SelEnd(), (TermPos{13, 0}));
  EXPECT_EQ(m.GetSelText(), "EXITS");
}

TEST(FindText, ShowSelectsTheHitAndBringsItIntoView) {
  TermModel m;
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(80 * 8, 10 * 16);
  std::vector<std::string> lines(40, "filler\r");
  lines[3] = "Obvious EXITS:\r";
  std::vector<LineBuffer> buffers;
  for (const auto& l : lines) buffers.push_back(Runs({{l, 7}}));
  SetBuffer(m, buffers);
  m.UpdateScrollPos();
  ASSERT_EQ(m.TopLine(), 30);

  auto hit = m.FindText({0, -1}, true, "exits", false, true);
  ASSERT_EQ(hit, (TermPos{8, 3}));
  EXPECT_EQ(m.SelStart(), (TermPos{8, 3}));
  EXPECT_EQ(m.SelEnd(), (TermPos{13, 3}));
  EXPECT_GT(m.SplitPos(), 0);  // the history pane opened to show it
  // The hit has to lie inside the history pane, from its first line up to but not including the
  // line behind its last row.
  EXPECT_LE(m.SplitTop(), 3);
  EXPECT_GT(m.SplitTop() + m.SplitRows(), 3);
  EXPECT_EQ(m.Cursor(), (TermPos{0, 0}));  // read-only: the cursor stays

  TermModel e;
  e.UpdateFontMetrics(FixedMetrics(8, 16));
  e.ResizeTerm(80 * 8, 10 * 16);
  // Without a split the main view itself has to move, and without read-only mode the cursor goes
  // to the hit.
  e.SetAllowSplit(false);
  e.SetReadOnly(false);
  SetBuffer(e, buffers);
  // Starts at the bottom, so that a top line of 3 afterwards proves the search moved the view.
  e.SetTopLine(30);
  ASSERT_EQ(e.FindText({0, -1}, true, "exits", false, true), (TermPos{8, 3}));
  EXPECT_EQ(e.TopLine(), 3);
  EXPECT_EQ(e.Cursor(), (TermPos{8, 3}));
  // Near the end the view stops at the last full page.
  ASSERT_EQ(e.FindText({0, 38}, true, "filler", false, true), (TermPos{0, 38}));
  EXPECT_EQ(e.TopLine(), 30);
}

}  // namespace
}  // namespace tessel
