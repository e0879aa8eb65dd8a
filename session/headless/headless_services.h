#pragma once

// The services of a session that runs without a window: a frame that runs
// queued commands and keeps the history but shows nothing, prompts that answer
// Cancel and keep message boxes as text, no sound, help or DDE, settings of
// the INI files in memory, a connection that keeps what is sent and hands out
// what is given to it, and a clock and random source that repeat.
// `tessel-tool run` drives sessions with these; the desktop program has the
// real ones.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "session/services.h"

namespace tessel {

// A session by window number (1-based) or by the beginning of its name,
// letter case aside; `names` gives the name of each of `sessions`.
TMUDForm* FindSessionByName(const std::vector<TMUDForm*>& sessions,
                            const std::vector<std::string>& names, std::string_view name);

// The newest entry of `history` (newest first) that starts with `upperText`,
// letter case aside.
std::optional<std::string> MatchHistoryEntry(const std::vector<std::string>& history,
                                             std::string_view upperText);

class HeadlessFrame : public FrameServices, public MessageReceiver {
 public:
  std::vector<TMUDForm*> sessions;
  std::vector<std::string> names;
  TMUDForm* current = nullptr;
  std::vector<std::string> history;  // newest first
  std::string inputText;

  std::shared_ptr<MessageTarget> FrameTarget() override { return Target(); }
  TMUDForm* CurMUD() override { return current; }
  TMUDForm* FindMUD(std::string_view name) override {
    return FindSessionByName(sessions, names, name);
  }
  std::vector<TMUDForm*> Sessions() override { return sessions; }
  bool Abort() const override { return abort_; }
  void SetAbort(bool on) override { abort_ = on; }
  bool SoundOn() const override { return false; }
  std::string VersionText() const override;
  std::string InputText() const override { return inputText; }
  void SetInputText(const std::string& text) override { inputText = text; }
  std::string InputSelection() const override { return {}; }
  int HistoryIndex() const override { return historyIndex_; }
  void RecallHistory(int index) override;
  std::optional<std::string> HistoryEntry(int n) const override;
  std::optional<std::string> MatchHistory(std::string_view upperText) const override {
    return MatchHistoryEntry(history, upperText);
  }
  void ShowHistoryMenu() override {}
  void OpenHistoryWindow() override {}
  void UpdateIconBox() override {}
  bool StatusWindowOpen() const override { return false; }
  void UpdateStatusWindow(const std::string&) override {}
  void OpenStatusWindow() override {}
  void ShowMessageWindow(int, const std::string&) override {}
  void EmptyWindow() override {}
  void DisconnectSession(TMUDForm& session) override;
  void MenuFunction(const std::string&) override {}
  void OpenURL(const std::string&) override {}
  bool Closing() const override { return false; }
  bool ApplicationActive() const override { return true; }
  void NameTab(TMUDForm&, const std::string&) override {}
  void RepaintTabs() override {}
  void SetConnectCaption(const std::string&) override {}
  // Opens a session for the character database's current entry: what the
  // driver of the headless session makes of it (nothing when not set).
  std::function<bool()> newMUD;
  bool NewMUD() override { return newMUD && newMUD(); }

 protected:
  void HandleMessage(unsigned msg, WParam wParam, LParam lParam) override;

 private:
  bool abort_ = false;
  int historyIndex_ = -1;
};

// Answers every question with Cancel (or its last choice); message boxes are
// kept, in order, for whoever shows the session's output.
class HeadlessPrompts : public PromptServices {
 public:
  std::vector<std::string> messages;

