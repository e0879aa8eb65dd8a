#pragma once

// A session for the editors' tests: real settings, a caption, and a record
// of the commands the editor ran.

#include <string>
#include <vector>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"

namespace tessel::test {

class EditorRig : public EditorSession {
 public:
  PrefData prefs;
  std::string caption = "Bob";
  std::vector<std::string> executed;
  bool condition = false;

  PrefData& Prefs() override { return prefs; }
  std::string Caption() const override { return caption; }
  void ExecuteCommand(const std::string& text) override { executed.push_back(text); }
  std::string ExpandPattern(const std::string& pattern) override { return pattern; }
  bool EvaluateCondition(const std::string&) override { return condition; }

  // Names of the alias list in list order.
  std::vector<std::string> AliasNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < prefs.Aliases.Count(); ++i) out.push_back(prefs.Aliases.Get(i)->Name);
    return out;
  }
};

}  // namespace tessel::test
