/*
 * Stands in for the two interfaces that settings code calls, so it can run without a live session
 * or stored options. One fake logs calls for later assertions, the other answers from a map the
 * test fills first.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/program_options.h"
#include "core/records.h"
#include "core/session_hooks.h"

namespace tessel::test {

// An owning session that records what the settings asked of it.
struct FakeOwner : ISessionHooks {
  std::vector<std::string> commands;
  int echoCleared = 0;
  // Holds bare addresses, so each button must outlive the assertions on this list.
  std::vector<ButtonRec*> released;

  void ExecuteCommand(const std::string& line) override { commands.push_back(line); }
  void ClearEchoAllowed() override { ++echoCleared; }
  void ReleaseButtonControl(ButtonRec& button) override { released.push_back(&button); }
};

// Program options from a map of "Section/Key" to value text.
struct FakeOptions : IProgramOptions {
  std::map<std::string, std::string> values;

  const std::string* find(std::string_view section, std::string_view key) const {
    auto it = values.find(std::string(section) + "/" + std::string(key));
    return it == values.end() ? nullptr : &it->second;
  }
  bool GetBool(std::string_view section, std::string_view key, bool def) const override {
    const std::string* v = find(section, key);
    // Anything but exactly "0" is true, even "false" or an empty value.
    return v ? *v != "0" : def;
  }
  int GetInt(std::string_view section, std::string_view key, int def) const override {
    const std::string* v = find(section, key);
    return v ? std::stoi(*v) : def;
  }
};

}  // namespace tessel::test
