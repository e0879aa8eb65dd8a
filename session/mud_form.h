#pragma once

// TMUDForm: one session, headless. It owns its settings (PrefData), its
// output terminal model (UserOut), its connection and its engine state, and
// reaches the window that shows it only through SessionView; the frame and
// the other services come in through EngineServices.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/pref_data.h"
#include "core/session_hooks.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "session/services.h"
#include "session/settings_changes.h"
#include "terminal/term_model.h"

namespace tessel {

class SessionExpansion;
class SessionLog;
class ReceivePath;
class TriggerLoop;
class SessionConnection;
class SessionClock;
class FileSlots;
struct pCharRec;

class TMUDForm : public MessageReceiver, public ISessionHooks {
 public:
  explicit TMUDForm(EngineServices services, std::unique_ptr<Connection> connection = nullptr,
                    SessionView* view = nullptr);
  ~TMUDForm() override;

  const EngineServices& Services() const { return services_; }
  FrameServices& Frame() const { return *services_.frame; }
  SessionView& View() const { return *view_; }
  void SetView(SessionView* view);
  Connection* GetConnection() const { return connection_.get(); }
  // Puts another connection in place and hands the old one back; bytes still
  // waiting for the old one are dropped.
  std::unique_ptr<Connection> ReplaceConnection(std::unique_ptr<Connection> connection);
  MapWindowServices* MapWindow() const { return mapWindow_; }
  void SetMapWindow(MapWindowServices* map) { mapWindow_ = map; }

  // The session's settings. Replacing them (loading another settings file)
  // hands the old object back, so that a caller still running inside it can
  // keep it alive until it is done.
  PrefData& Prefs() const { return *prefs_; }
  std::unique_ptr<PrefData> ReplacePrefs(std::unique_ptr<PrefData> prefs);
  // Where the windows that show the settings lists hear of commands
  // changing them.
  SettingsChanges& ListChanges() { return listChanges_; }

  // The output terminal.
  TermModel& UserOut() { return userOut_; }
  const TermModel& UserOut() const { return userOut_; }

  // Text expansion (modes: 1 names, 0 values, -1 typed text, -2 patterns)
  // and the expression evaluator, for this session.
  std::string ExpandText(const std::string& text, int mode, bool plain = false);
  // A stored trigger or alarm pattern expanded for the matcher. What is
  // escaped in it (server text a trigger's command put there, or the user's
  // own QuoteChar escapes) stays literal: no variable, parameter or function
  // in it is expanded, and it reaches the matcher quoted with QuoteChar, the
  // matcher's own quote. refersToVariables: the pattern names a variable
  // outside its escapes (its value may change from line to line).
  std::string ExpandPattern(const std::string& pattern, bool* refersToVariables = nullptr);
  std::string EvaluateExpression(const std::string& text, bool wordsLiteral);
  bool EvaluateCondition(const std::string& text);
  std::string SubstituteParams(const std::string& value, const std::vector<std::string>& words,
                               const std::vector<std::string>& tails, bool appendRest);
  // Adds or replaces an alias, variable or path (a value or class written
  // in square brackets is evaluated first) and rebuilds the button bar.
  void DefineAlias(std::string name, std::string value, const AliasClass& cls);

  // --- Receive path (receive.cpp), trigger loop (triggerloop.cpp), log ---

  // The socket's read event: stores what arrived and posts its processing.
  void MUDSockRead();
  ReceivePath& Receive() { return *receive_; }
  TriggerLoop& Triggers() { return *triggers_; }
  SessionLog& Log() { return *log_; }

  // The parameters captured by the last trigger match or match operator;
  // entry n is %n.
  std::vector<std::string> CapturedParams;

  // --- Command pipeline (pipeline.cpp) ---

