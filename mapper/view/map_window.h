#pragma once

// The map window of a session: the map control in a scroll area with the
// tool bar (keep on top, the mapper's modes, the explore and edit tools),
// the view panel (zoom, level), the status bar (pending operations, the
// level, the room and zone boxes), the room data panel and the menus. It
// shows a MapSession and follows it; what it edits goes into that session's
// map. Questions go to the session's prompts, so the window never decides
// an answer by itself.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "mapper/session/map_session.h"
#include "mapper/view/map_view.h"
#include "mapper/zone_list.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace tessel {

class IniServices;
class TDirGraphic;

class TMapWin : public QWidget, public MapUi {
 public:
  enum class Tool { Select, DeleteIcon, DeleteLink, AddRoom, AddLine };
  enum class Pending { None, LinkEdit, TeleportSet, PortalLink };

  // ini holds the window's "Keep on top" ([Settings] MapTop); may be null.
  TMapWin(MapSession& map, IniServices* ini, QWidget* parent = nullptr);
  ~TMapWin() override;

  TMapView& View() { return *view_; }
  MapSession& Session() { return map_; }
  QAction& KeepOnTop() { return *keepOnTop_; }
  QString StatusText() const;
  // Scales the control to the viewport, scrolls to the location, repaints.
  void Refresh();

