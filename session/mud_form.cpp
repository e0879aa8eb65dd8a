#include "session/mud_form.h"

#include <utility>

#include "core/program_options.h"
#include "core/strings.h"
#include "session/clock/session_clock.h"
#include "session/commands/dispatch.h"
#include "session/commands/file_slots.h"
#include "session/language/com_defs.h"
#include "session/language/command_queue.h"
#include "session/language/escapes.h"
#include "session/language/expression.h"
#include "session/language/session_expansion.h"
#include "session/net/connection.h"
#include "session/net/receive.h"
#include "session/session_log.h"
#include "session/trigger_loop.h"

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
  void SetStatusText(const std::string&) override {}
  void SetClockPanel(const std::string&, bool) override {}
  void SetTickDisplay(const std::string&, bool) override {}
  void RefreshTickDialog() override {}
  void ShowReconnectBar(bool) override {}
  void SetReconnectBarText(const std::string&) override {}
};

NullSessionView nullView;

}  // namespace

TMUDForm::TMUDForm(EngineServices services, std::unique_ptr<Connection> connection,
                   SessionView* view)
    : services_(services),
      connection_(std::move(connection)),
      view_(view ? view : &nullView),
      prefs_(std::make_unique<PrefData>(this, CurrentProgramOptions())),
      expansion_(std::make_unique<SessionExpansion>(*this)),
      log_(std::make_unique<SessionLog>()),
      receive_(std::make_unique<ReceivePath>(*this)),
      triggers_(std::make_unique<TriggerLoop>(*this)),
      link_(std::make_unique<SessionConnection>(*this)),
      clock_(std::make_unique<SessionClock>(*this)) {
  // The output terminal as the session window shows it.
  userOut_.SetReadOnly(true);
  userOut_.SetInsMode(false);
  userOut_.SetTextAttr(15);
  userOut_.SetDefColor(0);
  userOut_.SetWrapIndent(3);
  userOut_.SetMargin(5);
  StepTimer.OnTimer = [this] { StepTimerTimer(); };
  // What the terminal answers by itself (the window-size report) goes out
  // as it is.
  userOut_.OnSend = [this](std::string_view bytes) { UserOutSend(bytes); };
  // A bell character from the game beeps.
  userOut_.OnBell = [this] {
    if (services_.sound) services_.sound->Beep(0);
  };
  // Every line the terminal completes, and every prompt, runs the triggers.
  userOut_.OnNewLine = [this](std::string_view text, bool waitCR) {
    triggers_->UserOutNewLine(text, waitCR);
  };
}

TMUDForm::~TMUDForm() {
  CommandQueue().RemoveSession(this);
}

FileSlots& TMUDForm::Slots() {
  if (!slots_) slots_ = std::make_unique<FileSlots>();
  return *slots_;
}

std::unique_ptr<Connection> TMUDForm::ReplaceConnection(std::unique_ptr<Connection> connection) {
  outBuffer_.clear();
  return std::exchange(connection_, std::move(connection));
}

void TMUDForm::SetView(SessionView* view) {
  view_ = view ? view : &nullView;
}

std::unique_ptr<PrefData> TMUDForm::ReplacePrefs(std::unique_ptr<PrefData> prefs) {
  if (!prefs) prefs = std::make_unique<PrefData>(this, CurrentProgramOptions());
  prefs->Owner = this;
  return std::exchange(prefs_, std::move(prefs));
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
  listChanges_.Changed(kAliasList);
  view_->RebuildButtonBar();
}

std::string TMUDForm::ExpandText(const std::string& text, int mode, bool plain) {
  return tessel::ExpandText(*expansion_, text, mode, plain);
}

std::string TMUDForm::ExpandPattern(const std::string& pattern, bool* refersToVariables) {
  const SpecialChars chars = prefs_->EffectiveChars();
  std::string encoded = pattern;
  EncodeEscapes(encoded, chars);
  if (refersToVariables) *refersToVariables = encoded.find(chars[kVarChar]) != std::string::npos;
  // The codes pass the expander untouched (they are no references), and so
  // do the codes in the values it inserts (a variable that holds captured
  // text). Written out again, each is QuoteChar and its character, which the
  // matcher reads as that character: escaped text matches only itself.
  return RestoreEscapes(tessel::ExpandText(*expansion_, encoded, kExpandPatterns), chars);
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

void TMUDForm::MUDSockRead() {
  receive_->MUDSockRead();
}

void TMUDForm::ProcessIncoming(std::string_view bytes, bool serverText) {
  if (IncomingTap) IncomingTap(bytes, serverText);
  // A null pointer asks for the receive buffer; an empty text is still text.
  static const char none = 0;
  receive_->ProcessIncoming(bytes.empty() ? &none : bytes.data(), bytes.size(), serverText);
}

void TMUDForm::ConnectTimerTimer() {
  clock_->ConnectTimerTimer();
}

void TMUDForm::HandleMessage(unsigned msg, WParam /*wParam*/, LParam /*lParam*/) {
  if (msg == SessionMsg::ProcessLine) {
    receive_->ProcessLineMessage();
    return;
  }
  if (link_->HandleMessage(msg)) return;
}

}  // namespace tessel
