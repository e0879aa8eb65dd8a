/*
 * Builds settings-file bytes for a chosen version and compares text dumps line by line. BuildMud
 * appends every item to one buffer in file order, with version tests deciding whether an item is
 * present and how wide it is. No names or offsets are written, so one wrong width or swapped line
 * shifts everything after it. List parts come ready-made from the caller or fall back to empty
 * forms such as those from EmptyLists. DumpDiff works on dumps alone and shares no state with the
 * builders.
 */
#include "tests/core/mud_bytes.h"

#include <algorithm>
#include <vector>

namespace tessel::test {

// From 107 on each list ends with its own mark: key code 0, an empty text for aliases and for
// triggers, and letter 0. Older layouts count parallel lists instead: two for macros, two for
// aliases, three for triggers and two for directions, which makes the nine zeros.
std::string EmptyLists(int v) {
  Bytes b(v);
  if (v >= 107) {
    b.i16(0);     // 15 macros
    b.text("");   // 16 aliases
    b.text("");   // 17 triggers
    b.letter(0);  // 18 directions
  } else {
    for (int i = 0; i < 9; ++i) b.i16(0);  // 15-18 as nine counted lists
  }
  return b.str();
}

// The version selects the items here and the text encoding inside Bytes, so supplied parts must be
// built with a Bytes of the same version; they are copied in unchanged. The chars string needs its
// command character first, since the copy of item 3 starts at index 1.
std::string BuildMud(const MudParts& parts) {
  const int v = parts.version;
  Bytes b(v);
  // 1, 2
  if (v >= 101)
    b.u8(v).u8(parts.chars[0]);
  else
    b.u8(v);
  b.chars(parts.chars.substr(1, 5));  // 3
  if (v >= 115) b.u8('`');            // 4
  b.i16(7).i16(2);                    // 5
  // Takes 256 bytes up to 107, 5 bytes from 108 (length and letters) and 7 from 114 (two length
  // bytes, letters, zero).
  b.text("spam");                     // 6
  b.b(false);                         // 7
  if (v >= 115)
    b.i16(72);  // 8
  else
    b.u8(1);
  b.b(false);                                                              // 9
  b.i32(75);                                                               // 10
  b.text("status");                                                        // 11
  // Keeps a one-byte length even from 114 on, where ordinary texts change to 16 bits.
  b.shortText("Fixedsys", 41);                                             // 12
  b.i16(12);                                                               // 13
  if (v >= 118) b.u8(2);                                                   // 14
  b.raw(parts.lists.empty() ? EmptyLists(v) : parts.lists);                // 15-18
  b.raw(parts.tabWords.empty() ? Bytes(v).i16(0).str() : parts.tabWords);  // 19
  if (!parts.buttons.empty()) {                                            // 20
    b.raw(parts.buttons);
  } else if (v >= 116) {
    b.i16(0);
  } else {
    // Before 116 there is no count, so all 16 records must be present even when blank. Up to 107
    // each takes 3 * 13 + 3 * 256 = 807 bytes.
    for (int i = 0; i < 16; ++i)
      b.text("", 13).text("", 13).text("").text("").text("").text("", 13);
  }
  if (v >= 126) b.raw(parts.windows.empty() ? Bytes(v).i16(0).str() : parts.windows);  // 21
  // The index in the low byte makes each colour different, so a shifted read shows up: entry 15 is
  // 0x01000f.
  for (int i = 0; i < 16; ++i) b.i32(0x010000 + i);                                    // 22
  if (v >= 101 && v <= 118) {                                                          // 23
    b.shortText("Old", 41).i16(9);
    // Inside this range only version 118 itself gets the extra byte.
    if (v >= 118) b.u8(1);
  }
  if (v >= 113)
    b.i16(8);  // 24
  else if (v >= 102)
    b.u8(1);
  if (v >= 102) b.u8('+').u8(11);  // 25, 26
  if (v >= 103)                    // 27
    for (int i = 0; i < 8; ++i) b.i32(0x020000 + i);
  if (v >= 104) b.b(true);                                // 28
  if (v >= 105) b.b(true);                                // 29
  if (v >= 106) b.i16(0);                                 // 30
  if (v >= 109) b.i16(11).i16(12).i16(13).i16(14);        // 31
  if (v >= 100) b.b(true);                                // 32
  if (v >= 111) b.u8(13).u8(14);                          // 33
  if (v >= 112) b.i16(900).b(false).i16(9).text("tick");  // 34-37
  if (v >= 117) b.i16(1);                                 // 38
  if (v >= 118) b.b(false);                               // 39
  if (v >= 119) b.b(false).b(false).b(false);             // 40
  if (v >= 120) b.b(true).b(false);                       // 41
  if (v >= 121) {
    // This list has no count; an empty text ends it, so that alone is the empty form.
    b.raw(parts.speedMenu.empty() ? Bytes(v).text("").str() : parts.speedMenu);  // 42
    // With the flag false the 2 is still there after loading; with it true the loaded item becomes
    // -1.
    b.i16(2).b(parts.rememberMenuItem);                                          // 43, 44
  }
  if (v >= 123) {
    b.b(true);                                                                 // 45
    b.raw(parts.ansiTable.empty() ? Bytes(v).i16(0).str() : parts.ansiTable);  // 46
  }
  if (v >= 124) b.u8(15);                      // 47
  if (v >= 126) b.b(true);                     // 48
  if (v >= 127) b.text("swin");                // 49
  if (v >= 129) b.text("glance").text("ex1");  // 50, 51
  if (v >= 139) b.text("ex2").text("ex3");     // 52
  if (v >= 129) b.u8(2);                       // 53
  // Supplied bytes go in whatever the version, so leave this part empty below 130, where the item
  // does not exist.
  if (!parts.mapBlocked.empty())
    b.raw(parts.mapBlocked);  // 54
  else if (v >= 138)
    b.i16(1).text("blk");
  else if (v >= 130)
    b.text("blk");
  if (v >= 137) b.text("dark");                // 55
  if (v >= 131) b.text("master.vvv").b(true);  // 56, 57
  if (v >= 132) b.text("room1");               // 58
  // The two later rooms sit between room1 and the byte of item 59, so they cannot be joined to the
  // other additions of 139.
  if (v >= 139) b.text("room2").text("room3");
  if (v >= 132) b.u8(4);  // 59
  if (v >= 139) b.u8(5).u8(6);
  if (v >= 132)  // 60
    for (std::int16_t e : parts.parseOrder1) b.i16(e);
  if (v >= 133)
    for (int e : {2, 1, 0, 0, 0, 0, 0, 0, 0, 0}) b.i16(e);
  if (v >= 134)
    for (int e : {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}) b.i16(e);
  if (v >= 135) b.b(false);                                                       // 61
  if (v >= 136) b.b(false);                                                       // 62
  if (v >= 139) b.b(false).i16(7).i16(8).i16(2);                                  // 63, 64
  if (v >= 141) b.i16(parts.splitPercent).u8(1);                                  // 65, 66
  if (v >= 142) b.b(true).b(false).b(true).b(false);                              // 67, 68
  // Eight bare characters without length or end mark, the same in every version that has them.
  if (v >= 143) b.chars("ABCDEFGH");                                              // 69
  if (v >= 144) b.b(false).b(false).b(false).i16(6);                              // 70, 71
  if (v >= 146) b.u8(7);                                                          // 72
  if (v >= 147) b.b(false);                                                       // 73
  if (v >= 148) b.b(true);                                                        // 74
  if (v >= 149) b.b(true);                                                        // 75
  if (v >= 150) b.i16(4);                                                         // 76
  if (v >= 151) b.b(true);                                                        // 77
  if (v >= 152) b.i16(60);                                                        // 78
  // The delay is written as given, even below the minimum of 10 that loading enforces, so a test
  // can pass 4 and see it raised.
  if (v >= 153) b.b(false).b(false).b(false).i16(parts.reconnectDelay).b(false);  // 79-81
  if (v >= 155) b.b(true);                                                        // 82
  if (v >= 156) b.b(false);                                                       // 83
  if (v >= 157) b.b(true);                                                        // 84
  if (v >= 158) b.b(false);                                                       // 85
  if (v >= 160) b.i16(2);                                                         // 86
  if (v >= 161) b.b(false);                                                       // 87
  if (v >= 163) b.i32(120);                                                       // 88
  if (v >= 165) b.i16(2).i16(6).i16(4).i16(5);                                    // 89
  if (v >= 166) b.b(false).b(true);                                               // 90
  if (v >= 167) {
    b.i16(9);                                                            // 91
    b.raw(parts.sounds.empty() ? Bytes(v).i16(0).str() : parts.sounds);  // 92
  }
  return b.str();
}

// Lines are paired by position, not aligned: one inserted line makes the following pairs differ
// too. Equal dumps give an empty string, which tests compare against.
std::string DumpDiff(const std::string& a, const std::string& b) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // A line is collected when its newline is found, so dumps need one after the last line as
    // well. Two newlines in a row give an empty line, which keeps the positions in step.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      out.push_back(text.substr(start, end - start));
    return out;
  };
  std::vector<std::string> la = lines(a), lb = lines(b);
  std::string diff;
  // Runs to the longer dump; the shorter side shows "(none)" for lines it lacks.
  for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
    std::string x = i < la.size() ? la[i] : "(none)";
    std::string y = i < lb.size() ? lb[i] : "(none)";
    if (x != y) diff += "- " + x + "\n+ " + y + "\n";
  }
  return diff;
}

}  // namespace tessel::test
