#pragma once

// The frame's small pictures and the icon box at the right end of the input
// line: one icon per session switch (parsing, triggers, alias recording, the
// application keypad, the log), each clicked to toggle its switch, then the
// clock. The window tabs carry an 8 x 8 picture of their session's state.

#include <QPixmap>
#include <string>
#include <vector>

namespace tessel {

class TMUDForm;

enum class IconKind { kParsing, kTriggers, kRecording, kKeypad, kLog };

struct BoxIcon {
  IconKind kind;
  bool on;           // which of the icon's two pictures shows
  std::string hint;  // "short|long"
};

// The icons shown for a session, in their order: parsing and triggers
// always, recording while alias recording is on or a recorded text exists,
// the keypad while the terminal is in application cursor or keypad mode, the
// log while the session has a log file. None without a session.
std::vector<BoxIcon> IconBoxIcons(TMUDForm* session);
// The box's width: 18 pixels for each icon (two at the least) and 2, and the
// clock's room (52, or what the box's font needs for the clock text) more.
int IconBoxWidth(TMUDForm* session, bool clock, int clockWidth = 52);
// The icon under a point of the box, or -1 beyond the icons.
int IconAt(int x, int iconCount);
// Toggles the switch of the icon.
void ToggleIcon(TMUDForm& session, IconKind kind);
// The short part of a hint (what a tooltip shows) and the long part (what
// the caption and the help lines show); a hint without "|" is its own long
// part.
std::string ShortHint(const std::string& hint);
std::string LongHint(const std::string& hint);

// 16 x 16 pictures of the icons, on and off.
QPixmap IconPicture(IconKind kind, bool on);
// 8 x 8 pictures of the session states 1 to 5 (active, new text, not
// connected, connected, connecting); a null picture for other states.
QPixmap StatePicture(int state);
// What a tab's hint adds to its window's caption for a state.
std::string StateHintSuffix(int state);

}  // namespace tessel

#include <QTabBar>

namespace tessel {

// The window tabs: each tab shows its window's name and, at its right end,
// the picture of its session's state.
class TWindowSet : public QTabBar {
  Q_OBJECT
 public:
  explicit TWindowSet(QWidget* parent = nullptr);
  void SetTabState(int index, int state);
  int TabState(int index) const;

 protected:
  QSize tabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessel
