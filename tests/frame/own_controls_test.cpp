/*
 * Exercises the frame's own controls by sending them mouse events and reading back their state,
 * geometry or painted pixels. The grab bar tests drag a bar between two windows through a small
 * rig, while the button, panel and drop list tests click a control and look at its callbacks and
 * down state. Painting is checked by grabbing a widget into an image and sampling points chosen to
 * lie clear of, or right on, a frame or glyph. The tests share no state, since they build their
 * own widgets.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "frame/big_btn.h"
#include "frame/grab_bar.h"
#include "frame/own_panels.h"

namespace tessel {
namespace {

// Sends one event straight to the widget and returns after it has been handled, so results can be
// checked on the next line. The button that caused the event and the buttons held afterwards are
// separate: a drag move has NoButton with LeftButton held, a release has LeftButton with none
// held.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, mods);
  QApplication::sendEvent(w, &e);
}

// A 400 x 200 parent with two windows and a bar of thickness 4 between them.
struct GrabRig {
  // The places leave no gaps: upright, 148 + 4 = 152 and 152 + 248 = 400; lying, 98 + 4 = 102 and
  // 102 + 98 = 200. The bar is styled and moved first and gets its windows afterwards.
  explicit GrabRig(TGrabBar::TGrabBarStyle style) {
    parent.resize(400, 200);
    const bool vertical = style == TGrabBar::gbVertical;
    if (vertical) {
      a.setGeometry(0, 0, 148, 200);
      b.setGeometry(152, 0, 248, 200);
    } else {
      a.setGeometry(0, 0, 400, 98);
      b.setGeometry(0, 102, 400, 98);
    }
    bar.SetStyle(style);
    bar.MoveTo(vertical ? 148 : 98);
    bar.SetWindowA(&a);
    bar.SetWindowB(&b);
    bar.OnMove = [this] { ++moves; };
  }
  // Declared before its children so that it is destroyed after them. A QWidget deletes the
  // children it still has, and these are members, not heap objects.
  QWidget parent;
  QWidget a{&parent};
  QWidget b{&parent};
  TGrabBar bar{&parent};
  int moves = 0;
};

TEST(TGrabBar, DragsBetweenItsWindowsWithinTheirRange) {
  struct Case {
    TGrabBar::TGrabBarStyle style;
    bool dragUpdate;
    int to;  // the mouse's place on the moving axis, in parent coordinates
    // The bar's left or top edge after the drag. The press is 2 pixels into the bar, so a mouse at
    // 220 puts the bar at 220 - 2 = 218.
    int barAt;
    QRect a, b;
  };
  // With the bar at 218, window a is 218 wide and b starts at 218 + 4 = 222 with 400 - 222 = 178
  // left. The place is held between 0 and 400 - 4 = 396, so a mouse at 900 gives 396 and leaves b
  // a width of 0, and -50 gives 0 and does the same to a.
  const Case cases[] = {
      {TGrabBar::gbVertical, false, 220, 218, {0, 0, 218, 200}, {222, 0, 178, 200}},
      {TGrabBar::gbVertical, true, 220, 218, {0, 0, 218, 200}, {222, 0, 178, 200}},
      // Past the far edge: the bar stops inside the windows.
      {TGrabBar::gbVertical, false, 900, 396, {0, 0, 396, 200}, {400, 0, 0, 200}},
      {TGrabBar::gbVertical, false, -50, 0, {0, 0, 0, 200}, {4, 0, 396, 200}},
      {TGrabBar::gbHorizontal, false, 150, 148, {0, 0, 400, 148}, {0, 152, 400, 48}},
  };
  for (const Case& c : cases) {
    GrabRig rig(c.style);
    const bool vertical = c.style == TGrabBar::gbVertical;
    SCOPED_TRACE(std::string(vertical ? "vertical to " : "horizontal to ") + std::to_string(c.to) +
                 (c.dragUpdate ? " following" : ""));
    rig.bar.DragUpdate = c.dragUpdate;
    const QRect aBefore = rig.a.geometry(), bBefore = rig.b.geometry();
    // The bar is one pixel shorter than its parent: 199 of 200 upright, 399 of 400 lying.
    EXPECT_EQ(rig.bar.geometry(), vertical ? QRect(148, 0, 4, 199) : QRect(0, 98, 399, 4));

    Mouse(&rig.bar, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(rig.bar.Dragging());
    const QPoint to = vertical ? QPoint(c.to, 50) : QPoint(50, c.to);
    // The target is mapped from the parent at the moment of sending. With DragUpdate the bar has
    // moved by the time of the release, so its local position must be worked out again there.
    Mouse(&rig.bar, QEvent::MouseMove, rig.bar.mapFromParent(to), Qt::NoButton, Qt::LeftButton);
    if (c.dragUpdate) {
      EXPECT_EQ(vertical ? rig.bar.x() : rig.bar.y(), c.barAt);
    } else {
      // Only the outline moves until the button comes up.
      EXPECT_EQ(rig.a.geometry(), aBefore);
      EXPECT_EQ(rig.b.geometry(), bBefore);
      EXPECT_EQ(vertical ? rig.bar.DragRect().left() : rig.bar.DragRect().top(), c.barAt);
      EXPECT_EQ(rig.moves, 0);
    }
    Mouse(&rig.bar, QEvent::MouseButtonRelease, rig.bar.mapFromParent(to), Qt::LeftButton,
          Qt::NoButton);
    EXPECT_FALSE(rig.bar.Dragging());
    EXPECT_EQ(vertical ? rig.bar.x() : rig.bar.y(), c.barAt);
    EXPECT_EQ(rig.a.geometry(), c.a);
    EXPECT_EQ(rig.b.geometry(), c.b);
    // A whole drag reports one move, also when the bar followed the mouse on the way.
    EXPECT_EQ(rig.moves, 1);
  }
}

TEST(TGrabBar, FollowsItsParentsSizeAndRefusesOddWindows) {
  GrabRig rig(TGrabBar::gbVertical);
  // Qt holds back the resize event of a hidden widget, so the parent is shown before it is
  // resized. The bar then gets 300 - 1 = 299.
  rig.parent.show();
  rig.parent.resize(500, 300);
  EXPECT_EQ(rig.bar.height(), 299);
  // Window a's place may not go to the window already used as b, nor b's place to the bar itself.
  // Both calls leave the earlier windows set.
  rig.bar.SetWindowA(&rig.b);  // the other window
  rig.bar.SetWindowB(&rig.bar);
  EXPECT_EQ(rig.bar.WindowA(), &rig.a);
  EXPECT_EQ(rig.bar.WindowB(), &rig.b);
  // A negative thickness is ignored and the old value of 4 stays.
  rig.bar.SetThickness(-3);
  EXPECT_EQ(rig.bar.Thickness(), 4);
}

// Renders the widget anew on each call, so two calls around a press show the two states.
QColor PixelAt(QWidget& w, QPoint p) {
  return w.grab().toImage().pixelColor(p);
}

TEST(TBigBtn, PaintsItsFaceInItsOwnColour) {
  TBigBtn button;
  button.resize(60, 23);
  button.Color = Qt::red;
  QPixmap glyph(8, 8);
  glyph.fill(Qt::transparent);
  button.SetGlyph(glyph);
  button.setText("Go");
  const QImage image = button.grab().toImage();
  // The face away from frame, text and glyph is red; so is the glyph's
  // transparent background.
  EXPECT_EQ(image.pixelColor(4, 18), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(55, 4), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(6, 11), QColor(Qt::red));
}

TEST(TBigBtn, ButtonsOfAGroupAreDownOneAtATime) {
  struct Case {
    bool allowAllUp;
    // Clicked in this order, starting with both buttons up.
    std::vector<int> clicks;  // 0 or 1: which button
    std::vector<bool> down;   // after the clicks: button 0, button 1
  };
  // AllowAllUp decides what a second click on the button that is down does. Without it {0, 0}
  // leaves button 0 down; with it the second click releases it. In {1, 0, 0} with it on, button 1
  // goes down, button 0 takes over, and the last click lets button 0 up, so neither is down.
  const Case cases[] = {
      {false, {0}, {true, false}},       {false, {0, 1}, {false, true}},
      {false, {0, 0}, {true, false}},    {true, {0, 0}, {false, false}},
      {true, {1, 0, 0}, {false, false}}, {false, {1, 1, 0}, {true, false}},
  };
  for (const Case& c : cases) {
    QWidget parent;
    TBigBtn b0(&parent), b1(&parent), pushButton(&parent);
    for (TBigBtn* b : {&b0, &b1}) {
      b->SetGroupIndex(3);
      b->AllowAllUp = c.allowAllUp;
    }
    int pushed = 0;
    QObject::connect(&pushButton, &QAbstractButton::clicked, [&] { ++pushed; });
    for (int i : c.clicks) QTest::mouseClick(i == 0 ? &b0 : &b1, Qt::LeftButton);
    EXPECT_EQ(b0.Down(), c.down[0]);
    EXPECT_EQ(b1.Down(), c.down[1]);
    // A button of group 0 is a push button: it clicks and never stays down.
    QTest::mouseClick(&pushButton, Qt::LeftButton);
    EXPECT_EQ(pushed, 1);
    EXPECT_FALSE(pushButton.Down());
  }
}

TEST(TBtnPanel, AClickOnALabelInsideClicksThePanelAndShowsItPressed) {
  TBtnPanel panel;
  panel.resize(120, 40);
  panel.BevelWidth = 2;
  auto* label = new QLabel("Connect", &panel);
  label->setGeometry(20, 10, 80, 20);
  panel.Loaded();
  int clicks = 0;
  panel.OnClick = [&] { ++clicks; };
  // Sampled before the press, because the corner changes from white to black while the panel is
  // lowered.
  const QColor raisedTopLeft = PixelAt(panel, {0, 0});
  // The point is in the label's coordinates, so it lies at (25, 15) in the panel. The event goes
  // to the label, and the panel has to react all the same.
  QTest::mousePress(label, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(panel.BevelOuter, Bevel::Lowered);
  const QColor pressedTopLeft = PixelAt(panel, {0, 0});
  EXPECT_EQ(raisedTopLeft, QColor(Qt::white));
  EXPECT_EQ(pressedTopLeft, QColor(Qt::black));
  QTest::mouseRelease(label, Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panel.BevelOuter, Bevel::Raised);
}

TEST(TDropList, TheTextPartActsAsAButtonUnlessMouseDropIsOn) {
  TDropList list;
  list.addItems({"one", "two"});
  list.resize(150, 24);
  list.show();
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  // At x = 10 of 150 the click falls on the text, well away from the arrow at the right end.
  QTest::mouseClick(&list, Qt::LeftButton, {}, {10, 12});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(list.view()->isVisible());
  list.MouseDrop = true;
  QTest::mouseClick(&list, Qt::LeftButton, {}, {10, 12});
  // The same click now opens the list and no longer calls OnClick, so the count stays at 1.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(list.view()->isVisible());
  list.hidePopup();
}

TEST(TIconPanel, PaintsItsFaceThenCallsItsPaintEvent) {
  TIconPanel panel;
  panel.resize(52, 22);
  panel.Color = QColor(0, 0, 255);
  panel.BevelOuter = Bevel::Lowered;
  int painted = 0;
  // The square covers x 40 to 43 and y 5 to 8. Finding green at (41, 6) shows that the callback
  // draws over the face; (10, 10) lies outside it and keeps the face colour.
  panel.OnPaint = [&](TIconPanel& sender, QPainter& canvas) {
    EXPECT_EQ(&sender, &panel);
    ++painted;
    canvas.fillRect(40, 5, 4, 4, Qt::green);
  };
  const QImage image = panel.grab().toImage();
  EXPECT_GE(painted, 1);
  EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(41, 6), QColor(Qt::green));
  // The lowered bevel: shadow on top.
  EXPECT_EQ(image.pixelColor(5, 0).rgb(), panel.palette().color(QPalette::Dark).rgb());
}

TEST(TPanel2, TheThreeDBorderIsASunkenFrameAndABlackOne) {
  TPanel2 swatch;
  swatch.resize(30, 30);
  swatch.Color = Qt::yellow;
  swatch.BevelOuter = Bevel::None;
  QImage plain = swatch.grab().toImage();
  EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::yellow));
  swatch.SetBorder3D(true);
  QImage framed = swatch.grab().toImage();
  // The frame takes two columns at the left edge, dark at x = 0 and black at x = 1. Colours are
  // compared through rgb() because QColor's own equality also looks at the colour model and the
  // wider stored components.
  EXPECT_EQ(framed.pixelColor(0, 5).rgb(), swatch.palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(framed.pixelColor(1, 5), QColor(Qt::black));
  EXPECT_EQ(framed.pixelColor(15, 15), QColor(Qt::yellow));
}

}  // namespace
}  // namespace tessel
