#pragma once

// The command and function wizard: lists the commands (or the functions) of
// the command definitions, shows the chosen one's syntax, description and
// parameters, and builds the call from up to three parameters as the user
// types them. OK gives the input line's text before the call followed by the
// built call.

#include <array>
#include <string>
#include <vector>

#include "session/language/com_defs.h"

namespace tessel {

class ComWizardModel {
 public:
  enum Mode { kDecide = 0, kCommand = 1, kFunction = 2 };

  // The input line's text, the mode, and the session's command and
  // parameter characters.
  ComWizardModel(const ComDefList& defs, std::string inputText, int mode, char comChar,
                 char paramChar);

  // Splits the input into the kept prefix and the call, decides the mode,
  // fills the list and shows the definition the call names (else the first).
  void Show();

  // --- What the dialog shows ---
  int Mode() const { return mode_; }
  std::string Caption() const;      // "Command Wizard" / "Function Wizard"
  std::string ListHeading() const;  // "Available Commands:" / "Available Functions:"
  std::string NameLabel() const;    // "Command:" / "Function:"
  bool HelpButtonsShown() const { return mode_ == kCommand; }
  const std::string& KeptPrefix() const { return prefix_; }

  struct ListItem {
    std::string name;
    int number = 0;  // the definition's number (its 1-based place in the list)
  };
  const std::vector<ListItem>& List() const { return list_; }
  int Row() const { return row_; }

  struct Param {
    bool shown = false;
    std::string typeName;
    std::string label;  // the argument's text
    bool required = false;
    int type = 0;
    std::string text;  // the edit's text
  };
  const Param& Parameter(int i) const { return params_[static_cast<std::size_t>(i)]; }
  bool ParamPanelShown() const { return params_[0].shown; }
  bool PreExpandShown() const { return preExpand_; }
  const std::string& ComName() const { return comName_; }
  const std::string& Description() const { return desc_; }
  // The parameter whose edit has the focus after showing; -1: the call line.
  int FocusParam() const { return focus_; }
  // The parameter panel's texts for the edit entered last.
  std::string PName, PDesc;
  bool PRequired = false;

  // The built call; the user may also edit it.
  std::string ComLine;

  // --- What the user does ---
  void SelectRow(int row);
  void SetParam(int i, std::string text);
  void EnterParam(int i);
  // OK: the kept prefix and the call line; the input unchanged while a
  // definition is being shown.
  std::string Result() const;
  std::string HelpTopic() const;
  std::string ExampleTopic() const { return "example_" + HelpTopic(); }

 private:
  void ShowDefinition();
  void Rebuild();
  const TComDef* Current() const;

  const ComDefList& defs_;
  std::string input_;
  int mode_;
  char comChar_, paramChar_;
  std::string prefix_;
  std::string word_;
  std::string base_;
  std::vector<ListItem> list_;
  int row_ = 0;
  std::array<Param, 3> params_{};
  bool preExpand_ = false;
  std::string comName_, desc_;
  int focus_ = -1;
  bool ready_ = false;
};

}  // namespace tessel
