#pragma once

// What the command engine needs from the parts of the program above it: the
// frame, the modal prompts, sound, help, the INI files, a session's map
// window, the DDE client, the clock and the random source, and the window
// that shows a session. The engine calls only these interfaces; the frame and
// the windows implement them, and headless/headless_services.h has the ones
// of a session without windows, so the engine runs without widgets.
//
// Each interface holds what the engine calls; a new need is added here and
// to each implementation.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace tessel {

class TMUDForm;
class TermModel;
struct ButtonRec;
struct pCharRec;

// The frame: sessions, the abort flag, the input line and history, the icon
// box and the small shared windows, and the frame's own actions.
class FrameServices {
 public:
  virtual ~FrameServices() = default;

  // Where the frame's messages go (FrameMsg: run one queued command,
  // reconnect, disconnect, exit). Null when there is no frame to post to.
  virtual std::shared_ptr<MessageTarget> FrameTarget() = 0;

  // The active session, or none.
  virtual TMUDForm* CurMUD() = 0;
  // A session by window number, by the name a variable holds, or by the
  // beginning of its name; none when there is no such session.
  virtual TMUDForm* FindMUD(std::string_view name) = 0;
  virtual std::vector<TMUDForm*> Sessions() = 0;

  // Stops the running line, loop or file command.
  virtual bool Abort() const = 0;
  virtual void SetAbort(bool on) = 0;

  // The frame's sound option; beeps, sounds and music play only while it is on.
  virtual bool SoundOn() const = 0;
  // The build's version text: a version and a build date joined by "|".
  virtual std::string VersionText() const = 0;

  // The input line.
  virtual std::string InputText() const = 0;
  virtual void SetInputText(const std::string& text) = 0;
  // The selected part of the input line; empty when nothing is selected.
  virtual std::string InputSelection() const = 0;

  // The command history.
  virtual int HistoryIndex() const = 0;
  virtual void RecallHistory(int index) = 0;
  // The entry n places back (0 the newest), or none.
  virtual std::optional<std::string> HistoryEntry(int n) const = 0;
  // The newest entry that begins with the text (upper-cased), or none.
  virtual std::optional<std::string> MatchHistory(std::string_view upperText) const = 0;
  virtual void ShowHistoryMenu() = 0;
  virtual void OpenHistoryWindow() = 0;

  // Icon box, status window and message window.
  virtual void UpdateIconBox() = 0;
  virtual bool StatusWindowOpen() const = 0;
  virtual void UpdateStatusWindow(const std::string& definition) = 0;
  virtual void OpenStatusWindow() = 0;
  virtual void ShowMessageWindow(int seconds, const std::string& text) = 0;

  // Window actions.
  virtual void EmptyWindow() = 0;
  virtual void DisconnectSession(TMUDForm& session) = 0;
  virtual void MenuFunction(const std::string& itemPath) = 0;
  virtual void OpenURL(const std::string& address) = 0;

  // Connections.
  // The frame is closing: sessions ignore their connections ending.
  virtual bool Closing() const = 0;
  // The program is the one the user works in (its windows have the focus).
  virtual bool ApplicationActive() const = 0;
  // The name on a session's window tab; the tabs show each session's state
  // again after it changed.
  virtual void NameTab(TMUDForm& session, const std::string& name) = 0;
  virtual void RepaintTabs() = 0;
  // The caption of the frame's connect button ("&Disconnect", "Close window").
  virtual void SetConnectCaption(const std::string& caption) = 0;

  // Windows the commands open. Until a frame provides them they give none
  // (or false), and the command says it is not available yet.
  //
  // A window named `name` without a connection that belongs to `owner`
  // (its text goes out there), added to the window list and made the
  // active one when `activate`.
  virtual TMUDForm* NewWindow(TMUDForm& owner, const std::string& name, bool activate) {
    static_cast<void>(owner);
    static_cast<void>(name);
    static_cast<void>(activate);
    return nullptr;
  }
  // The command editor, created when missing and brought to the front: its
  // text area.
  virtual TermModel* ShowCommandEditor() { return nullptr; }
  // Opens a session for the character database's current entry and
  // connects it.
  virtual bool NewMUD() { return false; }
};

