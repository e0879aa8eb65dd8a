/*
 * Each line is joined from its parts first and shortened last, so the length limit covers the
 * whole text and cuts from its end.
 */
#include "core/list_lines.h"

#include "core/key_names.h"
#include "core/pref_data.h"
#include "core/strings.h"

namespace tessel {

namespace {

constexpr std::size_t kNameColumn = 20;

// Never shortens: a 3-character name gets 17 spaces, but one of 20 or more runs straight into the
// text after it.
std::string Padded(std::string text) {
  if (text.size() < kNameColumn) text.resize(kNameColumn, ' ');
  return text;
}

std::string Cut(std::string text) {
  if (text.size() > kShortTextMax) text.resize(kShortTextMax);
  return text;
}

}  // namespace

std::string MacroLine(int pos, const PrefData& settings) {
  return Cut(Padded(KeyName(settings.MacroCode(pos))) + settings.MacroCommands.Get(pos));
}

std::string AliasLine(int pos, const PrefData& settings) {
  const AliasRec* entry = settings.Aliases.Get(pos);
  // A position without an entry gives an empty line.
  if (!entry) return {};
  return Cut(Padded(entry->Name) + entry->Value);
}

std::string TriggerLine(int pos, const PrefData& settings) {
  const TriggerRec* t = settings.Triggers.Get(pos);
  if (!t) return {};
  // Both prefixes are two characters wide, so the text after them lines up.
  std::string line = t->Enabled ? "+ " : "  ";
  if (!t->Class.empty()) line += t->Class + ": ";
  line += t->Pattern + " -> " + t->Command;
  return Cut(std::move(line));
}

}  // namespace tessel
