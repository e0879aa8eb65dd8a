#include "session/mudform.h"

#include <utility>

#include "core/programoptions.h"
#include "session/comdefs.h"
#include "session/commandqueue.h"
#include "session/dispatch.h"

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
      prefs_(std::make_unique<PrefData>(this, CurrentProgramOptions())) {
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

void TMUDForm::HandleMessage(unsigned /*msg*/, WParam /*wParam*/, LParam /*lParam*/) {}

}  // namespace tessel