  // --- Modes, tools and operations ---
  void SetMode(MapMode mode);
  MapMode Mode() const;
  void SetTool(Tool tool);
  Tool CurrentTool() const { return tool_; }
  Pending PendingOperation() const { return pending_; }
  // A click on one of the ten link buttons of the selected room.
  void BeginLinkEdit(int direction);
  // The status bar's buttons.
  void CancelOperation();
  void SetPendingExit(bool unexplored);
  // A press on a cell of the map, as the mouse gives it.
  void CellPressed(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void CellDoubleClicked(int x, int y);
  void MoveRoom(int direction);
  void ZoomBy(int steps);
  void DefaultZoom();
  void FitToWindow();
  void Center();
  void ChangeLevel(int dz);
  void RenumberLevel();
  void RecomputeMap();
  void SetLocationHere();
  void OpenPreferences();
  void OpenZoneList();
  void CreatePortal();
  void BeginTeleportSet();
  void NewMasterMap();
  void ShowData(bool on);
  bool DataShown() const;
  // The room data panel from the selection.
  void ShowRoomData();
  void FillRoomBox();
  void FillZoneBox();
  // Walks to a room box entry as if it was chosen.
  void ChooseRoomBoxEntry(const QString& text);

  // The hint over a cell of the map: a portal's target zone and room, a
  // room's short name or else its name; empty for no room.
  QString HintAt(int x, int y) const;

  // What the window's parts show, for the mode table.
  struct Parts {
    bool map, viewPanel, statusBar, explorePanel, editPanel, dataPanel;
    bool operator==(const Parts&) const = default;
  };
  Parts VisibleParts() const;

  // The menus by title, for the frame's hints and tests.
  QMenu* Menu(const QString& title) const;
  // The link buttons of the data panel (N ... D).
  QPushButton* LinkButton(int direction) const { return links_[direction]; }
  QWidget* DataPanel() const;
  QWidget* ToolBarPanel() const;
  QWidget* ViewPanelWidget() const;
  QComboBox& RoomBox() { return *roomBox_; }
  QComboBox& ZoneBox() { return *zoneBox_; }

  // Dialogs that a test answers: the zone dialog (result code and the zone
  // chosen), the map preferences (runs the dialog; true on OK), the file
  // dialogs.
  std::function<std::pair<ZoneDialogResult, int>(bool asZoneList)> RunZoneDialog;
  std::function<bool(QWidget& dialog)> RunDialog;
  std::function<std::optional<std::string>(bool save, const std::string& title,
                                           const std::filesystem::path& folder,
                                           const std::string& filter)>
      RunFileDialog;
  // The input line gets the focus (the frame's).
  std::function<void()> OnFocusInput;
  // The window is closed (hidden) or goes: the frame keeps its placement.
  std::function<void()> OnHidden;

  // --- MapUi ---
  std::optional<std::string> Prompt(const std::string& caption, const std::string& label,
                                    const std::string& text) override;
  std::optional<std::string> OpenFile(const std::string& title, const std::filesystem::path& folder,
                                      const std::string& filter) override;
  std::optional<std::string> SaveFile(const std::string& title, const std::filesystem::path& folder,
                                      const std::string& filter) override;
  void Message(const std::string& text) override;
  void StatusText(const std::string& text) override;
  void ZonesChanged() override;
  void ZoneShown() override;
  void ShowBars(bool toolBar, bool viewPanel) override;
  void FocusInput() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The help window at a topic, through the session's help service.
  void ShowHelpTopic(const std::string& topic);
  void BuildMenus(QMenuBar* menus);
  QWidget* BuildToolBar();
  QWidget* BuildViewPanel();
  QWidget* BuildStatusBar();
  QWidget* BuildDataPanel();
  void SetKeepOnTop(bool on);
  void ApplyLayout();
  void SetPrompt(const std::string& text);
  void ClearPrompt();
  void ScrollToSelection();
  void Repaint();
  TRoom* SelectedRoom() const;
  void RoomEdited(const std::function<void(TRoom&)>& edit, bool repaint);
  void FillPortalGrid(TRoom* room);
  void UpdateModeMenus();
  int Ask(const std::string& question);

  MapSession& map_;
  IniServices* ini_;
  Tool tool_ = Tool::Select;
  Pending pending_ = Pending::None;
  int linkDir_ = kDirNone;
  int teleZone_ = 0, teleRoom_ = 0, teleRow_ = -1;
  int teleSelected_ = -1;
  bool filling_ = false;
  bool dataShown_ = false;

  TMapView* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QAction* keepOnTop_ = nullptr;
  QMenuBar* menus_ = nullptr;
  std::array<QToolButton*, 5> modeButtons_{};
  std::array<QAction*, 5> modeActions_{};
  std::array<QToolButton*, 4> toolButtons_{};
  QAction* swimming_ = nullptr;
  QAction* flying_ = nullptr;
  QAction* parseMode_ = nullptr;
  QAction* editPanelAction_ = nullptr;
  QWidget* speedPanel_ = nullptr;
  QWidget* explorePanel_ = nullptr;
  QWidget* editPanel_ = nullptr;
  QWidget* zoomPanel_ = nullptr;
  QPushButton* showDataButton_ = nullptr;
  QWidget* statPanel_ = nullptr;
  QWidget* statBtnPanel_ = nullptr;
  QLabel* statText_ = nullptr;
  QWidget* zonePanel_ = nullptr;
  QLabel* levelText_ = nullptr;
  QComboBox* roomBox_ = nullptr;
  QComboBox* zoneBox_ = nullptr;
  QStackedWidget* dataPage_ = nullptr;
  QTabWidget* roomTabs_ = nullptr;
  QLineEdit* roomName_ = nullptr;
  QLineEdit* roomId_ = nullptr;
  std::array<QRadioButton*, 4> types_{};
  QCheckBox* enterRoom_ = nullptr;
  QCheckBox* roomTemp_ = nullptr;
  QPlainTextEdit* roomDesc_ = nullptr;
  QPlainTextEdit* roomNotes_ = nullptr;
  std::array<QPushButton*, kExitCount> links_{};
  QLabel* roomNumber_ = nullptr;
  QTableWidget* exitGrid_ = nullptr;
  QLineEdit* teleName_ = nullptr;
  QLineEdit* roomCom_ = nullptr;
  QSpinBox* cost_ = nullptr;
  QSpinBox* numMob_ = nullptr;
  QSpinBox* numObj_ = nullptr;
  TDirGraphic* dirGraph_ = nullptr;
};

}  // namespace tessel
