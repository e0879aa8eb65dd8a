// The terminal window's mouse, keyboard and clipboard.

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

#include "core/key_names.h"
#include "platform/cp1252.h"
#include "terminal/view/term_clipboard.h"
#include "terminal/view/term_keymap.h"
#include "terminal/view/tterm.h"

namespace tessel {

namespace {

// A drag becomes a selection only past this many pixels, so that a click
// that wobbles a little selects nothing.
constexpr int kDragThreshold = 3;
// The split separator answers the mouse this far below its top.
constexpr int kSeparatorGrip = 4;

}  // namespace

// ------------------------------------------------------------- positions

int TTerm::LineAtRow(int row) const {
  // The split pane is tested first because it starts at row 0. The test is <=, so the row just
  // below its last one, where the separator sits, also counts as split pane text.
  Layout l = PaneLayout();
  if (l.separator && row <= l.splitRows) return model_.SplitTop() + row;
  if (l.topRows > 0 && row >= l.topRow && row < l.topRow + l.topRows) {
    // Lines of the top and bottom areas have negative numbers, the top ones lower. The caps keep a
    // top row from running into the bottom area's numbers and a bottom row from reaching 0, so a
    // click below the last bottom row still gives line -1.
    return std::min(kTopAreaFirst + row - l.topRow, kBottomAreaFirst - 1);
  }
  if (l.bottomRows > 0 && row >= l.bottomRow) {
    return std::min(kBottomAreaFirst + row - l.bottomRow, -1);
  }
  // Not clamped: a row past the last line of the buffer gives a line number past it too.
  return ShownTop() + row - l.areaRow;
}

TermPos TTerm::PosAt(QPoint p) const {
  int lh = model_.LineHeight();
  int cw = model_.CharWidth();
  // Without measured sizes the divisions below would be by zero.
  if (lh <= 0 || cw <= 0) return {0, 0};
  int line = LineAtRow(std::max(0, p.y() / lh));
  int offset = model_.HOffset();
  // A wrapped continuation is shown indented, so its text starts further right. With an indent of
  // 2, no scrolling and 8 pixel characters, x = 40 is column 3, not 5.
  if (model_.IsContinuation(line)) offset -= model_.WrapIndent();
  int x = p.x() - model_.Margin();
  int col = 0;
  // One division is enough only when bold characters are as wide as the others. It picks the cell
  // under the pixel, while the other branch picks the nearest boundary.
  if (model_.FixedPitch() && cw == model_.BoldCharWidth()) {
    col = x / cw + offset;
  } else {
    // The nearest boundary between characters of the line's own widths.
    int target = x + offset * cw;
    const TermLine& t = model_.Line(line);
    int len = t.TextLength();
    int sum = 0;
    col = -1;
    for (int c = 0; c < len; ++c) {
      int w = model_.CharPixelWidth(static_cast<unsigned char>(t.At(c)),
                                    t.AttrAt(c, model_.DefColor()));
      sum += w;
      if (sum >= target) {
        // The middle of the character decides. With widths of 10, target 13 stops at c = 1 with
        // sum 20; the middle is 15, so the column is 1. Target 17 gives 2.
        col = sum - w / 2 >= target ? c : c + 1;
        break;
      }
    }
    // On an empty line the target can be negative, left of the margin; the max turns that into
    // column 0.
    if (col < 0) col = len + std::max(0, target - sum) / cw;  // past the text: spaces
  }
  return {std::max(0, col), line};
}

TermPos TTerm::SelectPosAt(QPoint p) const {
  TermPos pos = PosAt(p);
  if (p.x() < model_.Margin()) pos.col = kEndOfLine;
  return pos;
}

bool TTerm::OnSeparator(QPoint p) const {
  int split = model_.SplitPos();
  return model_.AllowSplit() && split > 0 && p.y() >= split && p.y() < split + kSeparatorGrip;
}

// ------------------------------------------------------------------ mouse

void TTerm::mousePressEvent(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  if (event->button() == Qt::MiddleButton) {
    // The middle button opens the history pane or closes it.
    model_.SetSplitPos(model_.SplitPos() == 0 ? -1 : 0);
    // Returns before the base class call at the end, which would ignore the event and pass it on
    // to the parent widget.
    event->accept();
    return;
  }
  if (event->button() == Qt::RightButton) {
    model_.SetRightClickPos(PosAt(p));
  } else if (event->button() == Qt::LeftButton && model_.AllowSelect() && !justDoubleClicked_) {
    bool editable = !model_.ReadOnly();
    if (event->modifiers() & Qt::ShiftModifier) {
      // selecting_ stays false here, so moving the mouse after a shift click does not extend
      // further.
      model_.ExtendSelection(SelectPosAt(p));
    } else if (OnSeparator(p)) {
      draggingSplit_ = true;
    } else if (p.x() < model_.Margin()) {
      // The whole logical line under the mouse.
      TermPos first, last;
      model_.GetLogicalLine(PosAt(p).line, first, last, true);
      model_.StartSelection(first);
      // The end column reaches past the first line, so a logical line wrapped over several rows is
      // selected whole.
      model_.ExtendSelection({kEndOfLine, last.line});
      if (editable) model_.SetCursorPos(first.col, first.line);
    } else {
      // The layout tells whether the press was below the separator row; a press above it does not
      // freeze the view.
      Layout l = PaneLayout();
      int lh = model_.LineHeight();
      // Lines arriving meanwhile must not pull the text from under the mouse.
      if (!l.separator || p.y() >= (l.separatorRow + 1) * lh) model_.FreezeView();
      pressAt_ = p;
      pressPos_ = PosAt(p);
      dragMoved_ = false;
      // The anchor is set at the press, before any movement, so a drag that passes the threshold
      // later still selects from where it began.
      model_.StartSelection(pressPos_);
      if (editable) model_.SetCursorPos(pressPos_.col, pressPos_.line);
      selecting_ = true;
    }
  }
  QWidget::mousePressEvent(event);
}

void TTerm::mouseMoveEvent(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  if (OnSeparator(p) || draggingSplit_) {
    setCursor(Qt::SplitVCursor);
  } else if (p.x() < model_.Margin()) {
    setCursor(Qt::ArrowCursor);
  } else {
    setCursor(Qt::IBeamCursor);
  }
  if (selecting_ && event->buttons() == Qt::LeftButton) {
    QPoint d = p - pressAt_;
    // Moving 3 pixels is still a click, 4 is a drag. The flag stays set until the next press, so a
    // drag can shrink back towards its start.
    if (std::abs(d.x()) > kDragThreshold || std::abs(d.y()) > kDragThreshold) dragMoved_ = true;
    if (dragMoved_) model_.ExtendSelection(SelectPosAt(p));
  }
  // Position 0 means no split, so a drag stops at 1 and cannot close the pane. The inner max keeps
  // the upper bound from falling below the lower one in a tiny window, which std::clamp does not
  // allow.
  if (draggingSplit_) model_.SetSplitPos(std::clamp(p.y(), 1, std::max(1, height() - 6)));
  QWidget::mouseMoveEvent(event);
}

void TTerm::mouseReleaseEvent(QMouseEvent* event) {
  if (model_.HasSelection()) CopyToClipboard(false);
  selecting_ = false;
  draggingSplit_ = false;
  justDoubleClicked_ = false;
  // Ends the freeze begun by a press in the text; it also runs after presses that froze nothing.
  model_.ThawView();
  QWidget::mouseReleaseEvent(event);
}

void TTerm::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (OnRDblClick) OnRDblClick();
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  if (event->button() == Qt::LeftButton && model_.AllowSelect()) {
    auto [from, to] = model_.GetWordBounds(PosAt(event->position().toPoint()));
    model_.StartSelection(from);
    model_.ExtendSelection(to);
    if (!model_.ReadOnly()) model_.SetCursorPos(from.col, from.line);
    selecting_ = false;
    // Must be set before the base class call below: Qt's default double click handler calls
    // mousePressEvent, which would otherwise start a new selection and lose the word. The release
    // clears it.
    justDoubleClicked_ = true;
    if (OnDblClick) OnDblClick();
  }
  QWidget::mouseDoubleClickEvent(event);
}

