#pragma once

// The evaluator's and the expander's view of one session: its settings, its
// captured parameters, its terminal's selection, the function set and its
// message line.

#include "session/language/expansion.h"

namespace tessel {

class PrefData;
class TMUDForm;

class SessionExpansion final : public ExpansionContext {
 public:
  explicit SessionExpansion(TMUDForm& session) : session_(session) {}

  ExpressionState& ExprState() override;
  bool LegacySyntax() const override;
  ExprChars Chars() const override;
  int FindAliasIndex(const std::string& name) const override;
  std::string AliasValueAt(int index) const override;
  int SysVarIndex(const std::string& name) const override;
  std::string GetSysVar(int number) override;
  void ClearCaptures() override;
  int MatchIntoCaptures(const std::string& pattern, const std::string& text, int& count) override;
  void ShowInfo(const std::string& text) override;

  ExpansionOptions Options() const override;
  FunctionRef FindFunction(const std::string& name) const override;
  std::string EvalFunction(const std::string& name, std::vector<std::string>& args) override;
  std::string SelectedText() override;
  std::string SelectedWord() override;
  std::string SelectedLine() override;

 private:
  PrefData& Prefs() const;

  TMUDForm& session_;
};

}  // namespace tessel
