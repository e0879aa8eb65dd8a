/*
 * Converts a status-window definition between its single stored string and the memo's separate
 * lines, and copies the edited result into the settings. FormShow fills the controls from the
 * model's copies; OKBtnClick writes the controls back to those copies, so it must run before
 * StoreStatusDefinition, which reads only the copies.
 */
#include "dialogs/model/status_definition.h"

#include <algorithm>

#include "core/pref_data.h"

namespace tessel {

namespace {

// Changes ASCII letters only, one byte for one byte, so an offset found in the result is also
// valid in the original text.
std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::vector<std::string> SplitStatusWindowDef(std::string_view definition, char paramChar) {
  std::vector<std::string> lines;
  if (definition.empty()) return lines;
  const std::string lower = Lowered(definition);
  const std::string shortMark = std::string(1, paramChar) + "cr";
  const std::string longMark = std::string(1, paramChar) + "{cr}";
  std::size_t start = 0;
  for (;;) {
    const std::size_t s = lower.find(shortMark, start);
    const std::size_t l = lower.find(longMark, start);
    const std::size_t cr = lower.find('\r', start);
    // Take the nearer marker. For "HP%crMP" with '%', s is 2 and the skip is 3, so the next line
    // starts at 5 with "MP".
    std::size_t at = std::min(s, l);
    std::size_t skip = at == s ? shortMark.size() : longMark.size();
    // A carriage return ends the line only when it comes strictly first.
    if (cr < at) {
      at = cr;
      skip = 1;
    }
    if (at == std::string::npos) {
      lines.emplace_back(definition.substr(start));
      return lines;
    }
    lines.emplace_back(definition.substr(start, at - start));
    start = at + skip;
    // A break at the very end leaves an empty last line.
    if (start >= definition.size()) {
      lines.emplace_back();
      return lines;
    }
  }
}

std::string JoinStatusWindowDef(const std::vector<std::string>& lines, char paramChar) {
  // One empty memo line counts as no definition, whereas two empty lines still give a single
  // break.
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return std::string();
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += std::string(1, paramChar) + "{cr}";
    out += lines[i];
  }
  return out;
}

void StatusDefinitionModel::FormShow() {
  StatLine = LineDef;
  StatWin = SplitStatusWindowDef(WindowDef, ParamChar);
  FocusMemo = FromStatusWindow;
}

void StatusDefinitionModel::OKBtnClick() {
  LineDef = StatLine;
  WindowDef = JoinStatusWindowDef(StatWin, ParamChar);
}

void StoreStatusDefinition(PrefData& prefs, const StatusDefinitionModel& model) {
  prefs.StatusLineDef = model.LineDef;
  prefs.StatusWindowDef = model.WindowDef;
  prefs.Modified = true;
}

}  // namespace tessel
