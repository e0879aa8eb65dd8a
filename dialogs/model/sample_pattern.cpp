/*
 * Makes an example text for a trigger pattern by walking through it once and putting fixed text
 * where the wildcards stand. SamplePattern chooses the way by trigger type and the verbatim flag,
 * and PatternSample looks up variables and braced words in the settings through ValueOr. The
 * settings are only read.
 */
#include "dialogs/model/sample_pattern.h"

#include "core/pref_data.h"
#include "core/records.h"

namespace tessel {

namespace {

// Digits are not name characters: with "$" as variable character, "$hp2" is the value of "$hp"
// followed by "2".
bool NameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

std::string AlarmSample(const std::string& p) {
  std::string s;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    // Only the first alternative of a field is kept: "(10|20):00" gives "10:00". The skip stops
    // just before the colon, so the colon itself is still copied.
    if (c == '|') {
      while (i + 1 < p.size() && p[i + 1] != ':') ++i;
    } else if (c == '*') {
      // A star counts only as the end of a field: "*:*" gives "12:12", while "*5:00" gives "5:00".
      if (i + 1 == p.size() || p[i + 1] == ':') s += "12";
    } else if (c != '(' && c != ')' && c != '-') {
      s += c;
    }
  }
  return s;
}

std::string ValueOr(const PrefData& prefs, const std::string& name) {
  const Found<AliasRec> found = prefs.FindAlias(name);
  // An unknown name stands for itself, so plain words pass through unchanged.
  return found.item ? found.item->Value : name;
}

std::string PatternSample(const std::string& p, const PrefData& prefs) {
  std::string s;
  std::size_t i = 0;
  while (i < p.size()) {
    bool special = true;
    char c = p[i];
    // The character after a quote skips the switch below, so a quoted "*" stays a star. A quote at
    // the very end adds nothing.
    if (c == prefs.QuoteChar) {
      special = false;
      if (++i >= p.size()) break;
      c = p[i];
    }
    if (c == prefs.VarChar) {
      std::string name(1, c);
      std::size_t j = i + 1;
      while (j < p.size() && NameChar(p[j]) && name.size() < 81) name += p[j++];
      s += ValueOr(prefs, name);
      if (j < p.size()) s += p[j];  // the character that ended the name
      i = j + 1;
      continue;
    }
    if (special) {
      switch (c) {
        // Anchors and grouping add no text. A "$" arrives here only when it is not the variable
        // character, which was tested earlier.
        case '(':
        case '$':
        case ')':
        case '^':
        case '}':
          ++i;
          continue;
        // An unclosed bracket runs to the end of the pattern; i then lies past the end and the
        // loop stops.
        case '[': {
          std::size_t j = i + 1;
          while (j < p.size() && p[j] != ']') s += p[j++];
          i = j + 1;
          continue;
        }
        case '*':
          s += "abc 123 xyz";
          ++i;
          continue;
        case '?':
          s += "x";
          ++i;
          continue;
        // The first alternative is used: "{north|south}" looks up "north" and, if there is no such
        // entry, gives the word itself.
        case '{': {
          std::size_t j = i + 1;
          bool negated = false;
          if (j < p.size() && p[j] == '^') {
            negated = true;
            ++j;
          }
          std::string word;
          while (j < p.size() && p[j] != '|' && p[j] != '}') {
            char w = p[j++];
            if (negated) {
              // The letter after the character's lower-case form ("z" gives
              // "a"); the remainder keeps the dividend's sign, as C++'s does.
              int code = (w >= 'A' && w <= 'Z') ? w - 'A' + 'a' : static_cast<unsigned char>(w);
              // Each character is shifted, so "{^cat}" gives "dbu". Characters below "a" can leave
              // the letters' range: "5" is 53, -43 % 26 is -17, and the result is "P".
              w = static_cast<char>(((code - 97 + 1) % 26) + 97);
            }
            if (word.size() < 80) word += w;
          }
          while (j < p.size() && p[j] != '}') ++j;
          s += ValueOr(prefs, word);
          i = j + 1;
          continue;
        }
        case '%': {
          const char d = i + 1 < p.size() ? p[i + 1] : '\0';
          if (d == 'd') {
            s += "123";
          } else if (d == 'n') {
            s += "-123";
          } else if (d == 'w') {
            s += "abc";
          } else if (d == 'a') {
            s += "abc123";
          } else if (d == 's') {
            s += "   ";
          } else if (d >= '0' && d <= '9') {
            s += "123 xyz";
          } else {
            s += "abc 123";
          }
          // Two characters are passed even if "%" was the last one; the loop condition allows for
          // that.
          i += 2;
          continue;
        }
        default:
          break;
      }
    }
    s += c;
    ++i;
  }
  return s;
}

}  // namespace

std::string SamplePattern(const std::string& pattern, TriggerType type, bool verbatim,
                          const PrefData& prefs) {
  const std::string p = pattern.substr(0, 255);
  std::string s;
  // Tested before verbatim, so an expression has an empty sample either way.
  if (type == TriggerType::Expression) {
    s.clear();
  } else if (verbatim) {
    s = p;
  } else if (type == TriggerType::Alarm) {
    s = AlarmSample(p);
  } else {
    s = PatternSample(p, prefs);
  }
  // Cut again because the text can grow: one "*" becomes 11 characters.
  return s.substr(0, 255);
}

}  // namespace tessel
