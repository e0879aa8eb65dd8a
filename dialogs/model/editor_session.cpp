/*
 * Forwards what a settings editor asks for to the form of a session window. The class keeps just a
 * reference to that form, so the form must outlive it. Walk state is read from and written to the
 * form's own fields, which means changes take effect in the running session at once.
 */
#include "dialogs/model/editor_session.h"

#include "core/char_db.h"
#include "core/pref_data.h"
#include "session/language/escapes.h"
#include "session/language/expansion.h"
#include "session/mud_form.h"

namespace tessel {

PrefData& MudFormEditorSession::Prefs() {
  return form_.Prefs();
}

std::string MudFormEditorSession::Caption() const {
  return CharDisplayName(form_.Character());
}

void MudFormEditorSession::ExecuteCommand(const std::string& text) {
  form_.ExecuteCommand(text);
}

std::string MudFormEditorSession::ExpandPattern(const std::string& pattern) {
  return form_.ExpandText(pattern, kExpandPatterns);
}

bool MudFormEditorSession::EvaluateCondition(const std::string& expression) {
  return form_.EvaluateCondition(expression);
}

std::string MudFormEditorSession::ExpandText(const std::string& text) {
  // Special characters the user escaped stay plain text.
  const SpecialChars chars = form_.Prefs().EffectiveChars();
  std::string out = text;
  EncodeEscapes(out, chars);
  out = form_.ExpandText(out, 0);
  DecodeEscapes(out, chars);
  return out;
}

EditorSession::WalkState MudFormEditorSession::Walk() const {
  // The values are matched by position and must follow the member order of WalkState.
  return {form_.PathAhead, form_.PathBehind, form_.MarkMode, form_.SlowWalking};
}

void MudFormEditorSession::SetPaths(const std::string& ahead, const std::string& behind) {
  form_.PathAhead = ahead;
  form_.PathBehind = behind;
}

void MudFormEditorSession::SetRecording(bool on) {
  form_.MarkMode = on;
}

// Both step flags and the timer are reset along with the walk itself, so nothing of the old walk
// is left pending. AbortSlowWalk relies on this as well.
void MudFormEditorSession::StopSlowWalking() {
  form_.SlowWalking = false;
  form_.StepOutstanding = false;
  form_.StepConfirmed = false;
  form_.StepTimer.SetEnabled(false);
}

void MudFormEditorSession::WalkPathAhead() {
  // Walking the path may end with the form destroyed. The token is taken beforehand and tells
  // whether form_ still exists; clearing the path without that check could write to freed memory.
  std::weak_ptr<void> alive = form_.AliveToken();
  form_.WalkPath(form_.PathAhead);
  if (!alive.expired()) form_.PathAhead.clear();
}

void MudFormEditorSession::SlowWalkStep() {
  form_.SlowWalkStep();
}

void MudFormEditorSession::StepForward() {
  form_.StepForward(form_.PathAhead);
}

void MudFormEditorSession::StepBack() {
  form_.StepBack(form_.PathBehind);
}

void MudFormEditorSession::AbortSlowWalk() {
  form_.AbortSlowWalk();
  // A walk between two steps has no step outstanding, and would go on with
  // the next text from the game.
  StopSlowWalking();
}

void MudFormEditorSession::DefineAlias(const std::string& name, const std::string& value) {
  form_.DefineAlias(name, value, AliasClass(std::string()));
}

void MudFormEditorSession::UpdateButtonBar() {
  form_.View().RebuildButtonBar();
}

}  // namespace tessel
