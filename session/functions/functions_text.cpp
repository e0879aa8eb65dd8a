// The functions that compute on texts: tests, parts, case, trimming,
// searching and replacing, formatting, and the ones that choose and expand a
// text a second time.

#include <algorithm>
#include <string>
#include <vector>

#include "core/strings.h"
#include "session/functions/format_routine.h"
#include "session/functions/functions.h"
#include "session/language/expansion.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

using Text = std::string;

// Every text a function builds stays within the line buffer, however large
// the counts a script asks for.
constexpr std::size_t kResultLimit = kExpandTextLimit;

// A negative count becomes 0 here; cast directly, it would wrap to a huge size.
std::size_t Size(int n) {
  return n <= 0 ? 0 : static_cast<std::size_t>(n);
}

void TrimStart(Text& text) {
  // A text of blanks alone gives npos, which min turns into the full length, so all of it goes.
  // Only the blank counts, so tabs stay.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}

void TrimEnd(Text& text) {
  std::size_t last = text.find_last_not_of(' ');
  // npos means that the text is empty or all blanks, and then everything from 0 on is erased.
  text.erase(last == Text::npos ? 0 : last + 1);
}

Text Left(const Text& text, int n) {
  return text.substr(0, std::min(Size(n), text.size()));
}

Text Right(const Text& text, int n) {
  std::size_t count = std::min(Size(n), text.size());
  return text.substr(text.size() - count);
}

// The length less n, as the all-but functions read it; a negative n would
// ask for more than the text holds, and only the text is there to give.
std::size_t Remaining(const Text& text, int n) {
  // Widened first, because subtracting a negative n could overflow an int. For a text of 5
  // characters, n = 2 leaves 3, n = 7 leaves 0, and n = -3 gives 8, which is cut back to 5.
  const long long left = static_cast<long long>(text.size()) - n;
  return left < 1 ? 0 : std::min(static_cast<std::size_t>(left), text.size());
}

Text Replace(const Text& text, const Text& old, const Text& with) {
  // An empty search text would match at from without moving it on, so the loop would make no
  // progress through the text.
  if (old.empty()) return text;
  Text out;
  std::size_t from = 0, at;
  while ((at = text.find(old, from)) != Text::npos) {
    out.append(text, from, at - from);
    out += with;
    // The search resumes behind the match in the source, so inserted text is not searched again:
    // replacing "a" by "aa" in "aba" gives "aabaa" and ends.
    from = at + old.size();
    if (out.size() > kResultLimit) break;
  }
  // After an early break the result is already over the limit, so the rest of the source is left
  // off and only the cut below remains.
  if (out.size() <= kResultLimit) out.append(text, from);
  if (out.size() > kResultLimit) out.resize(kResultLimit);
  return out;
}

// Positions count from 1 and name the character to insert before: "X" into "abc" at 2 gives
// "aXbc". Position 0 leaves the text unchanged; a negative one, or one past the last character,
// appends.
Text Insert(const Text& text, const Text& into, int position) {
  if (position == 0) return into;
  if (position < 0 || Size(position) > into.size()) return into + text;
  Text out = into;
  out.insert(Size(position) - 1, text);
  return out;
}

Text Repeat(const Text& text, int count) {
  Text out;
  if (text.empty()) return out;
  // Bounding the count first keeps the product below from overflowing. The extra repeat covers the
  // remainder of the division: with a limit of 10 and a text of 3, four repeats make 12
  // characters, which are then cut to 10.
  const std::size_t times = std::min(Size(count), kResultLimit / text.size() + 1);
  out.reserve(std::min(times * text.size(), kResultLimit));
  for (std::size_t i = 0; i < times && out.size() < kResultLimit; ++i) out += text;
  if (out.size() > kResultLimit) out.resize(kResultLimit);
  return out;
}

// The character function: a code, or the session's own special character
// for the default one, so scripts need not know how the user set them.
Text Character(FunctionContext& c) {
  Text value = c.Arg(1);
  StripQuotes(value);
  // A single character is not evaluated, so a lone ":" or ";" reaches the switch below as written.
  if (value.size() > 1) value = c.session.EvaluateExpression(value, /*wordsLiteral=*/true);
  if (value.empty()) return {};
  if (IsNumber(value)) {
    // Only the low byte counts: 321 gives character 65, "A". Code 0, and so also 256, gives an
    // empty text rather than a NUL character.
    const char code = static_cast<char>(ExprLooseInt(value) & 0xFF);
    return code == 0 ? Text() : Text(1, code);
  }
  const PrefData& p = c.session.Prefs();
  switch (value[0]) {
    case ':':
      return Text(1, p.FocusChar);
    case '@':
      return Text(1, p.VarChar);
    case ';':
      return Text(1, p.SepChar);
    case '!':
      return Text(1, p.HistChar);
    case '#':
      return Text(1, p.ComChar);
    case '%':
      return Text(1, p.ParamChar);
    case '.':
      return Text(1, p.MoveChar);
    default:
      return Text(1, value[0]);
  }
}

// The values after the format text, numbers as floating-point numbers; at
// most 99 are passed on.
Text Format(FunctionContext& c) {
  std::vector<FormatValue> values;
  for (std::size_t k = 2; k < c.args.size() && values.size() < 99; ++k) {
    const Text& v = c.args[k];
    if (IsNumber(v)) {
      // The number is read as an integer first, so the floating-point value passed on is always
      // whole.
      values.emplace_back(static_cast<double>(ExprLooseInt(v)));
    } else {
      values.emplace_back(v);
    }
  }
  std::optional<Text> out = FormatRoutine(c.Arg(1), values);
  if (!out) return {};
  // The limit on a single field does not bound the sum: two fields of width 200 make 400
  // characters, which are cut to 255 here.
  if (out->size() > 255) out->resize(255);
  return *out;
}

}  // namespace

void InstallTextFunctions(FunctionTable& table) {
  table.Set("begins",
            [](FunctionContext& c) { return BoolToPChar(StrPosition(c.Arg(2), c.Arg(1)) == 1); });
  table.Set("choose", [](FunctionContext& c) -> Text {
    const int n = c.Value(1);
    // The choices start at argument 2, so choice n is entry n + 1: n = 2 needs args[3] and thus a
    // list of at least four entries. The test on n comes first because Size would turn a negative
    // n into 0.
    if (n < 1 || Size(n) + 1 >= c.args.size()) return {};
    // Only the chosen text is expanded here, so commands or values in the others are not touched
    // by this handler.
    return c.session.ExpandText(c.args[Size(n) + 1], kExpandValues);
  });
  table.Set("char", Character);
  table.Set("concat", [](FunctionContext& c) {
    Text out;
    for (std::size_t k = 1; k < c.args.size(); ++k) out += c.args[k];
    return out;
  });
  table.Set("copy",
            [](FunctionContext& c) { return StrCopyRange(c.Arg(1), c.Value(2), c.Value(3)); });
  table.Set("delete", [](FunctionContext& c) {
    Text text = c.Arg(1);
    StrDeleteAt(text, c.Value(2), c.Value(3));
    return text;
  });
  table.Set("ends", [](FunctionContext& c) {
    const Text& text = c.Arg(1);
    const Text& suffix = c.Arg(2);
    // The length test must precede the subtraction, which would wrap for a suffix longer than the
    // text. An empty suffix counts as no match.
    return BoolToPChar(!suffix.empty() && text.size() >= suffix.size() &&
                       text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0);
  });
  // EvalFunction has already evaluated or expanded the argument by its type, so these two just
  // hand it back.
  auto asPrepared = [](FunctionContext& c) { return c.Arg(1); };
  table.Set("value", asPrepared);
  table.Set("str", asPrepared);
  table.Set("expand",
            [](FunctionContext& c) { return c.session.ExpandText(c.Arg(1), c.Value(2)); });
  table.Set("format", Format);
  table.Set("if", [](FunctionContext& c) {
    const bool condition = c.session.EvaluateCondition(c.Arg(1));
    // Only the branch taken is expanded here. Without a third argument a false condition expands
    // an empty text.
    return c.session.ExpandText(c.Arg(condition ? 2 : 3), kExpandValues);
  });
  table.Set("insert", [](FunctionContext& c) { return Insert(c.Arg(1), c.Arg(2), c.Value(3)); });
  table.Set("left", [](FunctionContext& c) { return Left(c.Arg(1), c.Value(2)); });
  // The number says how many characters to drop: "hello" with 2 gives "hel", and with a negative
  // number the whole text.
  table.Set("butlast",
            [](FunctionContext& c) { return c.Arg(1).substr(0, Remaining(c.Arg(1), c.Value(2))); });
  table.Set("len", [](FunctionContext& c) {
    return IntToPChar(static_cast<std::int32_t>(c.Arg(1).size()));
  });
  table.Set("lower", [](FunctionContext& c) { return StrLowerNew(c.Arg(1)); });
  table.Set("isempty", [](FunctionContext& c) { return BoolToPChar(c.Arg(1).empty()); });
  table.Set("pos", [](FunctionContext& c) { return IntToPChar(StrPosition(c.Arg(1), c.Arg(2))); });
  // Only the first character of the whole text is raised, not that of each word, and only when it
  // is one of a to z.
  table.Set("capital", [](FunctionContext& c) {
    Text text = StrLowerNew(c.Arg(1));
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
      text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
  });
  table.Set("remove", [](FunctionContext& c) {
    Text text = c.Arg(2);
    const int at = StrPosition(c.Arg(1), text);
    // StrPosition counts from 1, with 0 for not found, hence the test and the step back by one.
    // One occurrence is removed; the others stay.
    if (at > 0) text.erase(Size(at) - 1, c.Arg(1).size());
    return text;
  });
  table.Set("repeat", [](FunctionContext& c) { return Repeat(c.Arg(1), c.Value(2)); });
  // A missing third argument reads as empty, so the matches are simply deleted.
  table.Set("replace", [](FunctionContext& c) { return Replace(c.Arg(1), c.Arg(2), c.Arg(3)); });
  table.Set("butfirst", [](FunctionContext& c) {
    const Text& text = c.Arg(1);
    // "hello" with 2 keeps 3 characters and gives "llo". Remaining never exceeds the length, so
    // the start computed below cannot wrap.
    const std::size_t keep = Remaining(text, c.Value(2));
    return text.substr(text.size() - keep);
  });
  table.Set("right", [](FunctionContext& c) { return Right(c.Arg(1), c.Value(2)); });
  table.Set("trim", [](FunctionContext& c) {
    Text text = c.Arg(1);
    TrimStart(text);
    TrimEnd(text);
    return text;
  });
  table.Set("trimleft", [](FunctionContext& c) {
    Text text = c.Arg(1);
    TrimStart(text);
    return text;
  });
  table.Set("trimright", [](FunctionContext& c) {
    Text text = c.Arg(1);
    TrimEnd(text);
    return text;
  });
  table.Set("upper", [](FunctionContext& c) { return StrUpperNew(c.Arg(1)); });
}

}  // namespace tessel
