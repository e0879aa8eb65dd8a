/*
 * Lists a session's switches as icons and paints the small pictures for them and for the window
 * tabs. IconBoxIcons reads the switches into a list, IconAt turns an x into an index in that list,
 * and ToggleIcon flips the switch in the session itself, so the list must be built again to show
 * the change. Tab states take another path: SetTabState stores the number as tab data, and
 * paintEvent reads it back and draws its StatePicture over the tab.
 */
#include "frame/frame_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "session/mud_form.h"
#include "session/session_log.h"
#include "session/trigger_loop.h"

namespace tessel {

// The list's length varies with the session, so an index is good only for the list it was measured
// against. The hints built here end in "|", which leaves their long part empty.
std::vector<BoxIcon> IconBoxIcons(TMUDForm* session) {
  std::vector<BoxIcon> icons;
  if (!session) return icons;
  const bool parsing = session->Prefs().ParseCommands;
  icons.push_back({IconKind::kParsing, parsing, parsing ? "Parsing is On|" : "Parsing is Off|"});
  const bool triggers = !session->Triggers().TriggersOff;
  icons.push_back(
      {IconKind::kTriggers, triggers, triggers ? "Triggers are On|" : "Triggers are Off|"});
  // A stopped recording keeps its icon as long as its text remains, so a click can turn recording
  // on again.
  if (session->RecordOn || !session->RecordedText.empty())
    icons.push_back({IconKind::kRecording, session->RecordOn,
                     session->RecordOn ? "Alias Recording On|" : "Alias Recording Off|"});
  const TermModel& term = session->UserOut();
  if (term.CursorMode() || term.Keypad()) {
    const bool toGame = !term.OverrideKey();
    icons.push_back(
        {IconKind::kKeypad, toGame, toGame ? "Application Keypad On|" : "Application Keypad Off|"});
  }
  const SessionLog& log = session->Log();
  if (!log.LogName.empty())
    icons.push_back({IconKind::kLog, log.LogOn,
                     log.LogOn ? "Logging to " + log.LogName + "|" : "Logging Off|"});
  return icons;
}

// Two slots are the minimum even with no session: 2 * 18 + 2 = 38 pixels. Five icons and a 52
// pixel clock take 5 * 18 + 2 + 52 = 144.
int IconBoxWidth(TMUDForm* session, bool clock, int clockWidth) {
  int n = 2;
  if (session) n = std::max<int>(2, static_cast<int>(IconBoxIcons(session).size()));
  return n * 18 + 2 + (clock ? clockWidth : 0);
}

int IconAt(int x, int iconCount) {
  // Division truncates toward zero, so without this test x = -5 would give 0 and hit the first
  // icon.
  if (x < 0) return -1;
  const int i = x / 18;
  return i < iconCount ? i : -1;
}

void ToggleIcon(TMUDForm& session, IconKind kind) {
  switch (kind) {
    case IconKind::kParsing:
      session.Prefs().ParseCommands = !session.Prefs().ParseCommands;
      break;
    case IconKind::kTriggers:
      session.Triggers().TriggersOff = !session.Triggers().TriggersOff;
      break;
    case IconKind::kRecording:
      session.RecordOn = !session.RecordOn;
      break;
    case IconKind::kKeypad:
      session.UserOut().SetOverrideKey(!session.UserOut().OverrideKey());
      break;
    case IconKind::kLog:
      session.Log().SetLogging(!session.Log().LogOn);
      break;
  }
}

std::string ShortHint(const std::string& hint) {
  return hint.substr(0, hint.find('|'));
}

std::string LongHint(const std::string& hint) {
  const std::size_t bar = hint.find('|');
  // A bar at the very end makes bar + 1 equal the length, which substr accepts and answers with an
  // empty string.
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

namespace {

// The "off" pictures are the "on" ones faded, with a red stroke across.
void CrossOut(QPainter& p) {
  p.setPen(QPen(QColor(200, 0, 0), 2));
  p.drawLine(2, 14, 14, 2);
}

}  // namespace

QPixmap IconPicture(IconKind kind, bool on) {
  QPixmap pix(16, 16);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor ink = on ? QColor(0, 0, 0) : QColor(128, 128, 128);
  p.setPen(ink);
  switch (kind) {
    case IconKind::kParsing:  // a small computer
      p.setBrush(on ? QColor(0, 128, 128) : QColor(192, 192, 192));
      p.drawRect(2, 2, 11, 8);
      p.setBrush(ink);
      p.drawRect(6, 11, 3, 1);
      p.drawRect(3, 13, 9, 1);
      break;
    case IconKind::kTriggers:  // a pistol
      p.setBrush(ink);
      p.drawRect(1, 4, 13, 3);
      p.drawRect(9, 7, 4, 6);
      p.drawPoint(14, 3);
      break;
    case IconKind::kRecording:  // a cassette
      p.setBrush(on ? QColor(128, 0, 0) : QColor(192, 192, 192));
      p.drawRect(1, 3, 13, 9);
      p.setBrush(Qt::white);
      p.drawEllipse(3, 5, 3, 3);
      p.drawEllipse(9, 5, 3, 3);
      break;
    case IconKind::kKeypad:  // a key
      p.setBrush(on ? QColor(255, 200, 0) : QColor(192, 192, 192));
      p.drawEllipse(1, 4, 6, 6);
      p.drawRect(7, 6, 7, 2);
      p.drawRect(12, 8, 1, 3);
      break;
    case IconKind::kLog:  // a page with lines
      p.setBrush(Qt::white);
      p.drawRect(3, 1, 10, 13);
      for (int y = 4; y <= 11; y += 2) p.drawLine(5, y, 11, y);
      break;
  }
  if (!on) CrossOut(p);
  return pix;
}

QPixmap StatePicture(int state) {
  static const QColor kColors[] = {QColor(),          QColor(0, 160, 0), QColor(255, 200, 0),
                                   QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 220)};
  // Guards the array index: kColors has six entries, the first a filler so that the state is its
  // own index.
  if (state < 1 || state > 5) return {};
  QPixmap pix(8, 8);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::black);
  p.setBrush(kColors[state]);
  switch (state) {
    case 1:  // the active window: a filled square
      p.drawRect(0, 0, 7, 7);
      break;
    case 2: {  // new text: an arrow pointing down
      QPolygon arrow;
      arrow << QPoint(0, 1) << QPoint(7, 1) << QPoint(3, 7);
      p.drawPolygon(arrow);
      break;
    }
    case 3:  // not connected: a cross
      p.setPen(QPen(kColors[3], 2));
      p.drawLine(1, 1, 6, 6);
      p.drawLine(6, 1, 1, 6);
      break;
    case 4:  // connected: a round light
      p.drawEllipse(0, 0, 7, 7);
      break;
    case 5:  // connecting: a half light
      p.drawEllipse(0, 0, 7, 7);
      p.setBrush(Qt::white);
      // Angles count in sixteenths of a degree, counterclockwise from three o'clock. The chord
      // starts at the top and spans 180 degrees down the left side, so the left half turns white
      // and the right half stays blue.
      p.drawChord(0, 0, 7, 7, 90 * 16, 180 * 16);
      break;
  }
  return pix;
}