  void MessageBox(const std::string& text) override { messages.push_back(text); }
  int AskYesNo(const std::string& question, const std::vector<std::string>& captions) override;
  std::optional<std::vector<int>> PickFromList(const std::vector<std::string>&) override {
    return std::nullopt;
  }
  // Text prompts take these answers in turn, then Cancel.
  std::deque<std::string> promptAnswers;
  std::optional<std::string> PromptString(const std::string&, const std::string&,
                                          const std::string&, char) override {
    if (promptAnswers.empty()) return std::nullopt;
    std::string answer = std::move(promptAnswers.front());
    promptAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> LookupDialog(const std::string&, const std::string&, bool) override {
    return std::nullopt;
  }
  LostResult LostConnectionDialog(const std::string&, const std::string&, int) override {
    return LostResult::Offline;
  }
};

// A machine without audio.
class HeadlessSound : public SoundServices {
 public:
  void PlaySound(TMUDForm*, const std::string&, int, int, int, bool) override {}
  void StopAll() override {}
  void MediaOperation(const std::string&) override {}
  void Beep(int) override {}
  void HandleSound(TMUDForm*, int, const std::string&) override {}
};

class HeadlessHelp : public HelpServices {
 public:
  void ShowContents() override {}
  void ShowTopic(const std::string&) override {}
  void ShowSearch(const std::string&) override {}
};

// INI settings in memory; sections and keys compare without regard to case.
class HeadlessIni : public IniServices {
 public:
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;

 private:
  std::map<std::string, std::string> values_;
};

// No other program to talk to: every conversation fails to open.
class HeadlessDde : public DdeClient {
 public:
  bool Open(const std::string&, const std::string&) override { return false; }
  bool IsOpen() const override { return false; }
  std::optional<std::string> Request(const std::string&) override { return std::nullopt; }
  bool Execute(const std::string&) override { return false; }
  bool Poke(const std::string&, const std::string&) override { return false; }
  void Close() override {}
};

// Nothing is stored: a headless run leaves the character database alone.
class HeadlessCharacters : public CharacterServices {
 public:
  std::string StoreCharRec(int, const pCharRec&) override { return {}; }
};

// A clock that shows a set time and moves only when told.
class FixedClock : public Clock {
 public:
  LocalTime now;
  std::int64_t monotonicMs = 0;
  LocalTime Now() const override { return now; }
  std::int64_t MonotonicMs() const override { return monotonicMs; }
  // Moves both readings forward (whole seconds carry into the wall clock's
  // minutes and hours; the date stays).
  void Advance(std::int64_t ms);
};

// A repeatable random source (a linear congruential generator).
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed = 1) : state_(seed) {}
  int Below(int bound) override;

 private:
  std::uint32_t state_;
};

// A connection to no game: keeps what the session sends, and gives the
// session what was put into `incoming` as if the game had sent it.
class OfflineConnection : public Connection {
 public:
  bool connected = true;
  std::string bytes;
  // How many more bytes Send takes; unlimited while negative.
  long accept = -1;
  bool closed = false;
  bool Connected() const override { return connected; }
  std::size_t Send(const std::string& data) override;
  void Close() override;
  // Bytes the game has sent and the session has not read yet. At most
  // `chunk` bytes go out per read when it is above 0.
  std::string incoming;
  int chunk = 0;
  int Recv(char* buffer, int length) override;
  int BytesAvailable() override { return static_cast<int>(incoming.size()); }
  // The bytes cut into lines at CR LF (a last line without one included).
  std::vector<std::string> Lines() const;
};

// A session window that shows nothing.
class HeadlessView : public SessionView {
 public:
  void SetCaption(const std::string&) override {}
  void ShowAndRaise() override {}
  void RebuildButtonBar() override {}
  void SetSplitButton(bool) override {}
  void ReleaseButtonControl(ButtonRec& button) override;
  void RequestClose() override {}
  void SetStatusText(const std::string&) override {}
  void SetClockPanel(const std::string&, bool) override {}
  void SetTickDisplay(const std::string&, bool) override {}
  void RefreshTickDialog() override {}
  void ShowReconnectBar(bool) override {}
  void SetReconnectBarText(const std::string&) override {}
};

}  // namespace tessel
