#pragma once

// What a settings editor needs of the session it is bound to. The session
// window gives the real one (MudFormEditorSession); tests give their own.

#include <string>

namespace tessel {

class PrefData;
class TMUDForm;

class EditorSession {
 public:
  virtual ~EditorSession() = default;
  virtual PrefData& Prefs() = 0;
  // The caption of the session's window.
  virtual std::string Caption() const = 0;
  // Runs a command line in the session, as its own input would.
  virtual void ExecuteCommand(const std::string& text) = 0;
  // A trigger pattern as the trigger loop expands it (variables in, quotes
  // and brackets left alone).
  virtual std::string ExpandPattern(const std::string& pattern) = 0;
  // An expression trigger's condition, as the trigger loop evaluates it.
  virtual bool EvaluateCondition(const std::string& expression) = 0;
  // A text as a command's text is expanded (a button's caption).
  virtual std::string ExpandText(const std::string& text) = 0;

  // --- Walking (the paths editor) ---
  struct WalkState {
    std::string ahead;   // the path still to walk
    std::string behind;  // the path walked (recorded)
    bool recording = false;
    bool slowWalking = false;
  };
  virtual WalkState Walk() const = 0;
  virtual void SetPaths(const std::string& ahead, const std::string& behind) = 0;
  // Recording: a mark is set and the steps sent are kept in the path behind.
  virtual void SetRecording(bool on) = 0;
  // Slow walking ends at once, without a message.
  virtual void StopSlowWalking() = 0;
  // Walks the whole path ahead now, then empties it.
  virtual void WalkPathAhead() = 0;
  virtual void SlowWalkStep() = 0;
  // One step from the path ahead onto the path behind / one step back.
  virtual void StepForward() = 0;
  virtual void StepBack() = 0;
  // Stops slow walking, telling so when a step was outstanding.
  virtual void AbortSlowWalk() = 0;
  // Stores an alias (without class) as the alias command does.
  virtual void DefineAlias(const std::string& name, const std::string& value) = 0;

  // --- Button bar ---
  // Lays the session's button bar out again from its settings.
  virtual void UpdateButtonBar() = 0;
};

// A session window's session.
class MudFormEditorSession : public EditorSession {
 public:
  explicit MudFormEditorSession(TMUDForm& form) : form_(form) {}
  PrefData& Prefs() override;
  std::string Caption() const override;
  void ExecuteCommand(const std::string& text) override;
  std::string ExpandPattern(const std::string& pattern) override;
  bool EvaluateCondition(const std::string& expression) override;
  std::string ExpandText(const std::string& text) override;
  WalkState Walk() const override;
  void SetPaths(const std::string& ahead, const std::string& behind) override;
  void SetRecording(bool on) override;
  void StopSlowWalking() override;
  void WalkPathAhead() override;
  void SlowWalkStep() override;
  void StepForward() override;
  void StepBack() override;
  void AbortSlowWalk() override;
  void DefineAlias(const std::string& name, const std::string& value) override;
  void UpdateButtonBar() override;
  TMUDForm& Form() { return form_; }

 private:
  TMUDForm& form_;
};

}  // namespace tessel
