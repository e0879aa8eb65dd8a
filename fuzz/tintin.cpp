// Outside bytes as a TinTin++ script, translated line by line. Whatever the
// line, a refused command never runs, and a line that runs begins with the
// command character as the session reads it, after its escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/strings.h"
#include "dialogs/model/tintin_import.h"
#include "session/language/com_defs.h"
#include "session/language/definition_rows.h"
#include "session/language/escapes.h"

namespace {

void LoadDefinitions() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  tessel::ComDefList list;
  for (const tessel::DefinitionRow& row : tessel::BuiltInDefinitionRows()) {
    tessel::TComDef def;
    def.DefName = row.name;
    def.DefKind = row.kind == 'C' ? tessel::KindCommand
                                  : (row.kind == 'F' ? tessel::KindFunction : tessel::KindNone);
    list.defs.push_back(def);
  }
  list.level = tessel::ComDefRequiredLevel;
  tessel::ProgramComDefs() = std::move(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 16384) return 0;
  LoadDefinitions();
  tessel::SpecialChars chars = tessel::kDefaultSpecialChars;
  chars[tessel::kComChar] = static_cast<char>(data[0]);
  chars[tessel::kSepChar] = static_cast<char>(data[1]);
  chars[tessel::kVarChar] = static_cast<char>(data[2]);
  chars[tessel::kParamChar] = static_cast<char>(data[3]);
  const std::string script(reinterpret_cast<const char*>(data + 4), size - 4);
  tessel::TinTinTranslator translator(chars);
  std::size_t start = 0;
  while (start <= script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(start, end - start);
    const tessel::TinTinLine out = translator.TranslateLine(line);
    const std::string lower = tessel::LowerAscii(line);
    if (out.run) {
      if (lower.find("#sys") != std::string::npos || lower.find("#wri") != std::string::npos ||
          lower.find("#rea") != std::string::npos)
        std::abort();
      // A special character that is also an escape code (a control byte)
      // stays that character when escaped, so the check reads the line the
      // way the session will.
      std::string command = out.text;
      tessel::EncodeEscapes(command, chars);
      const std::size_t first = command.find_first_not_of(' ');
      if (first == std::string::npos || command[first] != chars[tessel::kComChar]) std::abort();
    }
    start = end + 1;
  }
  return 0;
}