// Modal questions. Each returns only when the user has answered.
class PromptServices {
 public:
  virtual ~PromptServices() = default;
  virtual void MessageBox(const std::string& text) = 0;
  // A question with one button per caption (the default buttons when there
  // are none): the value of the button chosen, or -1 for Cancel.
  virtual int AskYesNo(const std::string& question, const std::vector<std::string>& captions) = 0;
  // A list to pick rows from: the 0-based rows chosen, or none for Cancel.
  virtual std::optional<std::vector<int>> PickFromList(const std::vector<std::string>& rows) = 0;
  // A text entry: the text on OK, none on Cancel. A password character of
  // 0 shows the text as typed.
  virtual std::optional<std::string> PromptString(const std::string& caption,
                                                  const std::string& prompt,
                                                  const std::string& initial,
                                                  char passwordChar) = 0;

  // The host lookup failed (timedOut: it took too long): the host name and
  // the character's address are shown, and the user may type a host name or
  // an address to try instead. The text on "Try IP Address", none on Cancel.
  virtual std::optional<std::string> LookupDialog(const std::string& host,
                                                  const std::string& address, bool timedOut) = 0;
  // The connection was lost: the dialog counts down from `seconds` and then
  // answers Reconnect by itself.
  enum class LostResult { Close, Quit, Reconnect, AnotherChar, Offline };
  virtual LostResult LostConnectionDialog(const std::string& caption,
                                          const std::string& characterLine, int seconds) = 0;
};

// Sound and music playback.
class SoundServices {
 public:
  virtual ~SoundServices() = default;
  virtual void PlaySound(TMUDForm* session, const std::string& file, int leftVolume,
                         int rightVolume, int loops, bool restart) = 0;
  virtual void StopAll() = 0;
  // A music player operation by its upper-cased three-letter verb.
  virtual void MediaOperation(const std::string& verb) = 0;
  virtual void Beep(int type) = 0;
  // A sound-protocol tag from the game: kind 1 a sound, 2 music, with the
  // text between the tag's parentheses. The name in it comes from outside
  // and is confined to the sound folders before anything plays.
  virtual void HandleSound(TMUDForm* session, int kind, const std::string& arguments) = 0;
};

// The help window.
class HelpServices {
 public:
  virtual ~HelpServices() = default;
  virtual void ShowContents() = 0;
  virtual void ShowTopic(const std::string& topic) = 0;
  // The keyword list, filtered by a partial key (all for an empty key).
  virtual void ShowSearch(const std::string& partialKey) = 0;
};

// The program's INI file ("TESSEL.INI").
class IniServices {
 public:
  virtual ~IniServices() = default;
  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) = 0;
  virtual void WriteString(const std::string& section, const std::string& key,
                           const std::string& value) = 0;
};

// A conversation with another program.
class DdeClient {
 public:
  virtual ~DdeClient() = default;
  virtual bool Open(const std::string& service, const std::string& topic) = 0;
  virtual bool IsOpen() const = 0;
  virtual std::optional<std::string> Request(const std::string& item) = 0;
  virtual bool Execute(const std::string& command) = 0;
  virtual bool Poke(const std::string& item, const std::string& data) = 0;
  virtual void Close() = 0;
};

