// The functions on "|" lists and on words of a text: append, member,
// remove, word count and word n.

#include <string>

#include "core/strings.h"
#include "session/functions/functions.h"

namespace tessel {

namespace {

using Text = std::string;

// Cuts the text up to and including the next separator, or all of it.
void CutWord(Text& text, const Text& separator) {
  const std::size_t at = text.find(separator);
  text.erase(0, at == Text::npos ? text.size() : at + separator.size());
}

// The separator of argument k, a blank when it is empty; the blank is
// stored back into the list.
const Text& Separator(FunctionContext& c, std::size_t k) {
  Text& separator = c.Entry(k);
  if (separator.empty()) separator.assign(1, ' ');
  return separator;
}

Text RemoveItem(const Text& item, const Text& list) {
  Text out = list;
  const int at = StrPosition(item, out);
  if (at == 0) return out;
  std::size_t from = static_cast<std::size_t>(at) - 1;
  out.erase(from, item.size());
  if (from > 0 && out[from - 1] == '|') out.erase(from - 1, 1);
  if (!out.empty() && out[0] == '|') out.erase(0, 1);
  return out;
}

}  // namespace

void InstallListFunctions(FunctionTable& table) {
  table.Set("additem", [](FunctionContext& c) {
    return c.Arg(2).empty() ? c.Arg(1) : c.Arg(2) + "|" + c.Arg(1);
  });
  table.Set("delitem", [](FunctionContext& c) { return RemoveItem(c.Arg(1), c.Arg(2)); });
  table.Set("ismember", [](FunctionContext& c) {
    const Text list = "|" + c.Arg(2) + "|";
    return BoolToPChar(list.find("|" + c.Arg(1) + "|") != Text::npos);
  });
  table.Set("numwords", [](FunctionContext& c) {
    const Text separator = Separator(c, 2);
    Text text = c.Arg(1);
    int count = 0;
    for (; !text.empty(); ++count) CutWord(text, separator);
    return IntToPChar(count);
  });
  table.Set("word", [](FunctionContext& c) {
    int n = c.Value(2);
    const Text separator = Separator(c, 3);
    Text text = c.Arg(1);
    for (; n > 1 && !text.empty(); --n) CutWord(text, separator);
    return text.substr(0, text.find(separator));
  });
}

}  // namespace tessel