// The leading space lets the suffix be appended straight to a caption; states 0 and 1 add nothing.
std::string StateHintSuffix(int state) {
  switch (state) {
    case 2:
      return " [new data]";
    case 3:
      return " [disconnected]";
    case 4:
      return " [reconnected]";
    case 5:
      return " [connecting]";
    default:
      return "";
  }
}

}  // namespace tessel

#include <QStyleOptionTab>
#include <QStylePainter>

namespace tessel {

TWindowSet::TWindowSet(QWidget* parent) : QTabBar(parent) {}

void TWindowSet::SetTabState(int index, int state) {
  if (index < 0 || index >= count() || TabState(index) == state) return;
  setTabData(index, state);
  update(tabRect(index));
}

int TWindowSet::TabState(int index) const {
  const QVariant v = tabData(index);
  // A tab that was never given a state reads as 0, for which there is no picture.
  return v.isValid() ? v.toInt() : 0;
}

QSize TWindowSet::tabSizeHint(int index) const {
  QSize size = QTabBar::tabSizeHint(index);
  // Widens the tab for the state picture, which paintEvent starts 12 pixels left of the right
  // edge.
  size.rwidth() += 12;
  return size;
}

void TWindowSet::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  for (int i = 0; i < count(); ++i) {
    QStyleOptionTab opt;
    initStyleOption(&opt, i);
    // Room at the right end for the state picture.
    opt.rightButtonSize = QSize(10, 8);
    p.drawControl(QStyle::CE_TabBarTab, opt);
    const QPixmap picture = StatePicture(TabState(i));
    if (picture.isNull()) continue;
    const QRect r = tabRect(i);
    // Centres the picture and lifts it one pixel: in a tab 24 pixels high it starts (24 - 8) / 2 -
    // 1 = 7 below the top.
    p.drawPixmap(r.right() - 12, r.top() + (r.height() - picture.height()) / 2 - 1, picture);
  }
}

}  // namespace tessel
