#pragma once

// An INI file in memory whose values a test presets and reads directly,
// keyed "section/key" as written (no case folding).

#include <map>
#include <string>

#include "session/services.h"

namespace tessel::test {

class MapIni : public IniServices {
 public:
  std::map<std::string, std::string> values;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) override {
    auto it = values.find(section + "/" + key);
    return it == values.end() ? fallback : it->second;
  }
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override {
    values[section + "/" + key] = value;
  }
};

}  // namespace tessel::test
