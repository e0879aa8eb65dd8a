#include "session/mudform.h"

#include <utility>

#include "core/programoptions.h"
#include "core/strings.h"
#include "session/comdefs.h"
#include "session/commandqueue.h"
#include "session/dispatch.h"
#include "session/expression.h"
#include "session/sessionexpansion.h"

namespace tessel {

namespace {

// Shows nothing: a session without a window.
class NullSessionView : public SessionView {
 public:
  void SetCaption(const std::string&) override {}
  void ShowAndRaise() override {}
  void RebuildButtonBar() override {}
  void SetSplitButton(bool) override {}
  void ReleaseButtonControl(ButtonRec&) override {}
  void RequestClose() override {}
};

NullSessionView nullView;

}  // namespace

TMUDForm::TMUDForm(EngineServices services, std::unique_ptr<Connection> connection,
                   SessionView* view)
    : services_(services),
      connection_(std::move(connection)),
      view_(view ? view : &nullView),
      prefs_(std::make_unique<PrefData>(this, CurrentProgramOptions())),
      expansion_(std::make_unique<SessionExpansion>(*this)) {
  // The output terminal as the session window shows it.
  userOut_.SetReadOnly(true);
  userOut_.SetInsMode(false);
  userOut_.SetTextAttr(15);
  userOut_.SetDefColor(0);
  userOut_.SetWrapIndent(3);
  userOut_.SetMargin(5);
}

TMUDForm::~TMUDForm() {
  CommandQueue().RemoveSession(this);
}

void TMUDForm::SetView(SessionView* view) {
  view_ = view ? view : &nullView;
}

std::unique_ptr<PrefData> TMUDForm::ReplacePrefs(std::unique_ptr<PrefData> prefs) {
  if (!prefs) prefs = std::make_unique<PrefData>(this, CurrentProgramOptions());
  prefs->Owner = this;
  return std::exchange(prefs_, std::move(prefs));
}

void TMUDForm::ExecuteCommand(const std::string& line) {
  // A command line starts with fresh evaluation and expansion budgets, but
  // a line run from inside another one (a function or command running a
  // line) shares the budgets of the chain that runs it.
  LineBudgetScope budgets(ProgramExpressionState());
  // One command per line: a command word is looked up and dispatched with
  // the blank-separated words after it, as written; any other line goes to
  // the game as it stands.
  char comChar = prefs_->ComChar;
  if (line.size() < 2 || line[0] != comChar) {
    SendCommand(line);
    return;
  }
  std::vector<std::string> words;
  std::size_t pos = 1;
  auto wordEnd = line.find(' ', pos);
  std::string commandWord =
      line.substr(pos, wordEnd == std::string::npos ? wordEnd : wordEnd - pos);
  std::string raw;
  if (wordEnd != std::string::npos) {
    auto rawStart = line.find_first_not_of(' ', wordEnd);
    if (rawStart != std::string::npos) raw = line.substr(rawStart);
  }
  for (std::size_t p = 0; p < raw.size();) {
    auto end = raw.find(' ', p);
    if (end != p) words.push_back(raw.substr(p, end == std::string::npos ? end : end - p));
    if (end == std::string::npos) break;
    p = end + 1;
  }
  ComDefMatch match = FindComDef(KindCommand, commandWord);
  CommandContext context(*this);
  context.number = match.number;
  context.argTypes = match.argTypes;
  context.preExpanded = match.preExpanded;
  SetCommandWords(context, raw, std::move(words));
  DispatchCommand(context);
}

void TMUDForm::QueueCommand(const std::string& line) {
  CommandQueue().AddCommand(this, TypedInput ? 1 : 0, line);
  if (auto target = Frame().FrameTarget()) target->Post(FrameMsg::RunQueued);
}

void TMUDForm::SendCommand(const std::string& text) {
  if (connection_) connection_->Send(text + "\r\n");
}

void TMUDForm::EchoText(const std::string& text, std::uint8_t color) {
  const PrefData& prefs = *prefs_;
  if (!prefs.EchoMessages && color == prefs.InfoColor) return;
  // The message wrapped in the session's own colour escape (ESC "]" and an
  // attribute plus one), back to the terminal's colour at its end.
  std::string bytes;
  if (!text.empty()) {
    bytes = "\x1b]";
    bytes += static_cast<char>(color + 1);
    bytes += text;
    bytes += "\x1b]";
    bytes += static_cast<char>(static_cast<std::uint8_t>(userOut_.TextAttr()) + 1);
  }
  bytes += "\r\n";
  // Own messages are not server text: they skip the telnet and sound
  // handling of the receive path and go to the terminal directly.
  userOut_.WriteBuf(bytes);
}

namespace {

// A text written as [expression] stands for the expression's value.
void EvaluateBracketed(TMUDForm& session, std::string& text) {
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    text = session.EvaluateExpression(text.substr(1, text.size() - 2), /*wordsLiteral=*/true);
  }
}

}  // namespace

void TMUDForm::DefineAlias(std::string name, std::string value, const AliasClass& cls) {
  StripQuotes(name);
  EvaluateBracketed(*this, value);
  AliasClass classArg = cls;
  if (!cls.keep()) {
    std::string text = cls.text();
    EvaluateBracketed(*this, text);
    if (name.empty() || name[0] != prefs_->VarChar) StripQuotes(text);
    classArg = AliasClass(std::move(text));
  }
  if (name.empty() || name[0] != prefs_->VarChar) StripQuotes(value);
  prefs_->SetAlias(std::move(name), std::move(value), classArg);
  view_->RebuildButtonBar();
}

std::string TMUDForm::ExpandText(const std::string& text, int mode) {
  return tessel::ExpandText(*expansion_, text, mode);
}

std::string TMUDForm::EvaluateExpression(const std::string& text, bool wordsLiteral) {
  return tessel::EvaluateExpression(*expansion_, text, wordsLiteral);
}

bool TMUDForm::EvaluateCondition(const std::string& text) {
  return tessel::EvaluateCondition(*expansion_, text);
}

std::string TMUDForm::SubstituteParams(const std::string& value,
                                       const std::vector<std::string>& words,
                                       const std::vector<std::string>& tails, bool appendRest) {
  return tessel::SubstituteParams(*expansion_, value, words, tails, appendRest);
}

void TMUDForm::HandleMessage(unsigned /*msg*/, WParam /*wParam*/, LParam /*lParam*/) {}

}  // namespace tessel
