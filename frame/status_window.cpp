/*
 * Runs a small frameless window that shows a status text in its own terminal and is moved and
 * sized by mouse. An update clears the terminal, expands the stored text in the session and writes
 * the result. The terminal's mouse events pass through an event filter: a press records the
 * region, pointer position and geometry, and later moves derive a new geometry from these until a
 * release. The constructor restores the window's place from the INI file and the destructor saves
 * it.
 */
#include "frame/status_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "frame/program_ini.h"
#include "platform/ini_file.h"
#include "session/mud_form.h"
#include "terminal/view/tterm.h"

namespace tessel {

// Corners are tested first because their 12 pixel squares cover the ends of the edges. In a 240 by
// 120 window the point (230, 115) is 10 from the right and 5 from the bottom, so it is the bottom
// right corner, not the bottom edge.
StatusRegion StatusHitTest(int x, int y, int width, int height) {
  const int fromRight = width - x;
  const int fromBottom = height - y;
  const bool nearLeft = x < 12, nearRight = fromRight <= 12;
  const bool nearTop = y < 12, nearBottom = fromBottom <= 12;
  if (nearTop && nearLeft) return StatusRegion::kTopLeft;
  if (nearTop && nearRight) return StatusRegion::kTopRight;
  if (nearBottom && nearLeft) return StatusRegion::kBottomLeft;
  if (nearBottom && nearRight) return StatusRegion::kBottomRight;
  if (fromBottom <= 6) return StatusRegion::kBottom;
  if (y < 2) return StatusRegion::kTop;
  if (fromRight <= 6) return StatusRegion::kRight;
  if (x < 5) return StatusRegion::kLeft;
  return StatusRegion::kCaption;
}

TStatForm::TStatForm(IniFile* ini, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ini_(ini) {
  setWindowTitle(QStringLiteral(" "));
  setAccessibleName(QStringLiteral("Status window"));
  auto* layout = new QVBoxLayout(this);
  // Raised bevels: 12 pixels on top (to hold on to), 4 elsewhere.
  layout->setContentsMargins(4, 12, 4, 4);
  statOut_ = new TTerm(this);
  TermModel& m = statOut_->Model();
  m.SetInsMode(false);
  m.SetDefColor(0);
  m.SetAllowSplit(false);
  m.SetMaxSize(100);
  m.SetReadOnly(true);
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(8);
  statOut_->setFont(font);
  statOut_->setFocusPolicy(Qt::NoFocus);
  // Mouse events over the text go to the terminal first, so dragging there depends on this filter.
  statOut_->installEventFilter(this);
  layout->addWidget(statOut_);
  resize(240, 120);
  if (!ini_) return;
  RestoredPlacement p = PlacementFromIni(*ini_, "Status", true, width(), height(), 0, 0);
  if (p.apply) setGeometry(p.left, p.top, p.width, p.height);
}

TStatForm::~TStatForm() {
  if (!ini_) return;
  const QRect g = geometry();
  SavePlacement(*ini_, "Status", g.left(), g.top(), g.width(), g.height(), false);
}

void TStatForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Shown = true;
}

void TStatForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, palette().button());
  p.setPen(palette().light().color());
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  // Drawn after the light lines, so the two corners they share end up dark.
  p.setPen(palette().dark().color());
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

void TStatForm::UpdateStatusWindow(TMUDForm* session) {
  TermModel& term = statOut_->Model();
  // Clearing comes before the check, so a window without a definition ends up empty instead of
  // keeping old text.
  term.ClearBuffer();
  if (!HasStatusText) return;
  if (!session) {
    term.Write(StatusText);
    term.FlushPromptLine();
    return;
  }
  // The text is expanded with the status window's colour standing in for
  // the session's default colour, which is put back whatever happens.
  PrefData& prefs = session->Prefs();
  const std::uint8_t saved = prefs.DefaultColor;
  struct Restore {
    PrefData& prefs;
    std::uint8_t color;
    ~Restore() { prefs.DefaultColor = color; }
  } restore{prefs, saved};
  // With a session default of 7 and a window colour of 0, the expansion sees 0 and the settings
  // hold 7 again on return.
  prefs.DefaultColor = static_cast<std::uint8_t>(term.DefColor());
  const std::string text = session->ExpandText(StatusText, 0, /*plain=*/true);
  term.Write(text);
  term.FlushPromptLine();
}

bool TStatForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != statOut_) return QWidget::eventFilter(watched, event);
  // The text area moves and sizes the window like the rest of it.
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::RightButton) {
        if (OnDefineStatus) OnDefineStatus();
        return true;
      }
      if (me->button() != Qt::LeftButton) return false;
      // The event's own position is relative to the terminal, which the margins set in from the
      // window's corner.
      const QPoint at = mapFromGlobal(me->globalPosition().toPoint());
      region_ = StatusHitTest(at.x(), at.y(), width(), height());
      pressed_ = true;
      // Moves are measured in screen coordinates from this fixed start, because the window itself
      // shifts under the pointer and steps would otherwise add up wrongly.
      pressAt_ = me->globalPosition().toPoint();
      startGeometry_ = geometry();
      return true;
    }
    case QEvent::MouseMove: {
      if (!pressed_) return false;
      auto* me = static_cast<QMouseEvent*>(event);
      const QPoint d = me->globalPosition().toPoint() - pressAt_;
      QRect g = startGeometry_;
      switch (region_) {
        case StatusRegion::kCaption:
          g.translate(d);
          break;
        case StatusRegion::kLeft:
          g.setLeft(g.left() + d.x());
          break;
        case StatusRegion::kRight:
          g.setRight(g.right() + d.x());
          break;
        case StatusRegion::kTop:
          g.setTop(g.top() + d.y());
          break;
        case StatusRegion::kBottom:
          g.setBottom(g.bottom() + d.y());
          break;
        case StatusRegion::kTopLeft:
          g.setTopLeft(g.topLeft() + d);
          break;
        case StatusRegion::kTopRight:
          g.setTopRight(g.topRight() + d);
          break;
        case StatusRegion::kBottomLeft:
          g.setBottomLeft(g.bottomLeft() + d);
          break;
        case StatusRegion::kBottomRight:
          g.setBottomRight(g.bottomRight() + d);
          break;
      }
      // A smaller result is dropped and the window keeps its last accepted geometry: pulling the
      // left edge of a 240 wide window 210 to the right would leave 30.
      if (g.width() >= 40 && g.height() >= 24) setGeometry(g);
      return true;
    }
    case QEvent::MouseButtonRelease:
      pressed_ = false;
      return false;
    default:
      return false;
  }
}

}  // namespace tessel
