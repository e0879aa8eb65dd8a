#include "core/key_names.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(KeyCodes, MakeKeyCodeRefusesKeysThatCannotBeMacros) {
  struct Case {
    int key, mods, code;
  } cases[] = {
      {65, 0, kKeyRefusedPlain},
      {'7', 0, kKeyRefusedPlain},
      {65, 4, 1089},
      {16, 4, kKeyRefusedModifier},
      {20, 0, kKeyRefusedModifier},
      {1089, kModifiersInKeyWord, 1089},
      {(kModMiddle << 8) | 1, kModifiersInKeyWord, 0x2001},
      {65, kModifiersInKeyWord, kKeyRefusedPlain},
      {(4 << 8) | 17, kModifiersInKeyWord, kKeyRefusedModifier},
      {112, 0, 112},
      {0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeKeyCode(c.key, c.mods), c.code) << c.key << "/" << c.mods;
}

TEST(KeyCodes, NamesAndCodes) {
  struct Name {
    int code;
    const char* name;
  } names[] = {
      {1136, "CTRL-F1"}, {3 * 256 + 65, "SHIFT-ALT-A"},
      {250, "250"},      {0, ""},
      {256, "SHIFT-0"},  {0x7F00 | 2, "SHIFT-ALT-CTRL-RIGHT-LEFT-MIDDLE-DOUBLE-RMB"},
      {3, "Canc"},       {96, "KEY0"},
      {144, "NUM"},      {220, "\\"},
      {189, "-"},        {135, "F24"},
  };
  for (const auto& n : names) EXPECT_EQ(KeyName(n.code), n.name) << n.code;

  struct Code {
    const char* name;
    int code;
  } codes[] = {
      {"ctrl-f1", 1136},  {"^F1", 1136}, {"shift-ctrl-alt-x", 7 * 256 + 88},
      {"RIGHT-A", 65},    {"F25", 0},    {"", 0},
      {"CTRL-", 0},       {"5", 53},     {"250", 250},
      {"SHIFT-250", 506}, {"^05", 1029}, {"99999", 0},
      {"ctrl-spc", 1056}, {"Canc", 0},   {"CTRL-BOGUS", 0},
  };
  for (const auto& c : codes) EXPECT_EQ(KeyCode(c.name), c.code) << c.name;
}

// Whatever a script export writes for a macro key must read back as that
// key, or the macro is lost (or moved to another key) on re-import.
TEST(KeyCodes, EveryAcceptedCodeReadsBackFromItsExportText) {
  int accepted = 0;
  for (int mods = 0; mods < 128; ++mods) {
    for (int key = 0; key < kKeyNameCount; ++key) {
      int code = MakeKeyCode((mods << 8) | key, kModifiersInKeyWord);
      if (code < 0) continue;
      ++accepted;
      std::string text = ExportKeyText(code);
      ASSERT_EQ(KeyCode(text), code) << "code " << code << " written as \"" << text << "\"";
    }
  }
  // Refused are only the plain digits and letters and the lone modifier keys.
  EXPECT_EQ(accepted, 128 * kKeyNameCount - 36 - 5 * 128);
  // Keys whose name reads back keep it.
  EXPECT_EQ(ExportKeyText(1136), "CTRL-F1");
  EXPECT_EQ(ExportKeyText(KeyCode("SHIFT-KEY5")), "SHIFT-KEY5");
  EXPECT_EQ(ExportKeyText(5), "05");
  EXPECT_EQ(ExportKeyText(0x0801), "2049");
}

}  // namespace
}  // namespace tessel
