/*
 * These fakes take the place of the frame, prompts, sound, settings, DDE, map and view that a
 * session talks to. Most of their methods append a line of text to a calls list, which tests
 * compare with what they expect, so the exact wording and spacing of those lines matter. Methods
 * that need a result take it from fields, maps or callbacks the test has filled in, and the
 * prompts use up queues of prepared answers from the front. A few simple queries and display
 * updates leave no line in the log.
 */
#include "tests/doubles/fake_services.h"

#include <algorithm>

#include "core/char_db.h"
#include "core/records.h"
#include "session/language/command_queue.h"

namespace tessel {

namespace {

// Only A to Z are changed, whatever the locale, and other bytes pass through as they are. FakeIni
// uses this for its keys.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A space goes before each part, so the result can be appended straight to a call's name: a and b
// give " a b", and an empty list adds nothing.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += " " + part;
  return out;
}

}  // namespace

// The lookup goes through FindSessionByName, so a test gets that function's matching rules applied
// to its own sessions and names.
TMUDForm* FakeFrame::FindMUD(std::string_view name) {
  calls.push_back("FindMUD " + std::string(name));
  return FindSessionByName(sessions, names, name);
}

void FakeFrame::SetInputText(const std::string& text) {
  calls.push_back("SetInputText " + text);
  inputText = text;
}

void FakeFrame::RecallHistory(int index) {
  // The call is logged before the range check, so a request for an entry that does not exist is
  // still visible. In that case historyIndex and inputText keep their values.
  calls.push_back("RecallHistory " + std::to_string(index));
  if (index >= 0 && index < static_cast<int>(history.size())) {
    historyIndex = index;
    inputText = history[static_cast<std::size_t>(index)];
  }
}

// Counts from 0 and gives nothing for a negative or too large number. Unlike RecallHistory it is
// not logged and leaves the input text alone.
std::optional<std::string> FakeFrame::HistoryEntry(int n) const {
  if (n < 0 || n >= static_cast<int>(history.size())) return std::nullopt;
  return history[static_cast<std::size_t>(n)];
}

std::optional<std::string> FakeFrame::MatchHistory(std::string_view upperText) const {
  return MatchHistoryEntry(history, upperText);
}

void FakeFrame::UpdateStatusWindow(const std::string& definition) {
  calls.push_back("UpdateStatusWindow " + definition);
}

void FakeFrame::OpenStatusWindow() {
  calls.push_back("OpenStatusWindow");
  statusWindowOpen = true;
}

void FakeFrame::ShowMessageWindow(int seconds, const std::string& text) {
  calls.push_back("ShowMessageWindow " + std::to_string(seconds) + " " + text);
}

void FakeFrame::DisconnectSession(TMUDForm& session) {
  // The session is logged by its position counted from 1, as the log has no other name for it. One
  // that is not in the list gets the number after the last, so with two sessions it is logged as
  // 3. The session stays in the list.
  std::size_t i = 0;
  while (i < sessions.size() && sessions[i] != &session) ++i;
  calls.push_back("DisconnectSession " + std::to_string(i + 1));
}

void FakeFrame::MenuFunction(const std::string& itemPath) {
  calls.push_back("MenuFunction " + itemPath);
}

void FakeFrame::OpenURL(const std::string& address) {
  calls.push_back("OpenURL " + address);
}

void FakeFrame::NameTab(TMUDForm& /*session*/, const std::string& name) {
  calls.push_back("NameTab " + name);
}

void FakeFrame::SetConnectCaption(const std::string& caption) {
  calls.push_back("SetConnectCaption " + caption);
  connectCaption = caption;
}

// Repaints can be requested at many points, so this leaves them out and lets a test compare the
// remaining calls in order.
std::vector<std::string> FakeFrame::ActionCalls() const {
  std::vector<std::string> out;
  for (const std::string& call : calls)
    if (call != "RepaintTabs") out.push_back(call);
  return out;
}

// The call is logged with 1 or 0 for activate, even when the test has set no callback. Without one
// the caller gets a null pointer, as if no window could be made.
TMUDForm* FakeFrame::NewWindow(TMUDForm& owner, const std::string& name, bool activate) {
  calls.push_back("NewWindow " + name + (activate ? " 1" : " 0"));
  return newWindow ? newWindow(owner, name, activate) : nullptr;
}

TermModel* FakeFrame::ShowCommandEditor() {
  calls.push_back("ShowCommandEditor");
  return editor;
}

// Without a callback this reports failure, so a test that needs a new session has to supply
// newMUD.
bool FakeFrame::NewMUD() {
  calls.push_back("NewMUD");
  return newMUD ? newMUD() : false;
}

