/*
 * Checks folder choosing at two levels: a model that holds the selected path and makes new folders
 * inside it, and a Qt dialog over that model. The dialog passes the tree's current row to the
 * model, shows the choice in a label and sets the model's Result when it closes. Temporary folders
 * on disk serve wherever the file system matters.
 */
#include "dialogs/model/folder_chooser.h"

#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QLabel>
#include <QTreeView>
#include <filesystem>

#include "dialogs/ui/folder_chooser_dialog.h"
#include "tests/support/tempdir.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

TEST(FolderChooser, StartFolderLosesOneFinalSeparator) {
  // Exactly one final separator goes, of either kind, so "/tmp/a//" keeps one. A lone "/" stays,
  // since without it no path would be left.
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/a/", "/tmp/a"},
      {"C:\\MUDS\\", "C:\\MUDS"},
      {"/tmp/a", "/tmp/a"},
      {"/tmp/a//", "/tmp/a/"},
      {"/", "/"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) {
    FolderChooserModel m;
    m.SetStartDirectory(in);
    EXPECT_EQ(m.GetSelectedDirectory(), out) << in;
  }
}

TEST(FolderChooser, NewFolderIsMadeInsideTheChosenOneAndFailuresAreQuiet) {
  test::TempDir tmp;
  FolderChooserModel m;
  m.SetStartDirectory(tmp.path().string() + "/");
  EXPECT_EQ(m.NewFolder(std::string("maps")), (tmp.path() / "maps").string());
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "maps"));
  EXPECT_EQ(m.NewFolder(std::string("maps")), "");  // there already
  EXPECT_EQ(m.NewFolder(std::nullopt), "");
  EXPECT_EQ(m.NewFolder(std::string()), "");
  // A new folder needs an existing parent: the missing one is not created along the way, and the
  // failure shows just as an empty result.
  m.Select((tmp.path() / "nothere").string());
  EXPECT_EQ(m.NewFolder(std::string("x")), "");
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "nothere"));
}

TEST(FolderChooserWindow, NewFolderShowsInTheTreeAndCancelGivesNothing) {
  test::TempDir tmp;
  const QString root = QString::fromStdString(tmp.path().string());
  std::filesystem::create_directory(tmp.path() / "old");
  FolderChooserModel m;
  m.SetStartDirectory(tmp.path().string());
  std::vector<std::string> asked;
  FolderChooserDialog d(m, [&asked](const std::string& caption, const std::string& label) {
    asked.push_back(caption + "|" + label);
    return std::optional<std::string>("new one");
  });
  d.show();
  EXPECT_EQ(d.Label()->text(), root);

  d.NewFolderClick();
  EXPECT_EQ(asked, std::vector<std::string>{"New Folder|Enter name for new folder:"});
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() / "new one"));
  // QFileSystemModel reads folders in the background, so a new entry may take a moment to get an
  // index.
  EXPECT_TRUE(
      test::WaitUntil([&] { return d.Folders()->index(root + "/new one").isValid(); }, 30000));
  EXPECT_EQ(m.GetSelectedDirectory(), tmp.path().string());

  // A click in the tree moves the choice and the label.
  ASSERT_TRUE(test::WaitUntil([&] { return d.Folders()->index(root + "/old").isValid(); }, 30000));
  d.Tree()->setCurrentIndex(d.Folders()->index(root + "/old"));
  EXPECT_EQ(d.Label()->text(), root + "/old");
  d.accept();
  EXPECT_EQ(m.Result, (tmp.path() / "old").string());

  // Rejecting clears the Result that accept() had just set.
  d.reject();
  EXPECT_EQ(m.Result, "");
}

TEST(FolderChooserWindow, AStartFolderThatIsGoneStartsOnItsNearestParent) {
  test::TempDir tmp;
  FolderChooserModel m;
  // Two levels are missing here. The dialog's constructor climbs past both and changes the model's
  // selection, not just the label.
  m.SetStartDirectory((tmp.path() / "gone" / "deeper").string());
  FolderChooserDialog d(m, nullptr);
  EXPECT_EQ(m.GetSelectedDirectory(), tmp.path().string());
  EXPECT_EQ(d.Label()->text(), QString::fromStdString(tmp.path().string()));
}

}  // namespace
}  // namespace tessel
