#pragma once

// The button bar of a session window: the buttons of the session's settings
// on a panel docked at one edge of the window (or hidden). A push button runs
// a command; a toggle has an "on" and an "off" command, captions and colours,
// and its state may follow an expression or a variable.
//
// The rules (where each button goes, when a toggle's state changes, what a
// press runs, which caption shows) are plain functions over the session, so
// they are tested without widgets; ButtonBarPanel puts them on the screen.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/plist.h"
#include "core/records.h"
#include "frame/big_btn.h"

namespace tessel {

class TMUDForm;

struct ButtonPlace {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ButtonPlace&) const = default;
};

struct BarLayout {
  // One entry per record; none for a separator.
  std::vector<std::optional<ButtonPlace>> places;
  // The panel's height (horizontal bar) or width (vertical bar): the far edge
  // of the furthest button plus one.
  int extent = 0;
};

// Buttons placed automatically run from (1, 1) to the right (horizontal) or
// downwards (vertical), a separator adding its own width or height as a gap;
// the others keep their own place. An automatic size is 60 x 23.
BarLayout LayoutBarButtons(const pList<ButtonRec>& buttons, bool vertical);

// Runs button k's command (1-based) and toggles its state: a down button runs
// its off command, an up one its on command; a push button stays up; a
// toggle with a variable writes "1" or "0" into it. Nothing for a position
// without a record.
void PressBarButton(TMUDForm& session, int k);
// The state a button should have now: its state expression, or for a toggle
// its variable; its present state when it has neither.
bool WantedButtonState(TMUDForm& session, const ButtonRec& button);
// The caption shown for a state, expanded as a command's text would be.
std::string BarButtonCaption(TMUDForm& session, const ButtonRec& button, bool down);

// A button's live control.
class BarButton : public TBigBtn, public ButtonControl {
  Q_OBJECT
 public:
  explicit BarButton(QWidget* parent = nullptr) : TBigBtn(parent) {}
  int Tag = 0;
  std::string Caption;  // the expanded caption shown
};

// The panel. Update is the bar part of the session window's refresh.
class ButtonBarPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ButtonBarPanel(TMUDForm& session, QWidget* parent = nullptr);

  // While false the refresh leaves the bar alone (a button's command is
  // running, or the reconnect bar is being hidden).
  bool LayoutEnabled = true;
  // Lays the buttons out, follows the toggles' states and refreshes every
  // caption and colour.
  void Update();
  // 0 top, 1 bottom, 2 left, 3 right, 4 hidden.
  int Position() const { return position_; }
  // The window docks the panel where Position says; it is told here.
  std::function<void(int position)> OnDock;
  // Runs after a click has pressed a button (the window refreshes itself).
  std::function<void()> OnPressed;
  // A right click, or Alt with a left click, on a button.
  std::function<void(int tag)> OnEditButton;

  // Presses button k with the layout held, as a click or a state change does.
  void Press(int k);
  void ReleaseControl(ButtonRec& button);
  std::vector<BarButton*> Controls() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateBarButton(ButtonRec& record, int k, BarButton& control);
  BarButton* CreateBarButton(ButtonRec& record, int k);

  TMUDForm& session_;
  int position_ = 4;
};

}  // namespace tessel
