// The functions that compute on whole numbers: absolute value, remainder,
// the loose value of a text, the number test, maximum and minimum, and
// random numbers.

#include <cstdint>
#include <string>

#include "core/strings.h"
#include "session/functions/functions.h"
#include "session/mud_form.h"
#include "session/services.h"

namespace tessel {

namespace {

using Text = std::string;

// The 32-bit wrap-around of the rest of the arithmetic.
std::int32_t Wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

bool AllNumbers(const FunctionContext& c) {
  for (std::size_t k = 1; k < c.args.size(); ++k) {
    if (!IsNumber(c.args[k])) return false;
  }
  return c.args.size() > 1;
}

// Maximum (greater true) or minimum. Numbers compare as 32-bit values like
// every other integer of the language; anything else by byte order, where
// an empty argument after the first never wins.
Text Extreme(const FunctionContext& c, bool greater) {
  if (AllNumbers(c)) {
    std::int32_t best = c.Value(1);
    for (std::size_t k = 2; k < c.args.size(); ++k) {
      const std::int32_t v = c.Value(k);
      if (greater ? v > best : v < best) best = v;
    }
    return IntToPChar(best);
  }
  Text best = c.Arg(1);
  for (std::size_t k = 2; k < c.args.size(); ++k) {
    const Text& v = c.args[k];
    if (v.empty()) continue;
    const int order = v.compare(best);
    if (greater ? order > 0 : order < 0) best = v;
  }
  return best;
}

Text Random(FunctionContext& c) {
  // Missing ends are stored into the list, as the caller may read them.
  if (c.Arg(1).empty()) {
    c.Entry(1) = "0";
    c.Entry(2) = "100";
  } else if (c.Arg(2).empty()) {
    std::string high = c.Arg(1);  // Entry may grow the list under Arg's reference
    c.Entry(2) = std::move(high);
    c.Entry(1) = "0";
  }
  const std::int32_t low = c.Value(1);
  const std::int32_t high = c.Value(2);
  // The count is taken as an unsigned 16-bit number: a high below low wraps
  // and so still draws from a bounded range.
  const auto count = static_cast<std::uint16_t>(static_cast<std::uint32_t>(high) -
                                                static_cast<std::uint32_t>(low) + 1u);
  RandomSource* random = c.session.Services().random;
  const int r = count == 0 || !random ? 0 : random->Below(count);
  return IntToPChar(Wrap(static_cast<std::int64_t>(low) + r));
}

}  // namespace

void InstallNumberFunctions(FunctionTable& table) {
  table.Set("abs", [](FunctionContext& c) {
    const std::int64_t v = c.Value(1);
    return IntToPChar(Wrap(v < 0 ? -v : v));
  });
  table.Set("isnumber", [](FunctionContext& c) { return BoolToPChar(IsNumber(c.Arg(1))); });
  table.Set("max", [](FunctionContext& c) { return Extreme(c, true); });
  table.Set("min", [](FunctionContext& c) { return Extreme(c, false); });
  table.Set("mod", [](FunctionContext& c) {
    const std::int64_t divisor = c.Value(2);
    if (divisor == 0) return Text("0");
    // In 64 bits, so the lowest value modulo -1 is 0 and not a trap.
    return IntToPChar(Wrap(static_cast<std::int64_t>(c.Value(1)) % divisor));
  });
  table.Set("int", [](FunctionContext& c) { return IntToPChar(c.Value(1)); });
  table.Set("random", Random);
}

}  // namespace tessel
