#pragma once

// Recording stand-ins for the services of session/services.h, for the
// engine's tests. Each fake writes one line per call into its
// `calls` (the call's name, then its arguments separated by blanks) and
// answers from fields the test sets.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "session/headless/headless_services.h"
#include "session/services.h"

namespace tessel {

// A frame without windows. It is also the receiver of the frame's messages:
// FrameMsg::RunQueued runs one queued command, as the real frame does.
class FakeFrame : public FrameServices, public MessageReceiver {
 public:
  std::vector<std::string> calls;
  std::vector<TMUDForm*> sessions;
  // The session names FindMUD matches, by position in `sessions`.
  std::vector<std::string> names;
  TMUDForm* current = nullptr;
  bool abort = false;
  bool soundOn = true;
  std::string version = "1.0|2026-12-18";
  std::string inputText;
  std::string inputSelection;
  std::vector<std::string> history;  // newest first
  int historyIndex = -1;
  bool statusWindowOpen = false;
  // How many FrameMsg::RunQueued messages arrived.
  int runQueuedMessages = 0;

  // The calls that ask the frame to do something: all but the tab repaints
  // that new text in a window brings.
  std::vector<std::string> ActionCalls() const;

  std::shared_ptr<MessageTarget> FrameTarget() override { return Target(); }
  TMUDForm* CurMUD() override { return current; }
  TMUDForm* FindMUD(std::string_view name) override;
  std::vector<TMUDForm*> Sessions() override { return sessions; }
  bool Abort() const override { return abort; }
  void SetAbort(bool on) override { abort = on; }
  bool SoundOn() const override { return soundOn; }
  std::string VersionText() const override { return version; }
  std::string InputText() const override { return inputText; }
  void SetInputText(const std::string& text) override;
  std::string InputSelection() const override { return inputSelection; }
  int HistoryIndex() const override { return historyIndex; }
  void RecallHistory(int index) override;
  std::optional<std::string> HistoryEntry(int n) const override;
  std::optional<std::string> MatchHistory(std::string_view upperText) const override;
  void ShowHistoryMenu() override { calls.push_back("ShowHistoryMenu"); }
  void OpenHistoryWindow() override { calls.push_back("OpenHistoryWindow"); }
  void UpdateIconBox() override { calls.push_back("UpdateIconBox"); }
  bool StatusWindowOpen() const override { return statusWindowOpen; }
  void UpdateStatusWindow(const std::string& definition) override;
  void OpenStatusWindow() override;
  void ShowMessageWindow(int seconds, const std::string& text) override;
  void EmptyWindow() override { calls.push_back("EmptyWindow"); }
  void DisconnectSession(TMUDForm& session) override;
  void MenuFunction(const std::string& itemPath) override;
  void OpenURL(const std::string& address) override;
  bool closing = false;
  bool applicationActive = true;
  std::string connectCaption;
  bool Closing() const override { return closing; }
  bool ApplicationActive() const override { return applicationActive; }
  void NameTab(TMUDForm& session, const std::string& name) override;
  void RepaintTabs() override { calls.push_back("RepaintTabs"); }
  void SetConnectCaption(const std::string& caption) override;
  // The windows the commands open: what the hooks give (none when a hook is
  // not set).
  std::function<TMUDForm*(TMUDForm& owner, const std::string& name, bool activate)> newWindow;
  TermModel* editor = nullptr;
  std::function<bool()> newMUD;
  TMUDForm* NewWindow(TMUDForm& owner, const std::string& name, bool activate) override;
  TermModel* ShowCommandEditor() override;
  bool NewMUD() override;

 protected:
  void HandleMessage(unsigned msg, WParam wParam, LParam lParam) override;
};

// Prompts answered from scripts the test fills; an empty script answers
// Cancel.
class FakePrompts : public PromptServices {
 public:
  std::vector<std::string> calls;
  std::deque<int> yesNoAnswers;
  std::deque<std::optional<std::vector<int>>> pickAnswers;
  std::deque<std::optional<std::string>> stringAnswers;

  void MessageBox(const std::string& text) override;
  int AskYesNo(const std::string& question, const std::vector<std::string>& captions) override;
  std::optional<std::vector<int>> PickFromList(const std::vector<std::string>& rows) override;
  std::optional<std::string> PromptString(const std::string& caption, const std::string& prompt,
                                          const std::string& initial, char passwordChar) override;
  // Answers of the lookup dialog (empty: Cancel) and of the lost-connection
  // dialog (empty: Offline).
  std::deque<std::optional<std::string>> lookupAnswers;
  std::deque<LostResult> lostAnswers;
  std::optional<std::string> LookupDialog(const std::string& host, const std::string& address,
                                          bool timedOut) override;
  LostResult LostConnectionDialog(const std::string& caption, const std::string& characterLine,
                                  int seconds) override;
};

class FakeSound : public SoundServices {
 public:
  std::vector<std::string> calls;
  void PlaySound(TMUDForm* session, const std::string& file, int leftVolume, int rightVolume,
                 int loops, bool restart) override;
  void StopAll() override { calls.push_back("StopAll"); }
  void MediaOperation(const std::string& verb) override;
  void Beep(int type) override;
  void HandleSound(TMUDForm* session, int kind, const std::string& arguments) override;
};

class FakeHelp : public HelpServices {
 public:
  std::vector<std::string> calls;
  void ShowContents() override { calls.push_back("ShowContents"); }
  void ShowTopic(const std::string& topic) override { calls.push_back("ShowTopic " + topic); }
  void ShowSearch(const std::string& key) override { calls.push_back("ShowSearch " + key); }
};

// An INI file in memory; sections and keys compare without regard to case.
class FakeIni : public IniServices {
 public:
  std::vector<std::string> calls;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;

