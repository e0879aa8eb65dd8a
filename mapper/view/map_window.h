#pragma once

// The map window of a session: the map control in a scroll area, the
// status line, and the options menu with "Keep on top". It shows a
// MapSession and follows it: the location moves, rooms appear, zones change.
// A double click walks to a room, a right click sets the location there.

#include <QWidget>

#include "mapper/session/map_session.h"
#include "mapper/view/map_view.h"

class QAction;
class QLabel;
class QScrollArea;

namespace tessel {

class IniServices;

class TMapWin : public QWidget {
 public:
  // ini holds the window's "Keep on top" ([Settings] MapTop); may be null.
  TMapWin(MapSession& map, IniServices* ini, QWidget* parent = nullptr);
  ~TMapWin() override;

  TMapView& View() { return *view_; }
  QAction& KeepOnTop() { return *keepOnTop_; }
  QString StatusText() const;
  // Scales the control to the viewport, scrolls to the location, repaints.
  void Refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetKeepOnTop(bool on);

  MapSession& map_;
  IniServices* ini_;
  TMapView* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* status_ = nullptr;
  QAction* keepOnTop_ = nullptr;
};

}  // namespace tessel
