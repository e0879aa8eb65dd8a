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

int TermModel::VScrollEvent(ScrollCode code, int pos) {
  ScrollState before = VScrollState();
  if (view_.SplitPos() > 0 && code == ScrollCode::kEndScroll) {
    // Scrolled down to the end: the live pane is all there is to see.
    if (pos >= before.max) SetSplitPos(0);
    NoteStatus();
    return VScrollState().pos;
  }
  if (code == ScrollCode::kEndScroll) return before.pos;
  int count = GetLineCount();
  if (allowSplit_) {
    if (view_.SplitPos() == 0) {
      SetSplitPos(-1);
      // The bar's page shrank from the whole view to the history pane, so the
      // page up is taken again with the new page: the pane shows the lines
      // just above what was on the screen.
      if (code == ScrollCode::kPageUp) pos = before.pos - view_.Page();
    }
    view_.SetSplitTop(std::max(0, std::min(pos, count - view_.SplitRows())));
  } else {
    view_.SetTopLine(std::clamp(pos, 0, before.max));
    view_.SetPaintedTop(view_.TopLine());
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
  view_.Freeze();
}

void TermModel::ThawView() {
  if (view_.Thaw()) UpdateScrollPos();
}

void TermModel::SendWindowSize() {
  if (!nawsOn_) return;
  std::string report{static_cast<char>(kIac), static_cast<char>(kSb), static_cast<char>(kNaws)};
  for (int v : {view_.Cols(), view_.Rows()}) {
    v = std::clamp(v, 0, 0xFFFF);
    for (int b : {v >> 8, v & 0xFF}) {
      report += static_cast<char>(b);
      if (b == kIac) report += static_cast<char>(kIac);  // a data byte 255 goes twice
    }
  }
  report += static_cast<char>(kIac);
  report += static_cast<char>(kSe);
  if (OnSend) OnSend(report);
  screen_.SetScreenRows(view_.Rows());
}

void TermModel::SetScreenPos(int col, int row) {
  TermPos p = ScreenToBuffer(col, row);
  SetCursorPos(p.col, p.line);
}

void TermModel::NoteStatus() {
  if (CurrentStatus() != lastStatus_) RaiseStatus();
}

}  // namespace tessel