 private:
  std::map<std::string, std::string> values_;
};

class FakeDde : public DdeClient {
 public:
  std::vector<std::string> calls;
  // Whether Open succeeds, and what Request gives.
  bool openSucceeds = true;
  std::map<std::string, std::string> items;

  bool Open(const std::string& service, const std::string& topic) override;
  bool IsOpen() const override { return open_; }
  std::optional<std::string> Request(const std::string& item) override;
  bool Execute(const std::string& command) override;
  bool Poke(const std::string& item, const std::string& data) override;
  void Close() override;

 private:
  bool open_ = false;
};

class FakeMapWindow : public MapWindowServices {
 public:
  std::vector<std::string> calls;
  std::map<std::string, int> zones;
  std::map<std::string, int> rooms;
  int currentZone = 0;
  int roomSlots = 1;
  int zoneCount = 1;
  bool briefMode = false;
  bool lookPending = false;

  void FindLocation() override { calls.push_back("FindLocation"); }
  void Look() override { calls.push_back("Look"); }
  void Recall() override { calls.push_back("Recall"); }
  void WalkToRoom(const std::string& room) override { calls.push_back("WalkToRoom " + room); }
  int FindZone(const std::string& name) override;
  int CurrentZone() const override { return currentZone; }
  void SwitchZone(int zone, int room) override;
  int FindRoomByName(const std::string& name) override;
  int RoomSlots() const override { return roomSlots; }
  int ZoneCount() const override { return zoneCount; }
  bool BriefMode() const override { return briefMode; }
  void SetBriefMode(bool on) override { briefMode = on; }
  bool LookPending() const override { return lookPending; }
  void SetLookPending() override { lookPending = true; }
  // What MapMoveCommand answers.
  bool allowMoves = true;
  bool MapMoveCommand(int direction, const std::string& text) override;
  void MapCommandSent() override { calls.push_back("MapCommandSent"); }
  // Rooms by number: the links of each (map direction to room) and its
  // element number.
  struct Room {
    std::map<int, int> links;
    int element = 0;
  };
  std::map<int, Room> map;
  int currentRoom = -1;
  int CurrentRoom() const override { return currentRoom; }
  int LinkedRoom(int room, int direction) const override;
  int ElementNumber(int room) const override;
  void MapParseLine(const std::string& line) override { calls.push_back("MapParseLine " + line); }
  bool ExitsInPrompt() const override { return exitsInPrompt; }
  bool exitsInPrompt = false;
  std::string RoomFunction(int number, const std::vector<std::string>& args) override;
  std::string ZoneFunction(int number, const std::vector<std::string>& args) override;
};

// The character database: remembers what was stored, and answers with the
// error text the test sets.
class FakeCharacters : public CharacterServices {
 public:
  std::vector<std::string> calls;
  std::string error;
  // The last record stored.
  std::optional<int> lastIndex;
  std::string lastHost, lastAddr;
  std::int32_t lastTotalSec = 0;
  std::string StoreCharRec(int index, const pCharRec& entry) override;
};

class RecordingView : public SessionView {
 public:
  std::vector<std::string> calls;
  void SetCaption(const std::string& caption) override { calls.push_back("SetCaption " + caption); }
  void ShowAndRaise() override { calls.push_back("ShowAndRaise"); }
  void RebuildButtonBar() override { calls.push_back("RebuildButtonBar"); }
  void SetSplitButton(bool down) override;
  void ReleaseButtonControl(ButtonRec& button) override;
  void RequestClose() override { calls.push_back("RequestClose"); }
  // The status line and the bar are recorded as calls; the displays that
  // change every second only keep what they show.
  std::string clockText;
  bool clockRed = false;
  std::string tickText;
  bool tickRed = false;
  int tickDialogRefreshes = 0;
  std::string reconnectBarText;
  bool reconnectBarShown = false;
  void SetStatusText(const std::string& text) override { calls.push_back("SetStatusText" + text); }
  void SetClockPanel(const std::string& text, bool red) override;
  void SetTickDisplay(const std::string& text, bool red) override;
  void RefreshTickDialog() override { ++tickDialogRefreshes; }
  void ShowReconnectBar(bool shown) override;
  void SetReconnectBarText(const std::string& text) override { reconnectBarText = text; }
};

}  // namespace tessel