  // Runs a command line now. The outermost entry of a chain starts the
  // line's budgets afresh; an entry nested inside a running line (a
  // condition, a loop, a walk step) goes on with the chain's budgets and
  // leaves the outer line's remembered focus as it found it.
  void ExecuteCommand(const std::string& line) override;
  // Queues a command line for this session; the frame runs it later, with
  // TypedInput as it is now.
  void QueueCommand(const std::string& line);
  // Splits a line at the separator and runs its commands; the nested entry
  // of alias bodies, repeats and history entries. One level of the chain's
  // parse budget per call.
  void ParseCommandLine(const std::string& line);
  // Applies a command's focus prefix and runs it in the sessions it names.
  void RouteCommand(const std::string& command);
  // Runs one command here; origin is the session that sent it through a
  // focus prefix, or none.
  void RunCommand(TMUDForm* origin, const std::string& command);
  // NextWord with this session's separator; WordStart and WordEnd follow.
  std::string NextWord(const std::string& text, int& position);

  struct ParseState {
    bool recordOn = false;
    bool typedInput = false;
  };
  // Saves RecordOn and TypedInput and clears both, for a nested run that is
  // neither recorded nor typed; RestoreParseState puts them back.
  ParseState SaveParseState();
  void RestoreParseState(const ParseState& state);
  // Runs the alias "atconnect", "atdisconnect" or "atexit" when it has a value.
  void RunEventAlias(const std::string& name);
  // Binds a command to a macro key; with an empty key name, lists the macros.
  void MacroCommand(const std::string& keyName, const std::string& command);

  // Set while the line being run was typed by the user.
  bool TypedInput = false;
  bool RecordOn = false;
  std::string RecordedText;
  // Saved sets of the eight special characters, newest last (push and pop).
  std::vector<std::string> SpecialCharStack;
  // What followed the separator of the command being run.
  std::string RestOfLine;
  int WordStart = 1;
  int WordEnd = 1;
  // For a sub-window, the session window it belongs to; text it sends goes
  // out there.
  TMUDForm* MainWindow = nullptr;
  // Disconnecting from the frame's menu asks first.
  bool ConfirmDisconnect = true;

  // The loops (loops.cpp): run a command once per number of a range ("a,b";
  // "a" alone counts from 1), per room along a map path, or per item of a
  // "|" list, with repeatnum (and %i) holding the pass's value.
  void LoopRange(const std::string& range, const std::string& command);
  void LoopMapPath(const std::string& path, const std::string& command);
  void LoopList(const std::string& list, const std::string& command);

  // --- Send path (sendpath.cpp) ---

  // Hands an expanded command text to the game: collect mode, directions and
  // the map, spam protection, echo and line end.
  void SendCommand(const std::string& text);
  // Bytes as they are (telnet replies, terminal reports), no line end.
  void SendRaw(std::string_view bytes);
  void SendCRLF();
  bool IsConnected() const;
  // A message line in the session window, in a colour (an attribute byte).
  void EchoText(const std::string& text, std::uint8_t color);
  void EchoPChar(const std::string& text, std::uint8_t color);
  // True when the command is to be sent; direction is its map direction (10
  // none). Adds the step to PathBehind while MarkMode is on.
  bool CheckDirection(std::string_view text, int& direction);
  // The connection can take data again: sends what waits in the buffer.
  void MUDSockWrite();
  // Bytes the terminal itself wants sent.
  void UserOutSend(std::string_view bytes);
  // Sends (send) or runs the lines of a text file, or shows the whole file
  // (show) as text from the game.
  void ReadTextFile(const std::string& name, const std::string& prefix, const std::string& suffix,
                    bool send, bool show);
  // Text for the session window through the receive path (receive.cpp), as
  // text from the game or as the session's own.
  void ProcessIncoming(std::string_view bytes, bool serverText);
  // Every byte written into the terminal, for the headless tools and the tests.
  std::function<void(std::string_view bytes, bool serverText)> IncomingTap;
  // Bytes accepted for sending that the connection has not taken yet.
  std::size_t PendingOutput() const { return outBuffer_.size(); }

  // Cleared for the next command sent, which carries the password.
  bool EchoAllowed = true;
  std::string LastSent;
  int SpamRepeat = 0;
  bool NoLineEnd = false;
  // While set, lines shown do not run the trigger loop (a trigger's command
  // is running, a command is echoed, a list is shown).
  bool TriggersHeld = false;
  bool CollectMode = false;
  std::string CollectedText;
  // The game echoes what is typed (it has said it will): typed lines are
  // neither echoed nor recorded.
  bool ServerEcho = false;

