/*
 * Answers what the expander and the evaluator ask about one session, mostly by forwarding to that
 * session's settings, captures, terminal and frame. Nothing is cached here: the object holds just
 * a reference to its session, so each answer reflects the state at the call. The expression state
 * is the exception to per-session data, being shared program-wide.
 */
#include "session/language/session_expansion.h"

#include "core/matcher.h"
#include "core/pref_data.h"
#include "core/sys_vars.h"
#include "session/functions/functions.h"
#include "session/language/com_defs.h"
#include "session/mud_form.h"

namespace tessel {

// Fetched anew on every call because ReplacePrefs can swap the settings object; a reference held
// across a command could outlive its owner.
PrefData& SessionExpansion::Prefs() const {
  return session_.Prefs();
}

ExpressionState& SessionExpansion::ExprState() {
  return ProgramExpressionState();
}

bool SessionExpansion::LegacySyntax() const {
  return Prefs().LegacySyntax;
}

ExprChars SessionExpansion::Chars() const {
  const PrefData& p = Prefs();
  ExprChars c;
  c.com = p.ComChar;
  c.sep = p.SepChar;
  c.var = p.VarChar;
  c.hist = p.HistChar;
  c.param = p.ParamChar;
  c.move = p.MoveChar;
  c.focus = p.FocusChar;
  c.quote = p.QuoteChar;
  return c;
}

int SessionExpansion::FindAliasIndex(const std::string& name) const {
  return Prefs().FindAlias(name).pos;
}

// An index without a record reads like an alias with an empty value.
std::string SessionExpansion::AliasValueAt(int index) const {
  const AliasRec* alias = Prefs().AliasAt(index);
  return alias ? alias->Value : std::string();
}

// The tessel:: qualifier is needed, as the member's own name hides the free function.
int SessionExpansion::SysVarIndex(const std::string& name) const {
  return tessel::SysVarIndex(name, Prefs());
}

std::string SessionExpansion::GetSysVar(int number) {
  return tessel::GetSysVar(number, Prefs());
}

void SessionExpansion::ClearCaptures() {
  session_.CapturedParams.clear();
}

// Captures land in the session's CapturedParams, where %n reads them; the end position is dropped.
int SessionExpansion::MatchIntoCaptures(const std::string& pattern, const std::string& text,
                                        int& count) {
  int end = 0;
  return MatchPattern(pattern, text, session_.CapturedParams, count, end,
                      /*caseSensitive=*/false);
}

void SessionExpansion::ShowInfo(const std::string& text) {
  session_.EchoText(text, Prefs().InfoColor);
}

ExpansionOptions SessionExpansion::Options() const {
  const PrefData& p = Prefs();
  ExpansionOptions o;
  o.stripSingle = p.StripSingle;
  o.stripDouble = p.StripDouble;
  o.squareEval = p.SquareEval;
  o.angleExpand = p.AngleExpand;
  o.expandVars = p.ExpandVars;
  o.inLoop = p.InLoop;
  return o;
}

// Bit k of patternArgs marks argument k as a pattern: arguments 0 and 2 give 1 | 4 = 5.
FunctionRef SessionExpansion::FindFunction(const std::string& name) const {
  const ComDefMatch match = FindComDef(KindFunction, name);
  FunctionRef ref{match.number, match.preExpanded};
  for (unsigned k = 0; k < 3; ++k)
    if (match.argTypes[k] == ArgPattern) ref.patternArgs |= 1u << k;
  return ref;
}

std::string SessionExpansion::EvalFunction(const std::string& name,
                                           std::vector<std::string>& args) {
  return tessel::EvalFunction(session_, name, args);
}

// Terminal selection wins, then the input line's selection, then the whole input text.
std::string SessionExpansion::SelectedText() {
  const TermModel& out = session_.UserOut();
  if (out.HasSelection()) return out.GetSelText();
  std::string text = session_.Frame().InputSelection();
  return text.empty() ? session_.Frame().InputText() : text;
}

std::string SessionExpansion::SelectedWord() {
  const TermModel& out = session_.UserOut();
  return out.GetWordAt(out.RightClickPos());
}

std::string SessionExpansion::SelectedLine() {
  const TermModel& out = session_.UserOut();
  return out.GetLineText(out.RightClickPos());
}

}  // namespace tessel
