#pragma once

// The small control that shows and edits the directions of a line cell:
// one line from the centre towards each direction whose bit is set, drawn
// as the map draws its line cells. A click in one of the sixteen squares of
// a four-by-four grid toggles the direction of that square.

#include <QWidget>
#include <cstdint>
#include <functional>

namespace tessel {

// The line bit a click in quarter column c and quarter row r (each 0-3)
// toggles.
std::uint16_t DirGraphBit(int column, int row);

class TDirGraphic : public QWidget {
 public:
  explicit TDirGraphic(QWidget* parent = nullptr);

  std::uint16_t Dir() const { return dir_; }
  // Repaints.
  void SetDir(std::uint16_t bits);
  void SetLineCol(std::uint32_t color);
  void SetBackground(std::uint32_t color);

  // A left click toggled a bit (Dir() is the new value).
  std::function<void()> OnToggled;

  QSize sizeHint() const override { return {64, 64}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::uint16_t dir_ = 0;
  std::uint32_t lineCol_ = 0x000000;
  std::uint32_t color_ = 0xFFFFFF;
};

}  // namespace tessel
