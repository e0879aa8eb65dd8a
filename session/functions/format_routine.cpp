/*
 * Fills a format's "%" directives from a list of values that are either text or double.
 * FormatRoutine parses each directive, Number picks the C library directive for numeric types, and
 * the helpers rework its exponent or add thousands separators. A malformed directive, a missing
 * value or a value of the wrong kind gives nullopt for the whole format, never a partial text.
 */
#include "session/functions/format_routine.h"

#include <algorithm>
#include <cstdio>

namespace tessel {

namespace {

// Text written beyond this is never seen: the function's value is cut to 255
// characters.
constexpr std::size_t kKeep = 256;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a run of digits, clamped; false when there is none.
bool ReadCount(std::string_view format, std::size_t& i, int& value) {
  // Without digits, value is left untouched, so callers set their default beforehand.
  if (i >= format.size() || !IsDigit(format[i])) return false;
  long long v = 0;
  for (; i < format.size() && IsDigit(format[i]); ++i) {
    // Clamping at every digit keeps a long run from overflowing, while i still moves past all of
    // it.
    v = std::min<long long>(v * 10 + (format[i] - '0'), 1000000);
  }
  value = static_cast<int>(v);
  return true;
}

// The C library formats our own fixed directive here, never the script's.
std::string Printed(const char* directive, int precision, double value) {
  // A double can have 309 digits before the point; the extra 400 leaves room for them, the sign
  // and the point beside the largest precision.
  char buffer[kFormatFieldLimit + 400];
  int n = std::snprintf(buffer, sizeof buffer, directive, precision, value);
  if (n < 0) return {};
  // snprintf returns the length it wanted, which may exceed what it wrote.
  return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
}

// The exponent after "E" rewritten: sign and at least `digits` digits
// (scientific form), or only the digits needed with "-" for a negative one
// (general form).
std::string WithExponent(std::string text, bool scientific) {
  std::size_t e = text.find('E');
  // Short results of the general form have no exponent, nor do "INF" and "NAN".
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  std::size_t i = e + 1;
  char sign = '+';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++];
  std::string digits = text.substr(i);
  // For all zeros the search gives npos, which min turns into the full length, so "00" is emptied
  // and then becomes "0".
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty()) digits = "0";
  // "1.5E+05" becomes "1.5E+005" in scientific form, and "1E-05" becomes "1E-5" in general form.
  if (scientific) {
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return mantissa + "E" + sign + digits;
  }
  return mantissa + "E" + (sign == '-' ? "-" : "") + digits;
}

// "1234567.50" -> "1,234,567.50".
std::string WithThousands(const std::string& fixed) {
  std::size_t start = fixed.empty() || fixed[0] != '-' ? 0 : 1;
  std::size_t end = fixed.find('.');
  if (end == std::string::npos) end = fixed.size();
  std::string out = fixed.substr(0, start);
  for (std::size_t i = start; i < end; ++i) {
    out += fixed[i];
    // Counts the integer digits still to come: in 1234567 six are left after the 1 and three after
    // the 4, and each gets a comma.
    std::size_t left = end - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + fixed.substr(end);
}

std::optional<std::string> Number(char type, int precision, double value) {
  switch (type) {
    case 'e': {
      // Precision counts all significant digits here but "%E" counts those after the point, hence
      // digits - 1: precision 3 writes 1234.5 as "1.23E+003".
      int digits = precision < 0 ? 15 : std::clamp(precision, 1, kFormatFieldLimit);
      return WithExponent(Printed("%.*E", digits - 1, value), true);
    }
    case 'f':
      return Printed("%.*f", precision < 0 ? 2 : precision, value);
    case 'g': {
      int digits = precision < 0 ? 15 : std::clamp(precision, 1, kFormatFieldLimit);
      return WithExponent(Printed("%.*G", digits, value), false);
    }
    case 'n':
      return WithThousands(Printed("%.*f", precision < 0 ? 2 : precision, value));
    case 'm': {
      // The sign is dropped before printing and shown by parentheses: -1234.5 gives "($1,234.50)".
      std::string amount =
          WithThousands(Printed("%.*f", precision < 0 ? 2 : precision, value < 0 ? -value : value));
      return value < 0 ? "($" + amount + ")" : "$" + amount;
    }
    default:
      return std::nullopt;
  }
}

char LowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<std::string> FormatRoutine(std::string_view format,
                                         const std::vector<FormatValue>& values) {
  std::string out;
  std::size_t next = 0;  // the value the next directive without an index takes
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i++];
    if (c != '%') {
      if (out.size() < kKeep) out += c;
      continue;
    }
    if (i < format.size() && format[i] == '%') {
      ++i;
      if (out.size() < kKeep) out += '%';
      continue;
    }
    // [index ":"] ["-"] [width] ["." precision] type
    int number = 0;
    // The first digits may be an index or a width, and only a following ":" tells: "%1:8s" takes
    // value 1 with width 8, "%8s" the next value.
    bool haveNumber = ReadCount(format, i, number);
    if (i < format.size() && format[i] == '*') return std::nullopt;
    if (haveNumber && i < format.size() && format[i] == ':') {
      ++i;
      // Indexes count from 0, and later directives without one go on from here.
      next = static_cast<std::size_t>(number);
      haveNumber = false;
    }
    bool left = false;
    if (!haveNumber && i < format.size() && format[i] == '-') {
      left = true;
      ++i;
    }
    int width = 0;
    if (haveNumber) {
      width = number;
    } else {
      ReadCount(format, i, width);
    }
    if (i < format.size() && format[i] == '*') return std::nullopt;
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (i < format.size() && format[i] == '*') return std::nullopt;
      // A "." without digits means precision 0, while -1 stands for none given and lets Number use
      // its default.
      precision = 0;
      ReadCount(format, i, precision);
    }
    if (i >= format.size()) return std::nullopt;
    const char type = LowerLetter(format[i++]);
    if (next >= values.size()) return std::nullopt;
    const FormatValue& value = values[next++];
    // Limits the padding allocated below; the limit on precision is what keeps Printed's buffer
    // large enough.
    width = std::min(width, kFormatFieldLimit);
    precision = std::min(precision, kFormatFieldLimit);

    std::string field;
    if (type == 's') {
      const std::string* text = std::get_if<std::string>(&value);
      if (!text) return std::nullopt;
      field = precision >= 0 ? text->substr(0, static_cast<std::size_t>(precision)) : *text;
    } else if (const double* v = std::get_if<double>(&value)) {
      std::optional<std::string> printed = Number(type, precision, *v);
      if (!printed) return std::nullopt;
      field = std::move(*printed);
    } else {
      return std::nullopt;
    }
    if (field.size() < static_cast<std::size_t>(width)) {
      std::string pad(static_cast<std::size_t>(width) - field.size(), ' ');
      field = left ? field + pad : pad + field;
    }
    // Once enough is kept, parsing still goes on, so a bad directive far along fails the format
    // too.
    if (out.size() < kKeep) out += field.substr(0, kKeep);
  }
  return out;
}

}  // namespace tessel
