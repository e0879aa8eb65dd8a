#include "core/ansi_convert.h"

#include <algorithm>
#include <string>

#include "core/colors.h"
#include "core/pref_data.h"

namespace tessel {

namespace {

// Conversion table entries: 0-15 foreground texts, 16-23 background texts,
// then the three templates and the reset text.
constexpr int kForeTemplate = 24;
constexpr int kBackTemplate = 25;
constexpr int kBothTemplate = 26;
constexpr int kResetText = 27;
constexpr std::size_t kInsertMax = 80;

// ANSI colour 0-15 (8-15 the bright forms) to PC colour order.
int AnsiToPcBright(int ansi) {
  return AnsiToPc(ansi & 7) | (ansi & 8);
}

// One sequence's converted text; empty when a template letter cannot be
// filled, because a stray "F" or "B" in the output would read as game text.
std::string FillTemplate(const PrefData& settings, int entry, int fore, int back) {
  const std::string& tmpl = settings.AnsiTable.Get(entry);
  if (entry == kResetText) return tmpl;
  std::string out;
  for (char c : tmpl) {
    if (c == 'F' || c == 'B') {
      bool isFore = c == 'F';
      bool fillable = isFore ? (fore >= 30 && fore <= 45) : (back >= 40 && back <= 47);
      if (!fillable) return {};
      int index = isFore ? AnsiToPcBright(fore - 30) : 16 + AnsiToPc(back - 40);
      out += settings.AnsiTable.Get(index).substr(0, kInsertMax);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string ConvertAnsiText(std::string_view text, bool raw, const PrefData& settings) {
  std::string out;
  bool bold = false;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (text[i] != '\x1b') {
      out += text[i++];
      continue;
    }
    std::size_t seqStart = i + 1;
    std::size_t j = seqStart < n ? seqStart + 1 : n;  // the "[" (or whatever) is skipped
    // An empty list (ESC [ m) is one number 0: a reset.
    int count = 1;
    long numbers[4] = {0, 0, 0, 0};
    for (; j < n; ++j) {
      char c = text[j];
      if (c >= '0' && c <= '9') {
        long& v = numbers[std::min(count, 4) - 1];
        if (count <= 4 && v < 100000) v = v * 10 + (c - '0');
      } else if (c == ';') {
        ++count;
      } else {
        break;
      }
    }
    std::size_t seqEnd = j < n ? j + 1 : n;  // the character ending the list is consumed
    long a1 = numbers[0], a2 = numbers[1], a3 = numbers[2];
    if (a1 == 1) bold = true;
    if (a1 == 0) bold = false;

    int entry = -1;
    long fore = -1, back = -1;
    if (count == 1) {
      if (a1 == 0)
        entry = kResetText;
      else if (a1 < 40)
        entry = kForeTemplate, fore = a1;
      else
        entry = kBackTemplate, back = a1;
    } else if (count == 2) {
      if (a1 <= 1) {
        if (a2 < 40)
          entry = kForeTemplate, fore = a2;
        else
          entry = kBackTemplate, back = a2;
      } else {
        entry = kBothTemplate, fore = a1, back = a2;
      }
    } else if (count == 3) {
      entry = kBothTemplate, fore = a2, back = a3;
    }
    if (bold && fore >= 30 && fore <= 37) fore += 8;

    if (raw) {
      out += settings.ParamChar;
      out += 'e';
      out.append(text.substr(seqStart, seqEnd - seqStart));
    } else if (entry >= 0 && settings.SyntaxColors) {
      out += FillTemplate(settings, entry, static_cast<int>(fore), static_cast<int>(back));
    }
    i = seqEnd;
  }
  return out;
}

}  // namespace tessel
