#pragma once

// TParentForm: the program's MDI frame. It owns the session windows (in its
// window list, in creation order), the window tabs, the input line, the
// speed bar, the icon box, the command history, the program's INI files and
// the frame's timers, and it is the engine's FrameServices: every session
// finds the current session, other sessions, the input line and the frame's
// actions through it.

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/path_context.h"
#include "frame/command_history.h"
#include "frame/dialog_registry.h"
#include "frame/frame_prompts.h"
#include "frame/history_window.h"
#include "frame/menu_function.h"
#include "frame/program_ini.h"
#include "frame/small_windows.h"
#include "frame/status_window.h"
#include "platform/keyboard_state.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "session/services.h"
#include "terminal/view/term_print.h"

class QMdiArea;
class QMdiSubWindow;
class QTabBar;
class QToolButton;
class QLabel;
class QMenu;
class QPrinter;
class QAction;

namespace tessel {

class FrameHelp;
class SessionWindow;
class TMessForm;
class TMyEdit;
class TIconPanel;
class TWindowSet;

// What a print item prints of a session's terminal.
enum class PrintKind { kBuffer, kSelected, kScreen, kScrollback };
// The range of lines a print item prints: the whole buffer, the selection
// (none without one), the screen (the window's rows), or the split view's
// upper pane (none while it is closed).
std::optional<std::pair<TermPos, TermPos>> PrintRangeFor(PrintKind kind, const TermModel& term);

class TParentForm : public QMainWindow,
                    public FrameServices,
                    public CharacterServices,
                    public MessageReceiver {
  Q_OBJECT

 public:
  // What the frame uses from outside; each null entry gets the desktop's own
  // (message boxes, the process's folders).
  struct Setup {
    std::unique_ptr<PromptServices> prompts;
    std::unique_ptr<FrameQuestions> questions;
    std::unique_ptr<SoundServices> sound;
    std::unique_ptr<HelpServices> help;
    std::unique_ptr<DdeClient> dde;
    std::unique_ptr<Clock> clock;
    // Opens web addresses; null: the desktop's browser.
    std::unique_ptr<Shell> shell;
    // NumLock; null: a keyboard the program leaves alone.
    std::unique_ptr<KeyboardState> keyboard;
    const PathContext* paths = nullptr;
    // Where the program's data (the character database) is read from; empty:
    // by the folder choices.
    std::string charDbFile;
  };

  explicit TParentForm(QWidget* parent = nullptr);
  explicit TParentForm(Setup setup, QWidget* parent = nullptr);
  ~TParentForm() override;

  // --- Sessions and tabs ---

  // Creates a session window: a main window (no parent) with the settings
  // load order over file and inheritedFile, or a sub-window of parent with
  // its own settings file. With addToList the window is recorded as a stored
  // window of its main window.
  SessionWindow* NewWindow(const std::string& name, const std::string& file,
                           const std::string& inheritedFile, const std::string& folder,
                           SessionWindow* parent, bool activate, bool addToList);
  // Opens a session for the current character of the character database,
  // connected or offline; none for a character without a host.
  SessionWindow* NewMUD(bool connect);
  // Opens a connected session to host:port (the command line's address
  // form): a new character record, saved, then NewMUD.
  SessionWindow* ConnectTo(const std::string& host, int port);
  SessionWindow* CurWindow() const;
  const std::vector<SessionWindow*>& WindowList() const { return windowList_; }
  SessionWindow* WindowOf(const TMUDForm* session) const;
  // Called by a closing session window: out of the list and the tabs.
  // False when the window was not in the list.
  bool RemoveWindow(SessionWindow* window);
  QMdiArea& MdiArea() const { return *mdi_; }
  int InputPanelHeight() const;
  TWindowSet& WindowSet() const { return *windowSet_; }
  // A tab's hint: its window's caption and the state it is in.
  QString TabHint(int index) const;
  void NameTab(int index, const std::string& text, bool select);

  // --- Input line ---

  TMyEdit& UserIn() const { return *userIn_; }
  // Sends a line as typed: history, input line, queue. In keys-to-terminal
  // mode a line ended in the terminal's window (inputFocused false) has gone
  // to the game already, character by character: only its line end is sent.
  void SendCommandLine(TMUDForm& session, const std::string& text, bool inputFocused = true);
  // A key typed in a session's terminal: the frame's key handling first, then
  // its character goes to the game (keys-to-terminal mode) and into the input
  // line. False when the terminal should handle the key itself.
  bool TerminalKey(QKeyEvent* event);
  // Window > Clear (Ctrl+L): the screen scrolls up into the scroll-back.
  void Clear1Click();
  // Puts a text into the input line after the key being handled (the frame's
  // PendingInput message).
  void SetInputLater(const std::string& text, bool selectAll);
  // Watches the first lines typed after connecting for a login (Enter runs
  // it before the line is sent) and offers to make it automatic.
  void CaptureLogin(const std::string& text);
  void FocusInput(bool forceInput);
  CommandHistory& History() { return history_; }

  // --- Closing ---

  // The close walk: asks every main window to close; false (and the program
  // stays open) when one refused.
  bool CloseAllSessions();
  void Exit1Click();
  // 2 while a close goes ahead; a session that refuses to close sets 0.
  int CloseState = 0;

  // --- Options read at start ---

  ProgramIni& Ini() { return ini_; }
  FrameQuestions& Questions() { return *questions_; }
  DialogRegistry& Dialogs() { return dialogs_; }
  bool Autosave = true;
  bool WindowTabs = true;
  bool ClockOn = true;
  bool StatWindow = false;
  bool PrintBlackWhite = false;
  bool UseBitmap = true;
  bool SoundFlag = true;
  int MainLines = 1000;
  int ChildLines = 1000;
  int EditLines = 1000;
  int HistoryMax = 20;
  int StatColor = 2;
  QColor BackColor;
  // The one-second clock's text in the icon box.
  QString IconBoxText() const;
  // Room for the clock in the icon box: 52 pixels, or more when the box's
  // font needs more for the widest clock text, so no icon covers the time.
  int ClockWidth() const;
  // The once-a-second work of the start-up timer after its first tick.
  void ClockTick();
  // The help window at a topic (its contents for an empty topic).
  void ShowHelp(const std::string& topic) { HelpItem("topic " + topic, topic); }
  // The frame's own help service; null when the setup brought one.
  FrameHelp* OwnHelp() const { return ownHelp_; }
  // Opens a named dialog, or says it is not available yet.
  void OpenDialog(const std::string& name, const DialogRequest& request = {});
  // Shows a message of the program in the current session (or a box without
  // one).
  void Note(const std::string& text);
  // Runs once, one second after the frame was shown (the command line).
  std::function<void(TParentForm&)> OnFirstTick;
  // What the command line asks for: a character, a file of commands, a host,
  // or (without parameters) the welcome screen.
  void RunStartup(const std::vector<std::string>& args);
  // The welcome screen; it needs the command definitions of the right level.
  // byUser: opened from the menu (then Cancel does not end the program).
  void StartupScreen(bool byUser);
  // Prints a session's whole buffer.
  PrintReport PrintBuffer(SessionWindow& window, QPrinter& printer, PrintProgress* progress);
  // Prints what a print item prints, to the given printer.
  PrintReport PrintKindTo(SessionWindow& window, PrintKind kind, QPrinter& printer,
                          PrintProgress* progress);
  // The printer the print items use (set up with File > Print Setup).
  QPrinter& Printer();

  // --- The frame's menus (frame_actions.cpp) ---

  // Runs one of the frame's own items; false for an item that is not one.
  bool RunFrameAction(MenuAction action);
  // The menu item of a frame action, for its state.
  QAction* FrameAction(MenuAction action) const;
  // Enables, checks and names the items for the current session.
  void UpdateMenus();
  // The long part of a hint in the caption ("Tessel - hint"); none: "Tessel".
  void DisplayHint(const QString& hint);
  // File > New Log... and Append Log...
  void NewLog1Click(bool append);
  const std::string& LogFolder() const { return logFolder_; }
  void PrintKindClick(PrintKind kind);
  void PrintScreen1Click();
  void PrintSetup1Click();
  void Color1Click();
  void Arrange1Click();
  void ConnectionWizard1Click();
  // The command wizard (mode 0 from F1, 1 from the menu) or the function
  // wizard (2), over the input line's text.
  void CommandWizard1Click(int mode);
  // Hints show (tooltips, caption); [Settings] Hints.
  bool HintsOn = true;
  // The history popup under the history button: oldest entry first, a click
  // recalls it. Kept for tests while it is open.
  QMenu* HistoryMenu() const { return histMenu_.data(); }
  // The message bar, while it exists.
  TMessForm* MessForm() const { return messForm_.data(); }
  void About1Click();
  bool FirstTick() const { return firstTick_; }
  // Window > Status: the status window on or off (kept in [Settings]).
  void Status1Click();
  TStatForm* StatForm() const { return statForm_.data(); }
  // Window > History...: the Command History window.
  void History1Click();
  THistory* HistoryForm() const { return historyForm_.data(); }
  // The numbered history printed into the current session.
  void ShowHistory();
  // The speed buttons' bar (the tool bar).
  QWidget& SpeedBar() const { return *speedBar_; }
  // The keyboard whose NumLock the program sets; none when it leaves it alone.
  KeyboardState* Keyboard() const { return keyboard_.get(); }
  // The input line's font from the INI file; the input panel fits it.
  void LoadFonts();

  // --- FrameServices ---
  std::shared_ptr<MessageTarget> FrameTarget() override { return Target(); }
  TMUDForm* CurMUD() override;
  TMUDForm* FindMUD(std::string_view name) override;
  std::vector<TMUDForm*> Sessions() override;
  bool Abort() const override { return abort_; }
  void SetAbort(bool on) override { abort_ = on; }
  bool SoundOn() const override { return SoundFlag; }
  std::string VersionText() const override;
  std::string InputText() const override;
  void SetInputText(const std::string& text) override;
  std::string InputSelection() const override;
  int HistoryIndex() const override { return history_.Index; }
  void RecallHistory(int index) override;
  std::optional<std::string> HistoryEntry(int n) const override { return history_.Entry(n); }
  std::optional<std::string> MatchHistory(std::string_view upperText) const override {
    return history_.Match(upperText);
  }
  void ShowHistoryMenu() override;
  void OpenHistoryWindow() override;
  void UpdateIconBox() override;
  bool StatusWindowOpen() const override { return statForm_ != nullptr; }
  void UpdateStatusWindow(const std::string& definition) override;
  void OpenStatusWindow() override;
  void ShowMessageWindow(int seconds, const std::string& text) override;
  void EmptyWindow() override;
  void DisconnectSession(TMUDForm& session) override;
  void MenuFunction(const std::string& itemPath) override;
  void OpenURL(const std::string& address) override;
  bool Closing() const override { return closing_; }
  bool ApplicationActive() const override;
  void NameTab(TMUDForm& session, const std::string& name) override;
  void RepaintTabs() override;
  void SetConnectCaption(const std::string& caption) override;
  // A window of the session's own, without a connection (the capture and
  // window commands).
  TMUDForm* NewWindow(TMUDForm& owner, const std::string& name, bool activate) override;
  TermModel* ShowCommandEditor() override { return dialogs_.ShowCommandEditor(*this); }
  // The session command: a connected session for the current character.
  bool NewMUD() override {
    NewMUD(true);
    return true;
  }

  // --- CharacterServices ---
  std::string StoreCharRec(int index, const pCharRec& entry) override;

  // The services each new session is given.
  EngineServices Services();

  // Menu actions of the File and Window menus.
  void Connect1Click();
  void Reconnect1Click(SessionWindow* window);
  void Disconnect1Click(SessionWindow* window);
  void CloseWindow1Click(SessionWindow* window);

 protected:
  void HandleMessage(unsigned msg, WParam wParam, LParam lParam) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void BuildMenus();
  void BuildSessionMenus();
  void BuildPanels();
  void StartupTimerTimer();
  // Every 250 ms: blinking text of every terminal shown.
  void BlinkTimerTimer();
  void AppIdle();
  void WindowSetClick(int index);
  void SessionActivated(QMdiSubWindow* sub);
  // The key handler of the input line (key_handler.cpp); true when the key
  // was used.
  bool KeyDown(QKeyEvent* event, bool fromTerminal);
  // The character of a key that KeyDown left alone.
  bool KeyPress(QKeyEvent* event, bool fromTerminal);
  // What Shift+Tab puts in place of the word: a word of the terminal's text
  // that begins with it, searched backwards.
  std::string CompleteFromTerminal(TMUDForm& session, const std::string& word);
  void UMSetInput();
  // What Tab puts in place of the word after the last blank.
  std::string CompleteWord(TMUDForm& session, const std::string& word);
  void RunMacro(TMUDForm& session, const std::string& command, bool macroPrefix);
  void SpeedButtonClick(const std::string& dialog);
  QAction* AddFrameItem(QMenu* menu, MenuAction action, const char* caption, const char* shortcut,
                        const char* hint);
  void FillWindowList();
  void HelpItem(const std::string& name, const std::string& topic);
  // The icon box: its icons, a click on one, the hint under the mouse.
  void IconBoxPaint(QPainter& canvas);
  void IconBoxMouseDown(int x);
  QString IconBoxHint(int x);

  Setup setup_;
  // The frame's own help window service, when the setup brought none.
  FrameHelp* ownHelp_ = nullptr;
  PathContext paths_;
  ProgramIni ini_;
  std::unique_ptr<PromptServices> prompts_;
  std::unique_ptr<FrameQuestions> questions_;
  std::unique_ptr<Clock> clock_;
  SystemRandom random_;
  DialogRegistry dialogs_;
  CommandHistory history_;

  QMdiArea* mdi_ = nullptr;
  QWidget* speedBar_ = nullptr;
  TWindowSet* windowSet_ = nullptr;
  QWidget* comPanel_ = nullptr;
  QWidget* histPanel_ = nullptr;
  QToolButton* histBtn_ = nullptr;
  TMyEdit* userIn_ = nullptr;
  TIconPanel* iconBox_ = nullptr;
  QTimer startupTimer_;
  QTimer blinkTimer_;
  std::unique_ptr<IdleHandler> idle_;
  std::vector<SessionWindow*> windowList_;
  // The session's MDI child last active (the area has none while the
  // frame itself is not active).
  QPointer<QObject> lastActive_;
  bool abort_ = false;
  bool closing_ = false;
  bool firstTick_ = true;
  bool runQueuedPending_ = false;
  bool closeApproved_ = false;
  QPointer<QMenu> histMenu_;
  QPointer<TMessForm> messForm_;
  QPointer<TStatForm> statForm_;
  QPointer<THistory> historyForm_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<KeyboardState> keyboard_;
  bool numLockAtStart_ = true;
  std::map<MenuAction, QAction*> frameActions_;
  QMenu* windowMenu_ = nullptr;
  QAction* windowListStart_ = nullptr;
  std::string logFolder_;
  std::unique_ptr<QPrinter> printer_;
  std::string pendingInput_;
  bool pendingSelectAll_ = false;
  bool macroPrefixPending_ = false;
  std::string completionPrefix_;
  bool completionCycling_ = false;
  TermPos termSearchPos_;
};

}  // namespace tessel
