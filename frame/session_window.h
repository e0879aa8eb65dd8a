#pragma once

// The window that shows one session: an MDI child of the frame with the
// session's output terminal, its button bar, the status line with the clock
// and tick panels, the split-view button and the reconnect bar. It owns the
// session (TMUDForm) and is the session's SessionView; the session never sees
// a widget.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "frame/login_capture.h"
#include "session/mud_form.h"
#include "session/services.h"
#include "terminal/term_types.h"

class QLabel;
class QMenu;
class QMdiSubWindow;
class QPushButton;
class QScrollBar;
class QToolButton;
class QCloseEvent;

namespace tessel {

class TParentForm;
class TTerm;
class ButtonBarPanel;
class TGrabBar;
class MapSession;
class TMapWin;

class SessionWindow : public QWidget, public SessionView, public StoredWindowForm {
  Q_OBJECT

 public:
  // A main window when parentSession is null, else a sub-window of it. The
  // terminal keeps scrollBack lines.
  SessionWindow(TParentForm& frame, const EngineServices& services, int scrollBack,
                SessionWindow* parentSession);
  ~SessionWindow() override;

  TMUDForm& Session() { return *session_; }
  const TMUDForm& Session() const { return *session_; }
  TTerm& UserOut() { return *userOut_; }
  SessionWindow* ParentSession() const { return parentSession_; }
  bool IsSubWindow() const { return parentSession_ != nullptr; }
  // The window's name: its character's window name.
  std::string WindowName() const;

  // The MDI child frame around this window (set by the frame).
  QMdiSubWindow* SubWindow() const { return subWindow_; }
  void SetSubWindow(QMdiSubWindow* w) { subWindow_ = w; }

  // Applies the settings to the controls: terminal font and colours, the
  // matcher's special characters, the grab bar's place.
  void ApplySettings();
  // Stores the window's placement and split state in the settings.
  void StoreWindowSettings();
  // The page title and subtitle of printouts.
  void UpdateCaption();
  // The status line, the clock, variable triggers and the button bar.
  void UpdateButtonBar();
  void SetSplitScreen(bool on);
  // The character's settings folder.
  std::string SettingsFolder() const;
  // Shows the session's map window, made on first use: the mapper is turned
  // on and the map the settings name is opened.
  void OpenMapWindow();
  TMapWin* MapWindow() const { return mapWin_.get(); }
  // The map window's place, into the INI section "Map".
  void SaveMapPlacement();

  // Asked before a connected session is disconnected from the menu; the
  // command language clears it before it disconnects.
  bool ConfirmDisconnect = true;
  // Tab index in the frame's window tabs, and the state it showed last.
  int TabIndex = -1;
  int LastTabState = 0;
  // The login typed by hand since the session connected.
  LoginCapture Login;

  QString StatusText() const;
  QString ClockPanelText() const;
  ButtonBarPanel& ButtonBar() { return *panelTop_; }
  TGrabBar& GrabBar() { return *grabBar1_; }
  QWidget& StatusPanel() { return *statPanel_; }
  QWidget& ReconnectBar() { return *butBar_; }
  bool Closing() const { return closing_; }

  // --- Menus (session_actions.cpp) ---

  // Edit: an EditCommand (session_menus.h) on the control it concerns.
  void EditAction(int command);
  void Find1Click();
  // Settings.
  void New2Click();
  void Load1Click();
  // Replaces the settings by a file's (the load order over it) and asks
  // before the character takes it as its settings file.
  void LoadSettingsFile(const std::string& file);
  bool Save2Click();
  bool Save3Click();
  void ASCII1Click();
  void Parse1Click();
  void EnableTriggers1Click();
  bool ParseChecked() const;
  bool TriggersChecked() const;
  bool TickChecked() const;
  // Actions.
  void MakeAlias1Click();
  void MakeTrigger1Click();
  void AddTabWord1Click();
  // The terminal's selection, else the input line's, else the whole line.
  std::string TextAtHand() const;
  // The speed menu: a right press starts a short pause after which the menu
  // shows, unless a right double click (which runs the remembered item)
  // came first.
  void UserOutRightPress();
  void ShowSpeedMenu();
  void SpeedMenuClick(int tag);
  void UserOutRDblClick();
  QMenu* OpenSpeedMenu() const;
  // The tick display's menu: the tick timer dialog, start, synchronise and
  // the switch (checked while the timer runs).
  QMenu* TickMenu();
  // View/Actions > Speedwalking... and Slow Walking...: the walking dialog
  // on its actions or its settings page.
  void Speedwalking1Click();
  void SlowWalking1Click();

  // SessionView
  void SetCaption(const std::string& caption) override;
  void ShowAndRaise() override;
  void RebuildButtonBar() override;
  void SetSplitButton(bool down) override;
  void ReleaseButtonControl(ButtonRec& button) override;
  void RequestClose() override;
  void SetStatusText(const std::string& text) override;
  void SetClockPanel(const std::string& text, bool red) override;
  void SetTickDisplay(const std::string& text, bool red) override;
  void RefreshTickDialog() override;
  void ShowReconnectBar(bool shown) override;
  void SetReconnectBarText(const std::string& text) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A right double click outside the terminal prints the numbered command
  // history into the session.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string ChooseSettingsFile(bool save);
  void UpdateCharacterFile(const std::string& file, bool ask);
  // The save question and the save itself; false when the user cancelled.
  bool SaveOnClose();
  void SaveSettingsNow();
  void GrabBar1Move();

  TParentForm& frame_;
  SessionWindow* parentSession_;
  std::unique_ptr<TMUDForm> session_;
  QMdiSubWindow* subWindow_ = nullptr;
  ButtonBarPanel* panelTop_ = nullptr;
  TTerm* userOut_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QWidget* panel1_ = nullptr;
  QWidget* statPanel_ = nullptr;
  QLabel* statBar_ = nullptr;
  QLabel* timeBar_ = nullptr;
  QLabel* tickBar_ = nullptr;
  TGrabBar* grabBar1_ = nullptr;
  QWidget* panel4_ = nullptr;
  QToolButton* pauseBut_ = nullptr;
  QWidget* butBar_ = nullptr;
  QLabel* butBarText_ = nullptr;
  bool closing_ = false;
  // The session's map and its window, while the mapper is open.
  std::unique_ptr<MapSession> map_;
  std::unique_ptr<TMapWin> mapWin_;
  bool closed_ = false;
  bool applyingGrab_ = false;
  std::string lastFindText_;
  std::optional<TermPos> lastFound_;
  QTimer speedMenuTimer_;
  bool speedMenuCancelled_ = false;
  QPoint speedMenuAt_;
  QPointer<QMenu> lastSpeedMenu_;
};

}  // namespace tessel