void FakeFrame::HandleMessage(unsigned msg, WParam /*wParam*/, LParam /*lParam*/) {
  // This message is counted, not logged, and the queued command runs before the call returns.
  // There is no message loop here to deliver it later.
  if (msg == FrameMsg::RunQueued) {
    ++runQueuedMessages;
    RunQueuedCommand(*this);
  } else {
    // Other messages have no effect here and are logged as their distance from WM_USER.
    calls.push_back("Message " + std::to_string(msg - WM_USER));
  }
}

// Answers are used in the order the test queued them. When the queue is empty the dialog behaves
// as if it gave no answer, so an unexpected prompt does not stop the test but still shows up in
// the log.
std::optional<std::string> FakePrompts::LookupDialog(const std::string& host,
                                                     const std::string& address, bool timedOut) {
  calls.push_back("LookupDialog " + host + " " + address + (timedOut ? " Timeout" : " NoIP"));
  if (lookupAnswers.empty()) return std::nullopt;
  auto answer = lookupAnswers.front();
  lookupAnswers.pop_front();
  return answer;
}

PromptServices::LostResult FakePrompts::LostConnectionDialog(const std::string& caption,
                                                             const std::string& characterLine,
                                                             int seconds) {
  calls.push_back("LostConnectionDialog " + caption + " | " + characterLine + " | " +
                  std::to_string(seconds));
  // With no answer prepared the result is Offline, so a lost connection is not retried unless the
  // test asks for it.
  if (lostAnswers.empty()) return LostResult::Offline;
  LostResult answer = lostAnswers.front();
  lostAnswers.pop_front();
  return answer;
}

void FakePrompts::MessageBox(const std::string& text) {
  calls.push_back("MessageBox " + text);
}

int FakePrompts::AskYesNo(const std::string& question, const std::vector<std::string>& captions) {
  calls.push_back("AskYesNo " + question + Joined(captions));
  // -1 stands for no answer. Code under test sees it when the question was not expected.
  if (yesNoAnswers.empty()) return -1;
  int answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

std::optional<std::vector<int>> FakePrompts::PickFromList(const std::vector<std::string>& rows) {
  // Joined brings its own leading space, so an empty list of rows is logged as the bare name.
  calls.push_back("PickFromList" + Joined(rows));
  if (pickAnswers.empty()) return std::nullopt;
  auto answer = pickAnswers.front();
  pickAnswers.pop_front();
  return answer;
}

std::optional<std::string> FakePrompts::PromptString(const std::string& caption,
                                                     const std::string& prompt,
                                                     const std::string& initial,
                                                     char passwordChar) {
  calls.push_back("PromptString " + caption + " | " + prompt + " | " + initial +
                  (passwordChar ? " | password" : ""));
  if (stringAnswers.empty()) return std::nullopt;
  auto answer = stringAnswers.front();
  stringAnswers.pop_front();
  return answer;
}

void FakeSound::PlaySound(TMUDForm* /*session*/, const std::string& file, int leftVolume,
                          int rightVolume, int loops, bool restart) {
  calls.push_back("PlaySound " + file + " " + std::to_string(leftVolume) + " " +
                  std::to_string(rightVolume) + " " + std::to_string(loops) +
                  (restart ? " restart" : ""));
}

void FakeSound::MediaOperation(const std::string& verb) {
  calls.push_back("Media " + verb);
}

void FakeSound::Beep(int type) {
  calls.push_back("Beep " + std::to_string(type));
}

void FakeSound::HandleSound(TMUDForm* /*session*/, int kind, const std::string& arguments) {
  calls.push_back("HandleSound " + std::to_string(kind) + " " + arguments);
}

std::string FakeIni::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) {
  // Section and key are matched without regard to case. The newline between them keeps pairs apart
  // that would otherwise run together: "ab" with "c" and "a" with "bc" both join to "abc". Reads
  // are not logged.
  auto it = values_.find(Lower(section) + "\n" + Lower(key));
  return it == values_.end() ? fallback : it->second;
}

void FakeIni::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  // The log keeps the spelling the caller used, while the stored entry uses the lower-case key. A
  // test can thus check the exact spelling, and a later read in another case still finds the
  // value.
  calls.push_back("WriteString [" + section + "] " + key + "=" + value);
  values_[Lower(section) + "\n" + Lower(key)] = value;
}

