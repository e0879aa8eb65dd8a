/*
 * Checks how a frame works through the command queue, paints its work area and sizes its input
 * panel. Lines from different sessions share one queue, and each RunQueued message takes one line
 * from its front. The background comes from the INI file and a picture in the user folder, so both
 * must be in place before the frame is made. Each test builds its own FrameRig, and the pictures
 * are read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QMdiArea>
#include <QScreen>

#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "session/language/command_queue.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using test::FrameRig;

TEST(ParentForm, QueuedLinesRunOnePerMessageInTheOrderQueued) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  SessionWindow* a = f.NewWindow("a", "", "", "", nullptr, true, false);
  SessionWindow* b = f.NewWindow("b", "", "", "", nullptr, true, false);
  a->Session().QueueCommand("#var n a1");
  b->Session().QueueCommand("#var n b2");
  // The brackets are worked out when the line runs, not when it is queued: by then @n is "a1",
  // which is no number, so adding 10 joins the two into "a110".
  a->Session().QueueCommand("#var n [@n+10]");
  const auto n = [](SessionWindow* w) { return w->Session().Prefs().AliasValue("@n"); };
  f.Send(FrameMsg::RunQueued);
  EXPECT_EQ(n(a), "a1");
  // One message ran one line, so the second session has not been touched yet.
  EXPECT_EQ(n(b), "");
  f.Send(FrameMsg::RunQueued);
  EXPECT_EQ(n(b), "b2");
  // Still the old value: the third line waits for its own message, even though it belongs to a
  // session that has already run one.
  EXPECT_EQ(n(a), "a1");
  f.Send(FrameMsg::RunQueued);
  EXPECT_EQ(n(a), "a110");
  // More messages than lines run nothing twice.
  f.Send(FrameMsg::RunQueued);
  f.Send(FrameMsg::RunQueued);
  EXPECT_EQ(n(a), "a110");
  EXPECT_TRUE(CommandQueue().Empty());
}

TEST(ParentForm, TheBackgroundIsTheIniColourOrATiledPicture) {
  // A red colour value in the INI's blue-green-red order.
  {
    // 255 fills the lowest byte, which is red in this order, so the colour is (255, 0, 0).
    FrameRig rig({{std::string("TESSEL.INI"), std::string("[Settings]\r\nBackColor=255\r\n")}});
    rig.frame->MdiArea().resize(250, 120);
    const QImage image = rig.frame->MdiArea().viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(200, 100), QColor(255, 0, 0));
  }
  {
    // A 100 x 100 picture whose top-left pixel is blue, the rest green.
    FrameRig rig({}, /*open=*/false);
    QImage tile(100, 100, QImage::Format_RGB32);
    tile.fill(QColor(0, 255, 0));
    // The single blue pixel marks where each tile starts. In an area of 250 x 120 the tiles must
    // start at 0, 100 and 200 across and at 0 and 100 down.
    tile.setPixelColor(0, 0, QColor(0, 0, 255));
    std::filesystem::create_directories(rig.dir.path() / "home");
    const std::string file = (rig.dir.path() / "home" / "marble.bmp").string();
    ASSERT_TRUE(tile.save(QString::fromStdString(file)));
    rig.dir.write("home/TESSEL.INI", "[Settings]\r\nBackground=marble.bmp\r\nUseBitmap=1\r\n");
    // The frame is made only now, when the INI file and the picture are both on disk.
    rig.Open();
    rig.frame->MdiArea().resize(250, 120);
    const QImage image = rig.frame->MdiArea().viewport()->grab().toImage();
    // Stops here if the area is too narrow, since the point at x = 200 could then lie outside the
    // image.
    ASSERT_GE(image.width(), 250);
    for (QPoint p : {QPoint(0, 0), QPoint(100, 0), QPoint(200, 0), QPoint(0, 100)})
      EXPECT_EQ(image.pixelColor(p), QColor(0, 0, 255)) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(0, 255, 0));
  }
}

TEST(ParentForm, TheInputPanelFitsTheInputFont) {
  FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  // Points become pixels through the resolution: 10 * 96 / 72 is about 13.3, hence 13. Another
  // resolution gives other sizes, so the test is skipped there.
  if (f.logicalDpiY() != 96) GTEST_SKIP() << "the panel sizes are given for 96 dots per inch";
  // The default 10 points at 96 dots per inch are 13 pixels.
  EXPECT_EQ(QFontInfo(f.UserIn().font()).pixelSize(), 13);
  EXPECT_EQ(f.InputPanelHeight(), 22);
}

}  // namespace
}  // namespace tessel
