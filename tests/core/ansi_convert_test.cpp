#include "core/ansi_convert.h"

#include <gtest/gtest.h>

#include "core/pref_data.h"

namespace tessel {
namespace {

// A conversion table whose entries say what they are: c0-c15 for the
// foreground colours, b0-b7 for the backgrounds, then the templates.
void FillTable(PrefData& p, int entries = kAnsiTableSize) {
  p.AnsiTable.Clear();
  for (int i = 0; i < entries; ++i) {
    std::string text = i < 16    ? "c" + std::to_string(i)
                       : i < 24  ? "b" + std::to_string(i - 16)
                       : i == 24 ? "F"
                       : i == 25 ? "B"
                       : i == 26 ? "F/B"
                                 : "R";
    p.AnsiTable.Add(text);
  }
}

TEST(ConvertAnsiText, ConvertsSequencesThroughTheTable) {
  struct Case {
    const char* text;
    const char* converted;
    const char* raw;
  } cases[] = {
      // The leading 1 sets bold, so 31 becomes 39: ANSI 9 is PC colour 12.
      {"\x1b[1;31m", "c12", "%e[1;31m"},
      {"a\x1b[31mb", "ac4b", "a%e[31mb"},
      {"\x1b[44m", "b1", "%e[44m"},
      {"\x1b[31;44m", "c4/b1", "%e[31;44m"},
      {"\x1b[1;33;41m", "c14/b4", "%e[1;33;41m"},
      {"\x1b[0m", "R", "%e[0m"},
      {"\x1b[m", "R", "%e[m"},
      {"\x1b[0;1;31;44m", "", "%e[0;1;31;44m"},  // four numbers convert to nothing
      // Bold lasts from one sequence to the next until a 0 clears it.
      {"\x1b[1m\x1b[32m", "c10", "%e[1m%e[32m"},
      {"\x1b[1;32m\x1b[0m\x1b[32m", "c10Rc2", "%e[1;32m%e[0m%e[32m"},
      // Template letters that no number fills drop the sequence.
      {"x\x1b[31;1my", "xy", "x%e[31;1my"},
      {"\x1b[0;1;31m", "", "%e[0;1;31m"},
      {"\x1b[1;37;49m", "", "%e[1;37;49m"},
      // Cut short or overlong: no reading past the end, no overflow.
      {"\x1b[31", "c4", "%e[31"},
      {"ab\x1b", "abR", "ab%e"},
      {"\x1b[99999999999999999999999m", "", "%e[99999999999999999999999m"},
  };
  PrefData p(nullptr, nullptr);
  FillTable(p);
  p.SyntaxColors = true;
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertAnsiText(c.text, false, p), c.converted) << c.text + 1;
    EXPECT_EQ(ConvertAnsiText(c.text, true, p), c.raw) << c.text + 1;
  }
  p.SyntaxColors = false;
  EXPECT_EQ(ConvertAnsiText("a\x1b[1;31mb", false, p), "ab");
  EXPECT_EQ(ConvertAnsiText("a\x1b[1;31mb", true, p), "a%e[1;31mb");
  p.ParamChar = '&';
  EXPECT_EQ(ConvertAnsiText("\x1b[0m", true, p), "&e[0m");
}

TEST(ConvertAnsiText, InsertedTextIsCutAndNotScannedAgain) {
  PrefData p(nullptr, nullptr);
  p.SyntaxColors = true;
  FillTable(p);
  p.AnsiTable.SetAt(4, "FB");
  EXPECT_EQ(ConvertAnsiText("\x1b[31m", false, p), "FB");
  p.AnsiTable.SetAt(4, std::string(100, 'r'));
  EXPECT_EQ(ConvertAnsiText("\x1b[31m", false, p), std::string(80, 'r'));

  // A new object's table is empty; missing entries convert to nothing.
  FillTable(p, 25);
  EXPECT_EQ(ConvertAnsiText("a\x1b[0mb\x1b[44mc\x1b[31md", false, p), "abcc4d");
  p.AnsiTable.Clear();
  EXPECT_EQ(ConvertAnsiText("a\x1b[0mb", false, p), "ab");
}

}  // namespace
}  // namespace tessel
