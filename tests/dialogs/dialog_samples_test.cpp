#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <set>

#include "dialogs/ui/dialog_groups.h"

namespace tessel {
namespace {

// Every dialog drawn by "tessel-tool dialogshot" builds with its sample content
// and has a name no frame dialog already uses.
TEST(DialogsSamples, EveryDialogDrawsUnderItsOwnName) {
  std::set<std::string> names;
  for (const DialogSample& s : FrameDialogSamples()) names.insert(s.name);
  for (const DialogSample& s : DialogsDialogSamples()) {
    EXPECT_TRUE(names.insert(s.name).second) << "two dialogs named " << s.name;
    std::unique_ptr<QWidget> w = s.make();
    ASSERT_TRUE(w) << s.name;
    w->adjustSize();
    const QImage image = w->grab().toImage();
    EXPECT_GT(image.width(), 50) << s.name;
    EXPECT_GT(image.height(), 20) << s.name;
  }
}

}  // namespace
}  // namespace tessel