// A session's map window, while it is open.
class MapWindowServices {
 public:
  virtual ~MapWindowServices() = default;
  virtual void FindLocation() = 0;
  virtual void Look() = 0;
  virtual void Recall() = 0;
  virtual void WalkToRoom(const std::string& room) = 0;
  // A zone by name, or -1.
  virtual int FindZone(const std::string& name) = 0;
  virtual int CurrentZone() const = 0;
  virtual void SwitchZone(int zone, int room) = 0;
  // The first room (or portal) whose name matches, or -1.
  virtual int FindRoomByName(const std::string& name) = 0;
  virtual int RoomSlots() const = 0;
  virtual int ZoneCount() const = 0;
  virtual bool BriefMode() const = 0;
  virtual void SetBriefMode(bool on) = 0;
  virtual bool LookPending() const = 0;
  virtual void SetLookPending() = 0;
  // A command is about to be sent: a move in a map direction (10 with the
  // text, for every command) that the map follows; false holds it back.
  virtual bool MapMoveCommand(int direction, const std::string& text) = 0;
  // A command with a map direction went out.
  virtual void MapCommandSent() = 0;
  // The room the map stands in, the room linked from a room in a map
  // direction, and a room's element number; -1 for none.
  virtual int CurrentRoom() const = 0;
  virtual int LinkedRoom(int room, int direction) const = 0;
  virtual int ElementNumber(int room) const = 0;
  // A line of the game's output that was not gagged, for the automapper.
  virtual void MapParseLine(const std::string& line) = 0;
  // The map expects the exits in the prompt: then prompts, not whole
  // lines, are what it parses.
  virtual bool ExitsInPrompt() const = 0;
  // The room and zone functions of the script language, by number.
  virtual std::string RoomFunction(int number, const std::vector<std::string>& args) = 0;
  virtual std::string ZoneFunction(int number, const std::vector<std::string>& args) = 0;
};

// Local wall-clock time, broken down.
struct LocalTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 6;  // 0 Sunday .. 6 Saturday
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
  // Milliseconds from some fixed moment; only differences mean anything.
  virtual std::int64_t MonotonicMs() const = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number from 0 to bound - 1; 0 when bound is 1 or less.
  virtual int Below(int bound) = 0;
};

// The connection of a session to its game: what the send path hands on.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual bool Connected() const = 0;
  // Hands bytes to the connection and gives how many it took: fewer than
  // offered (0 included) when it cannot take more now. The session keeps the
  // rest and offers it again when the connection can take data.
  virtual std::size_t Send(const std::string& bytes) = 0;
  // Ends the connection from this side.
  virtual void Close() = 0;
  // Reads waiting bytes into the buffer: how many, 0 when none or on error.
  virtual int Recv(char* buffer, int length) {
    static_cast<void>(buffer);
    static_cast<void>(length);
    return 0;
  }
  // Bytes waiting to be read.
  virtual int BytesAvailable() { return 0; }
};

// The window that shows a session.
class SessionView {
 public:
  virtual ~SessionView() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void ShowAndRaise() = 0;
  virtual void RebuildButtonBar() = 0;
  virtual void SetSplitButton(bool down) = 0;
  // Removes a button's control from the window and frees it.
  virtual void ReleaseButtonControl(ButtonRec& button) = 0;
  // Closes the window later, never while the caller is still running in it.
  virtual void RequestClose() = 0;

  // The status line, the connection clock panel (red while not connected)
  // and the tick display (red in the warning seconds).
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void SetClockPanel(const std::string& text, bool red) = 0;
  virtual void SetTickDisplay(const std::string& text, bool red) = 0;
  // The tick timer dialog shows the new count, when it is open.
  virtual void RefreshTickDialog() = 0;
  // The bar that offers to reconnect, and its text.
  virtual void ShowReconnectBar(bool shown) = 0;
  virtual void SetReconnectBarText(const std::string& text) = 0;
};

// The character database.
class CharacterServices {
 public:
  virtual ~CharacterServices() = default;
  // Stores a copy of the record at its position in the database and writes
  // the database file: an empty text, or the message telling why the file
  // could not be written (the record is then kept in memory only).
  virtual std::string StoreCharRec(int index, const pCharRec& entry) = 0;
};

// The services an engine object is given. The frame and prompts are always
// there; the others may be null, which reads as "not available".
struct EngineServices {
  FrameServices* frame = nullptr;
  PromptServices* prompts = nullptr;
  SoundServices* sound = nullptr;
  HelpServices* help = nullptr;
  IniServices* ini = nullptr;
  DdeClient* dde = nullptr;
  Clock* clock = nullptr;
  RandomSource* random = nullptr;
  CharacterServices* characters = nullptr;
};

// The real clock and random source.
class SystemClock : public Clock {
 public:
  LocalTime Now() const override;
  std::int64_t MonotonicMs() const override;
};

class SystemRandom : public RandomSource {
 public:
  int Below(int bound) override;
};

}  // namespace tessel
