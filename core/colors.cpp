#include "core/colors.h"

#include <cstdint>
#include <string_view>

#include "core/strings.h"

namespace tessel {

namespace {

constexpr int kAnsiPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A word longer than this is cut before it is compared.
constexpr std::size_t kMaxWord = 80;

bool StartsWith(std::string_view word, std::string_view prefix) {
  return word.substr(0, prefix.size()) == prefix;
}

int ColourOfWord(std::string_view word) {
  struct Name {
    std::string_view name;
    int colour;
  };
  static constexpr Name names[] = {
      {"black", 0}, {"blue", 1}, {"green", 2}, {"cyan", 3},    {"red", 4},    {"magenta", 5},
      {"brown", 6}, {"grey", 7}, {"gray", 7},  {"yellow", 14}, {"white", 15},
  };
  for (const auto& n : names) {
    if (n.name == word) return n.colour;
  }
  return -1;
}

}  // namespace

AttrParts UnpackAttr(Attr word) {
  AttrParts p;
  p.foreground = word & kAttrForeMask;
  p.background = (word & kAttrBackMask) >> 4;
  p.bold = (word & kAttrBold) != 0;
  p.underline = (word & kAttrUnderline) != 0;
  p.blink = (word & kAttrBlink) != 0;
  p.reverse = (word & kAttrReverse) != 0;
  return p;
}

Attr PackAttr(int foreground, int background, bool bold, bool underline, bool blink, bool reverse) {
  unsigned word =
      (static_cast<unsigned>(foreground) & 15u) | ((static_cast<unsigned>(background) & 7u) << 4);
  if (bold) word |= kAttrBold;
  if (underline) word |= kAttrUnderline;
  if (blink) word |= kAttrBlink;
  if (reverse) word |= kAttrReverse;
  return static_cast<Attr>(word);
}

int AnsiToPc(int colour) {
  return kAnsiPc[colour & 7];
}
int PcToAnsi(int colour) {
  return kAnsiPc[colour & 7];
}

Attr ParseColorNames(const std::string& text, Attr defaultAttr, std::uint16_t& flags) {
  flags = 0;
  if (text.empty()) return 0;
  if (text[0] >= '0' && text[0] <= '9') {
    flags = kColorComplete;
    // Colour texts can come from captured server text: "12abc" is 12, and a
    // number past 32 bits is 0 rather than an error.
    return static_cast<Attr>(static_cast<std::uint32_t>(StrToIntLooseOr(text, 0)) & 0xFFFF);
  }

  std::string names = LowerAscii(text);
  StripQuotesStr(names);

  AttrParts parts;
  bool bright = false;
  int coloursSeen = 0;  // 0: next colour is the foreground, 1: the background
  std::size_t pos = 0;
  while (pos <= names.size()) {
    std::size_t comma = names.find(',', pos);
    if (comma == std::string::npos) comma = names.size();
    std::string_view word = std::string_view(names).substr(pos, comma - pos);
    if (word.size() > kMaxWord) word = word.substr(0, kMaxWord);
    pos = comma + 1;

    if (word == "reset" || StartsWith(word, "def")) {
      // The default replaces everything; flags already set stay, and the
      // remaining words change nothing.
      flags |= kColorComplete;
      return defaultAttr;
    }
    if (word == "bold") {
      parts.bold = true;
    } else if (word == "bright" || StartsWith(word, "hi")) {
      bright = true;
    } else if (word == "dim") {
      bright = false;
    } else if (StartsWith(word, "und")) {
      parts.underline = true;
    } else if (word == "blink") {
      parts.blink = true;
    } else if (StartsWith(word, "rev")) {
      parts.reverse = true;
    } else if (word == "same") {
      if (coloursSeen == 0) coloursSeen = 1;
    } else if (int colour = ColourOfWord(word); colour >= 0) {
      if (coloursSeen == 0) {
        parts.foreground = colour;
        flags |= kColorFore;
      } else if (coloursSeen == 1) {
        parts.background = colour;
        flags |= kColorBack;
      }
      ++coloursSeen;
    }
  }
  // Bright sets the high bit rather than adding 8, so yellow and white (which
  // already have it) stay yellow and white.
  if (bright) parts.foreground |= 8;
  return PackAttr(parts);
}

std::string ColorToAnsi(const std::string& text, Attr current) {
  std::uint16_t flags = 0;
  Attr parsed = ParseColorNames(text, current, flags);
  if (flags & kColorComplete) current = parsed;
  AttrParts cur = UnpackAttr(current);
  AttrParts given = UnpackAttr(parsed);
  if (flags & kColorFore) cur.foreground = given.foreground;
  if (flags & kColorBack) cur.background = given.background;
  cur.bold = cur.bold || given.bold;
  cur.underline = cur.underline || given.underline;
  cur.blink = cur.blink || given.blink;
  cur.reverse = cur.reverse || given.reverse;

  // Brightness is not written: a bright colour only shows bright through bold.
  std::string out = "\x1b[0;";
  out += '3';
  out += static_cast<char>('0' + PcToAnsi(cur.foreground & 7));
  out += ";4";
  out += static_cast<char>('0' + PcToAnsi(cur.background));
  out += ';';
  if (cur.bold) out += "1;";
  if (cur.underline) out += "4;";
  if (cur.blink) out += "5;";
  if (cur.reverse) out += "7;";
  out.back() = 'm';
  return out;
}

}  // namespace tessel