  // --- Paths and slow walking (walking.cpp) ---

  std::string PathAhead;
  std::string PathBehind;
  bool MarkMode = false;
  bool SlowWalking = false;
  bool StepOutstanding = false;
  bool StepConfirmed = false;
  Timer StepTimer{0};

  // PathAhead := the way back of PathBehind, PathBehind := that of PathAhead.
  void ReversePaths();
  // Walks the first step of the path (PathBehind grows unless MarkMode).
  void StepForward(std::string& path);
  // Walks back the last step of the path and puts it in front of PathAhead.
  void StepBack(std::string& path);
  // Walks a whole path at once; a path with a letter that is no direction is
  // not walked at all.
  void WalkPath(std::string path);
  void SlowWalkStep();
  void PauseSlowWalk();
  void AbortSlowWalk();
  void StepTimerTimer();
  // The receive path calls this after each text from the game.
  void AfterGameText();

  // --- Connection life cycle (connection.cpp) and clock (sessionclock.cpp) ---

  // Starts connecting to the character's host (socket mode) or only shows
  // the character (a window without a connection); 0.
  int Connect(bool socketMode);
  // Ends the connection; see SessionConnection::Disconnect.
  void Disconnect(bool forceReconnect, bool offerReconnect);
  SessionConnection& Link() { return *link_; }
  // The character the session plays, and its position in the character
  // database (-1: not stored there).
  pCharRec& Character();
  int CharIndex = -1;
  // Stores the character in the database; a failure is shown as a message.
  void StoreCharacter();
  SessionClock& Clock() { return *clock_; }
  // The numbered file slots of the file commands; made on first use.
  FileSlots& Slots();
  // Once a second, from the frame.
  void ConnectTimerTimer();

  // Expires when the session is destroyed; code that runs commands which may
  // close the session checks it before touching the session again.
  std::weak_ptr<void> AliveToken() const { return alive_; }

  // What the settings ask of their session.
  void ClearEchoAllowed() override { EchoAllowed = false; }
  void ReleaseButtonControl(ButtonRec& button) override { view_->ReleaseButtonControl(button); }

 protected:
  void HandleMessage(unsigned msg, WParam wParam, LParam lParam) override;

 private:
  EngineServices services_;
  std::unique_ptr<Connection> connection_;
  SessionView* view_;
  MapWindowServices* mapWindow_ = nullptr;
  TermModel userOut_;
  std::unique_ptr<PrefData> prefs_;
  SettingsChanges listChanges_;
  std::unique_ptr<SessionExpansion> expansion_;
  std::unique_ptr<SessionLog> log_;
  std::unique_ptr<ReceivePath> receive_;
  std::unique_ptr<TriggerLoop> triggers_;
  std::unique_ptr<SessionConnection> link_;
  std::unique_ptr<SessionClock> clock_;
  std::unique_ptr<FileSlots> slots_;
  void RunRepeat(int count, const std::string& body);
  void RunCommandWord(TMUDForm* origin, const std::string& name,
                      const std::vector<std::string>& words);
  void Speedwalk(std::string& working, std::string& first);
  // False when the session was closed by the step's command.
  bool RunStepCommand(char letter);
  // One loop over the values, the body once per value, until Abort.
  void RunLoop(const std::function<bool(std::string&)>& next, std::string command);
  void StopSlowWalk();

  // A command text with its telnet command bytes doubled and, with lineEnd,
  // CR LF after it, all in one piece for the connection.
  void SendLine(std::string_view text, bool lineEnd);
  // Bytes to the connection; what it does not take waits in outBuffer_.
  void SendOut(const std::string& bytes);
  // Gives the connection up when outBuffer_ has grown past its bound.
  void CheckOutputBuffer();

  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::string outBuffer_;
  // Where SendLine and EchoPChar build a line; each keeps its room from one
  // line to the next.
  std::string sendLine_;
  std::string echoLine_;
};

}  // namespace tessel
