#pragma once

// TStatForm: the floating status window. A small borderless window that
// stays on top and shows the current session's status definition, expanded,
// in a terminal of its own. It is dragged from anywhere and sized from its
// corners and edges; its place is kept in [Status] of the program's INI file.

#include <QWidget>
#include <functional>
#include <string>

namespace tessel {

class IniFile;
class TMUDForm;
class TTerm;

// Where a press in the borderless window lands.
enum class StatusRegion {
  kCaption,  // drags the window
  kLeft,
  kRight,
  kTop,
  kBottom,
  kTopLeft,
  kTopRight,
  kBottomLeft,
  kBottomRight,
};
// The region of a point of a window of the given size: corners within 12
// pixels, the bottom and right edges within 6, the top within 2, the left
// within 5; anywhere else drags.
StatusRegion StatusHitTest(int x, int y, int width, int height);

class TStatForm : public QWidget {
  Q_OBJECT
 public:
  // The window reads its place from [Status] of ini and writes it back when
  // it goes (a window without one keeps no place).
  explicit TStatForm(IniFile* ini, QWidget* parent = nullptr);
  ~TStatForm() override;

  TTerm& StatOut() const { return *statOut_; }
  bool Shown = false;
  // The status definition, not expanded.
  std::string StatusText;
  bool HasStatusText = false;
  void SetStatusText(const std::string& text) {
    StatusText = text;
    HasStatusText = true;
  }

  // Draws the definition again, expanded in the session (none: as written).
  void UpdateStatusWindow(TMUDForm* session);
  // A right click on the text with a session: the session's status
  // definition editor.
  std::function<void()> OnDefineStatus;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  IniFile* ini_;
  TTerm* statOut_ = nullptr;
  // A drag or a sizing under way.
  bool pressed_ = false;
  StatusRegion region_ = StatusRegion::kCaption;
  QPoint pressAt_;
  QRect startGeometry_;
};

}  // namespace tessel
