/*
 * Builds the text of a command or function call from a definition and up to three typed
 * parameters. Show has to run first: it cuts the input, settles the mode and fills the list, then
 * ShowDefinition loads the selected entry and Rebuild composes ComLine. Later SelectRow loads
 * another definition, SetParam rebuilds the line, and Result joins it to the kept prefix. The
 * definitions are held by reference, so they must outlive the model.
 */
#include "dialogs/model/com_wizard.h"

namespace tessel {

ComWizardModel::ComWizardModel(const ComDefList& defs, std::string inputText, int mode,
                               char comChar, char paramChar)
    : defs_(defs),
      input_(std::move(inputText)),
      mode_(mode),
      comChar_(comChar),
      paramChar_(paramChar) {}

std::string ComWizardModel::Caption() const {
  return mode_ == kFunction ? "Function Wizard" : "Command Wizard";
}
std::string ComWizardModel::ListHeading() const {
  return mode_ == kFunction ? "Available Functions:" : "Available Commands:";
}
std::string ComWizardModel::NameLabel() const {
  return mode_ == kFunction ? "Function:" : "Command:";
}

void ComWizardModel::Show() {
  // The call being written starts at the last command or parameter
  // character; the text before it stays as it is.
  std::size_t i = input_.empty() ? 0 : input_.size() - 1;
  while (i > 0 && input_[i] != comChar_ && input_[i] != paramChar_) --i;
  // With '#' as the command character, "say hi #echo x" splits into "say hi " and "#echo x". When
  // neither character occurs, i reaches 0 and the whole input is taken as the call.
  prefix_ = input_.substr(0, i);
  const std::string call = input_.substr(i);
  word_ = call.substr(0, call.find_first_of(" (")).substr(0, 80);
  // Has to come before the next line, which erases the character that decides the mode.
  if (mode_ == kDecide) mode_ = !word_.empty() && word_[0] == paramChar_ ? kFunction : kCommand;
  if (!word_.empty() && (word_[0] == paramChar_ || word_[0] == comChar_)) word_.erase(0, 1);
  const int kind = mode_ == kFunction ? KindFunction : KindCommand;
  const int found = defs_.FindComDef(kind, word_).number;
  list_.clear();
  row_ = 0;
  for (std::size_t n = 0; n < defs_.defs.size(); ++n) {
    const TComDef& d = defs_.defs[n];
    if (d.DefKind != kind) continue;
    // The found number is 1-based over all definitions, while row_ counts only those of this kind.
    // Without a match row_ stays 0, the first entry.
    if (static_cast<int>(n) + 1 == found) row_ = static_cast<int>(list_.size());
    list_.push_back({d.DefName, static_cast<int>(n) + 1});
  }
  ShowDefinition();
}

const TComDef* ComWizardModel::Current() const {
  if (row_ < 0 || row_ >= static_cast<int>(list_.size())) return nullptr;
  return defs_.Def(list_[static_cast<std::size_t>(row_)].number);
}

void ComWizardModel::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(list_.size())) return;
  row_ = row;
  ShowDefinition();
}

void ComWizardModel::ShowDefinition() {
  ready_ = false;
  const TComDef* d = Current();
  if (!d) {
    base_.clear();
    comName_.clear();
    desc_.clear();
    for (Param& p : params_) p.shown = false;
    preExpand_ = false;
    ComLine.clear();
    focus_ = -1;
    ready_ = true;
    return;
  }
  const bool function = mode_ == kFunction;
  base_ = (std::string(1, function ? paramChar_ : comChar_) + d->DefName).substr(0, 80);
  comName_ = base_;
  std::string types;
  for (std::size_t i = 0; i < 3; ++i) {
    // The typed text is not reset, so it carries over to the same position of the next definition
    // chosen.
    Param& p = params_[i];
    p.shown = !d->ArgLabel[i].empty();
    p.type = d->ArgType[i];
    const char* name = ArgTypeName(p.type);
    p.typeName = name ? name : "";
    p.label = d->ArgLabel[i];
    p.required = d->Required[i] != 0;
    if (!p.shown) continue;
    if (function)
      types += (types.empty() ? "" : ",") + p.typeName;
    else
      comName_ += " " + p.typeName;
  }
  if (function) comName_ += "(" + types + ")";
  desc_ = d->DefDescription;
  preExpand_ = d->PreExpanded != 0;
  ComLine = comName_;
  // Rebuild does nothing while ready_ is false, so the flag has to be set before the call.
  ready_ = true;
  Rebuild();
  focus_ = params_[0].shown ? 0 : -1;
  if (focus_ == 0) EnterParam(0);
}

void ComWizardModel::Rebuild() {
  if (!ready_) return;
  const bool function = mode_ == kFunction;
  std::string call = base_;
  if (function) call += "(";
  for (const Param& p : params_) {
    if (!p.shown) continue;
    // An empty optional parameter is left out, while an empty required one still takes its place
    // in the call.
    if (p.text.empty() && !p.required) continue;
    std::string text = p.text;
    const ParamQuotes q = QuotesFor(p.type, !function);
    // Quotes are added only where missing: with '{' and '}', both "a b" and "{a b}" end up as "{a
    // b}".
    if (q.open && (text.empty() || text.front() != q.open)) text.insert(text.begin(), q.open);
    // The size test matters when both quotes are the same character: an empty text is then just
    // the opening quote, which must not pass for the closing one as well.
    if (q.close && (text.size() < 2 || text.back() != q.close)) text += q.close;
    if (function)
      call += text + ",";
    else
      call += " " + text;
  }
  // The final "," closes the call; a call without arguments ends in "()".
  if (function) {
    if (call.back() == ',')
      call.back() = ')';
    else
      call += ')';
  }
  ComLine = call;
}

void ComWizardModel::SetParam(int i, std::string text) {
  if (i < 0 || i > 2) return;
  params_[static_cast<std::size_t>(i)].text = std::move(text);
  // Composes the whole line anew, which replaces anything the user edited in ComLine by hand.
  Rebuild();
}

void ComWizardModel::EnterParam(int i) {
  if (i < 0 || i > 2) return;
  const Param& p = params_[static_cast<std::size_t>(i)];
  PName = p.typeName;
  PRequired = p.required;
  PDesc = p.label;
}

std::string ComWizardModel::Result() const {
  if (!ready_) return input_;
  return prefix_ + ComLine;
}

std::string ComWizardModel::HelpTopic() const {
  const TComDef* d = Current();
  return d ? d->DefHelp : std::string();
}

}  // namespace tessel
