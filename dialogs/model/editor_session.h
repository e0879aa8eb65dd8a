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
  TMUDForm& Form() { return form_; }

 private:
  TMUDForm& form_;
};

}  // namespace tessel
