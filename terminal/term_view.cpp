// The view's controls: the scroll bars, the view frozen under a mouse
// selection, the status report and the window-size report to the host.

#include <algorithm>
#include <string>

#include "terminal/term_model.h"

namespace tessel {

namespace {

// Telnet bytes of the window-size subnegotiation.
constexpr unsigned char kIac = 255;
constexpr unsigned char kSb = 250;
constexpr unsigned char kSe = 240;
constexpr unsigned char kNaws = 31;

}  // namespace

void TermModel::RecomputeVisibleRows() {
  int v = rows_ - topRows_ - bottomRows_ - splitRows_;
  if (splitPos_ > 0 && v > 0) --v;  // the separator row
  visibleRows_ = std::max(0, v);
}

TermModel::ScrollState TermModel::VScrollState() const {
  int count = GetLineCount();
  ScrollState s;
  s.page = vPage_;
  if (splitPos_ > 0) {
    s.max = count - splitRows_;
    s.pos = splitTop_;
  } else {
    s.max = MainFull() ? count - visibleRows_ + 1 : count - visibleRows_;
    s.pos = ViewTop();
  }
  s.max = std::max(0, s.max);
  s.pos = std::clamp(s.pos, 0, s.max);
  return s;
}

int TermModel::VScrollEvent(ScrollCode code, int pos) {
  ScrollState before = VScrollState();
  if (splitPos_ > 0 && code == ScrollCode::kEndScroll) {
    // Scrolled down to the end: the live pane is all there is to see.
    if (pos >= before.max) SetSplitPos(0);
    NoteStatus();
    return VScrollState().pos;
  }
  if (code == ScrollCode::kEndScroll) return before.pos;
  int count = GetLineCount();
  if (allowSplit_) {
    if (splitPos_ == 0) {
      SetSplitPos(-1);
      // The bar's page shrank from the whole view to the history pane, so the
      // page up is taken again with the new page: the pane shows the lines
      // just above what was on the screen.
      if (code == ScrollCode::kPageUp) pos = before.pos - vPage_;
    }
    splitTop_ = std::max(0, std::min(pos, count - splitRows_));
  } else {
    topLine_ = std::clamp(pos, 0, before.max);
    paintedTop_ = topLine_;
  }
  Repaint();
  NoteStatus();
  return VScrollState().pos;
}

void TermModel::HScrollEvent(int pos) {
  SetHOffset(pos);
  Repaint();
}

void TermModel::FreezeView() {
  if (frozen_) return;
  frozen_ = true;
  frozenTop_ = topLine_;
}

void TermModel::ThawView() {
  if (!frozen_) return;
  frozen_ = false;
  UpdateScrollPos();
}

void TermModel::SendWindowSize() {
  if (!nawsOn_) return;
  std::string report{static_cast<char>(kIac), static_cast<char>(kSb), static_cast<char>(kNaws)};
  for (int v : {cols_, rows_}) {
    v = std::clamp(v, 0, 0xFFFF);
    for (int b : {v >> 8, v & 0xFF}) {
      report += static_cast<char>(b);
      if (b == kIac) report += static_cast<char>(kIac);  // a data byte 255 goes twice
    }
  }
  report += static_cast<char>(kIac);
  report += static_cast<char>(kSe);
  if (OnSend) OnSend(report);
  screenRows_ = rows_;
}

void TermModel::SetScreenPos(int col, int row) {
  TermPos p = ScreenToBuffer(col, row);
  SetCursorPos(p.col, p.line);
}

TermModel::StatusSnapshot TermModel::CurrentStatus() const {
  return {cursor_, insMode_, splitPos_, VScrollState()};
}

void TermModel::NoteStatus() {
  if (CurrentStatus() != lastStatus_) RaiseStatus();
}

}  // namespace tessel
