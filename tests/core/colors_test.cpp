#include "core/colors.h"

#include <gtest/gtest.h>

#include <string>

namespace tessel {
namespace {

struct NameCase {
  const char* text;
  Attr defaultAttr;
  Attr attr;
  std::uint16_t flags;
};

TEST(ParseColorNames, Table) {
  const NameCase cases[] = {
      {"", 7, 0, 0},
      {"red", 7, 4, kColorFore},
      {"red,blue", 7, 20, kColorFore | kColorBack},
      {"bold,hi,red", 7, 140, kColorFore},
      {"same,blue", 7, 16, kColorBack},
      {"red,same,blue", 7, 20, kColorFore | kColorBack},
      {"YELLOW", 7, 14, kColorFore},
      {"'red'", 7, 4, kColorFore},
      {"{red,blue}", 7, 20, kColorFore | kColorBack},
      {"reverse,green", 7, 1026, kColorFore},
      {"underline,blink", 7, 0x300, 0},
      // Bright sets the high bit: already-bright yellow and white stay so.
      {"hi,yellow", 7, 14, kColorFore},
      {"bright,white", 7, 15, kColorFore},
      {"highlight,blue", 7, 9, kColorFore},
      {"hi,dim,green", 7, 2, kColorFore},
      {"gray,grey", 7, 7 | (7 << 4), kColorFore | kColorBack},
      // A third colour word has no slot left.
      {"red,blue,green", 7, 20, kColorFore | kColorBack},
      {"frobnicate,cyan", 7, 3, kColorFore},
      {"7", 0, 7, kColorComplete},
      {"12abc", 0, 12, kColorComplete},
      {"70000", 0, 70000 & 0xFFFF, kColorComplete},
      {"99999999999", 0, 0, kColorComplete},
      {"def", 0x1F, 0x1F, kColorComplete},
      {"reset", 0x42, 0x42, kColorComplete},
      // After reset/def the words before keep their flags, later ones do nothing.
      {"red,def", 0x1F, 0x1F, kColorFore | kColorComplete},
      {"default,red,blue", 0x1F, 0x1F, kColorComplete},
      // Words are matched whole (after the prefix rules), so a blank spoils one.
      {"bold, red", 7, 0x80, 0},
  };
  for (const auto& c : cases) {
    std::uint16_t flags = 0xFFFF;
    Attr attr = ParseColorNames(c.text, c.defaultAttr, flags);
    EXPECT_EQ(attr, c.attr) << c.text;
    EXPECT_EQ(flags, c.flags) << c.text;
  }
}

TEST(ParseColorNames, LongWordsAreCutAtEightyCharacters) {
  std::uint16_t flags = 0;
  // "bold" padded past 80 characters no longer reads as bold, but a prefix
  // word keeps its meaning when cut.
  EXPECT_EQ(ParseColorNames("bold" + std::string(90, 'x'), 7, flags), 0);
  EXPECT_EQ(ParseColorNames("rev" + std::string(200, 'x'), 7, flags), kAttrReverse);
}

TEST(ColorToAnsi, Table) {
  struct Case {
    const char* text;
    Attr current;
    const char* sgr;
  } cases[] = {
      {"red", 7, "\x1b[0;31;40m"},
      {"bold,blue", 7, "\x1b[0;34;40;1m"},
      {"white", 7, "\x1b[0;37;40m"},
      {"hi,yellow", 7, "\x1b[0;33;40m"},
      {"same,red", 7, "\x1b[0;37;41m"},
      {"", 7 | kAttrUnderline, "\x1b[0;37;40;4m"},
      // Effects are added, never removed; a complete word replaces first.
      {"blink,reverse", kAttrBold | 2, "\x1b[0;32;40;1;5;7m"},
      {"def", 4 | (1 << 4), "\x1b[0;31;44m"},
      {"6", 7 | kAttrBold, "\x1b[0;33;40m"},
      {"underline,cyan,magenta", 0, "\x1b[0;36;45;4m"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorToAnsi(c.text, c.current), c.sgr) << c.text;
}

TEST(AttrWord, PackMasksAndUnpackInverts) {
  EXPECT_EQ(UnpackAttr(PackAttr(15, 9, false, false, false, false)).background, 1);
  EXPECT_EQ(PackAttr(31, 0, false, false, false, false), 15);
  EXPECT_EQ(PackAttr(1, 2, true, true, true, true), 1 | 0x20 | 0x780);
  for (unsigned w = 0; w < 0x800; ++w) EXPECT_EQ(PackAttr(UnpackAttr(Attr(w))), w);
}

TEST(AttrWord, AnsiAndPcOrderAreMutualInverses) {
  const int pcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(AnsiToPc(n), pcOfAnsi[n]);
    EXPECT_EQ(PcToAnsi(AnsiToPc(n)), n);
    EXPECT_EQ(PcToAnsi(n + 8), PcToAnsi(n));
  }
}

}  // namespace
}  // namespace tessel
