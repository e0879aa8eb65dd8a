// Outside bytes as a settings file, read on top of settings already loaded
// (as the load order does). A file is either refused, leaving the settings
// exactly as they were, or read; what was read must save and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/warnings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > 65536) return 0;
  static tessel::ScopedWarningSink quiet([](const std::string&) {});
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto base = [](tessel::PrefData& p) {
    p.SetAlias("go", "north", tessel::AliasClass(""));
    p.AddTabWord("kick");
  };
  // The settings every input starts from, dumped once.
  static const std::string before = [base] {
    tessel::PrefData p(nullptr, nullptr);
    base(p);
    return tessel::MudDump(p);
  }();
  tessel::PrefData p(nullptr, nullptr);
  base(p);
  try {
    tessel::ReadSettingsBytes(bytes, p, "fuzz.mud", nullptr);
  } catch (const tessel::SettingsFileError&) {
    if (tessel::MudDump(p) != before) std::abort();
    return 0;
  }
  std::string saved;
  try {
    saved = tessel::WriteSettingsBytes(p, true);
  } catch (const tessel::StreamError&) {
    return 0;  // a list too long for its count: refused, not written wrong
  }
  tessel::PrefData again(nullptr, nullptr);
  tessel::ReadSettingsBytes(saved, again, "again.mud", nullptr);
  return 0;
}