bool FakeDde::Open(const std::string& service, const std::string& topic) {
  calls.push_back("Open " + service + " " + topic);
  // The outcome is set by the test through openSucceeds. A failed Open also ends a conversation
  // that was open before.
  open_ = openSucceeds;
  return open_;
}

std::optional<std::string> FakeDde::Request(const std::string& item) {
  calls.push_back("Request " + item);
  auto it = items.find(item);
  // A closed conversation and an unknown item give the same empty result. The request is in the
  // log in both cases.
  if (!open_ || it == items.end()) return std::nullopt;
  return it->second;
}

bool FakeDde::Execute(const std::string& command) {
  calls.push_back("Execute " + command);
  return open_;
}

bool FakeDde::Poke(const std::string& item, const std::string& data) {
  calls.push_back("Poke " + item + " " + data);
  // The data goes into the same map that Request reads, so a poked item can be requested
  // afterwards. While closed, nothing is stored and the call returns false.
  if (open_) items[item] = data;
  return open_;
}

void FakeDde::Close() {
  calls.push_back("Close");
  // The items are kept, so opening again finds the data set or poked earlier.
  open_ = false;
}

// Looks in the zones the test filled in and returns -1 for an unknown name. The name has to match
// exactly and the query is not logged.
int FakeMapWindow::FindZone(const std::string& name) {
  auto it = zones.find(name);
  return it == zones.end() ? -1 : it->second;
}

void FakeMapWindow::SwitchZone(int zone, int room) {
  calls.push_back("SwitchZone " + std::to_string(zone) + " " + std::to_string(room));
  // Only the zone is remembered. The room appears in the log line and nowhere else.
  currentZone = zone;
}

int FakeMapWindow::FindRoomByName(const std::string& name) {
  auto it = rooms.find(name);
  return it == rooms.end() ? -1 : it->second;
}

std::string FakeMapWindow::RoomFunction(int number, const std::vector<std::string>& args) {
  calls.push_back("RoomFunction " + std::to_string(number) + Joined(args));
  return {};
}

std::string FakeMapWindow::ZoneFunction(int number, const std::vector<std::string>& args) {
  calls.push_back("ZoneFunction " + std::to_string(number) + Joined(args));
  return {};
}

// allowMoves decides the answer for all directions alike. The fake map does not change its
// position, so a test that follows a route has to look at the log.
bool FakeMapWindow::MapMoveCommand(int direction, const std::string& text) {
  calls.push_back("MapMoveCommand " + std::to_string(direction) + " " + text);
  return allowMoves;
}

// Returns -1 both for a room that is not on the map and for a room without a link in that
// direction, so the caller cannot tell the two apart.
int FakeMapWindow::LinkedRoom(int room, int direction) const {
  auto r = map.find(room);
  if (r == map.end()) return -1;
  auto link = r->second.links.find(direction);
  return link == r->second.links.end() ? -1 : link->second;
}

int FakeMapWindow::ElementNumber(int room) const {
  auto r = map.find(room);
  return r == map.end() ? -1 : r->second.element;
}

std::string FakeCharacters::StoreCharRec(int index, const pCharRec& entry) {
  calls.push_back("StoreCharRec " + std::to_string(index) + " " + entry.Host + " " + entry.Addr +
                  " " + std::to_string(entry.TotalSec));
  // The last values are kept even when error is set, so a test can make the store report a failure
  // and still see what was handed over.
  lastIndex = index;
  lastHost = entry.Host;
  lastAddr = entry.Addr;
  lastTotalSec = entry.TotalSec;
  return error;
}

// Keeps just the latest text and colour, without a log line, so clock updates do not get between
// the calls a test compares. The tick display below works the same way.
void RecordingView::SetClockPanel(const std::string& text, bool red) {
  clockText = text;
  clockRed = red;
}

void RecordingView::SetTickDisplay(const std::string& text, bool red) {
  tickText = text;
  tickRed = red;
}

void RecordingView::ShowReconnectBar(bool shown) {
  // Showing and hiding are logged under different names, so a test can check the order of both
  // from the log as well as the final state.
  calls.push_back(shown ? "ShowReconnectBar" : "HideReconnectBar");
  reconnectBarShown = shown;
}

void RecordingView::SetSplitButton(bool down) {
  calls.push_back(std::string("SetSplitButton ") + (down ? "down" : "up"));
}

void RecordingView::ReleaseButtonControl(ButtonRec& button) {
  // The caption is what identifies the button in the log. The control is then only detached, not
  // deleted, so whoever owns it still has to free it.
  calls.push_back("ReleaseButtonControl " + button.OffCaption);
  button.Control = nullptr;
}

}  // namespace tessel
