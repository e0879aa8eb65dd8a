/*
 * Implements the EditorSession interface in memory. Changes to settings land in prefs, walking
 * requests change walk, and the calls that would move the character or define an alias also leave
 * a line in calls, in the order they came. Tests set the public fields first, let an editor work
 * on the session and then read the same fields back.
 */
#pragma once

// A session for the editors' tests: real settings, a caption, and a record
// of the commands the editor ran.

#include <string>
#include <vector>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"
#include "session/walk/paths.h"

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
  std::string ExpandText(const std::string& text) override { return text; }

  // The session's walking, with a record of what the editor asked of it.
  WalkState walk;
  std::vector<std::string> calls;
  WalkState Walk() const override { return walk; }
  void SetPaths(const std::string& ahead, const std::string& behind) override {
    walk.ahead = ahead;
    walk.behind = behind;
  }
  void SetRecording(bool on) override { walk.recording = on; }
  void StopSlowWalking() override { walk.slowWalking = false; }
  void WalkPathAhead() override {
    // The line is recorded before the path is cleared, so it still holds the steps that were
    // walked.
    calls.push_back("walk " + walk.ahead);
    walk.ahead.clear();
  }
  void SlowWalkStep() override {
    // Only the request is recorded: the path ahead stays whole and no step moves to the path
    // behind.
    calls.push_back("slow " + walk.ahead);
    walk.slowWalking = true;
  }
  void StepForward() override {
    // A zero step means the path ahead was empty. Nothing is then added behind, but a line is
    // still recorded, and it ends in a zero character, so it does not equal the plain text "step
    // ".
    const char step = PopFirstStep(walk.ahead);
    if (step) AppendStep(walk.behind, step);
    calls.push_back(std::string("step ") + step);
  }
  void StepBack() override {
    const char step = PopLastStep(walk.behind);
    if (step) PrependStep(walk.ahead, step);
    calls.push_back(std::string("back ") + step);
  }
  void AbortSlowWalk() override {
    calls.push_back("abort");
    walk.slowWalking = false;
  }
  void DefineAlias(const std::string& name, const std::string& value) override {
    calls.push_back("alias " + name + "=" + value);
    prefs.SetAlias(name, value, AliasClass(std::string()));
  }
  int barUpdates = 0;
  void UpdateButtonBar() override { ++barUpdates; }

  // Names of the alias list in list order.
  std::vector<std::string> AliasNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < prefs.Aliases.Count(); ++i) out.push_back(prefs.Aliases.Get(i)->Name);
    return out;
  }
};

}  // namespace tessel::test
