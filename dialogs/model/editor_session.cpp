#include "dialogs/model/editor_session.h"

#include "core/char_db.h"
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

}  // namespace tessel