// -------------------------------------------------------------- clipboard

void TTerm::CopyToClipboard(bool clearAfter) {
  if (!model_.HasSelection()) return;
  PutAnsiAndText(model_.GetRangeText(model_.SelStart(), model_.SelEnd(), true),
                 model_.GetRangeText(model_.SelStart(), model_.SelEnd(), false));
  if (clearAfter) model_.ClearSelection();
}

void TTerm::CutToClipboard() {
  // The selection is kept by the copy because DeleteSelection still needs it. In a read-only
  // terminal a cut is just a copy.
  CopyToClipboard(false);
  if (!model_.ReadOnly()) DeleteSelection(model_);
}

void TTerm::PasteFromClipboard() {
  if (model_.ReadOnly()) return;
  DeleteSelection(model_);
  ClipboardText clip = TakeClipboard();
  if (clip.bytes.empty()) return;
  // Pasted text is shown, never answered: a request for the cursor position
  // inside it must not reach a host.
  auto send = std::move(model_.OnSend);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  model_.OnSend = nullptr;
  model_.Write(clip.bytes);
  model_.OnSend = std::move(send);
}

// ------------------------------------------------------------------- keys

bool TTerm::HandleKey(int& key, int shift) {
  // Set again for each key, since vScroll_ becomes null by itself when the scroll bar is
  // destroyed.
  keyboard_.hasScrollBar = vScroll_ != nullptr;
  return keyboard_.HandleKey(key, shift);
}

// A key is offered to OnKeyDown, then to HandleKey, then as a character to KeyPress; the first to
// use it ends the chain. A key nobody used goes to the base class.
void TTerm::keyPressEvent(QKeyEvent* event) {
  VirtualKey v = VirtualKeyOf(*event);
  int key = v.key;
  bool used = false;
  if (key != 0 && OnKeyDown) {
    OnKeyDown(key, v.shift);
    if (key == 0) {
      keyboard_.KeyTaken();
      used = true;
    }
  }
  if (!used) {
    // A key without a number of its own can still type a character.
    int k = key != 0 ? key : -1;
    used = HandleKey(k, v.shift);
  }
  QString text = event->text();
  if (!used && !text.isEmpty()) {
    // A character with no place in code page 1252 gives a negative value and is not typed.
    int c = UnicodeToCp1252(text.at(0).unicode());
    if (c >= 0) used = keyboard_.KeyPress(static_cast<unsigned char>(c), v.shift);
  }
  if (used) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tessel
