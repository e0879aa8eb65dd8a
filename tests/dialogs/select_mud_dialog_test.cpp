// The MUD picker's window: what each list shows, the dialog's height with
// and without the description, and which web addresses open.

#include "dialogs/ui/select_mud_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <map>

#include "tests/doubles/fake_services.h"
#include "tests/doubles/map_ini.h"
#include "tests/support/tempdir.h"
#include "tests/support/wait_until.h"

namespace tessel {
namespace {

using test::MapIni;

// Wires a picker, created but not yet shown, to a temporary folder, an ini held as a map and a
// frame that records its calls. The dialog is declared last so that it is destroyed first, while
// the folder, ini and frame it refers to still exist. Its callbacks capture this, so a rig has to
// stay where it was built.
struct PickerRig {
  test::TempDir dir;
  MapIni ini;
  FakeFrame frame;
  int updatesAsked = 0;
  std::unique_ptr<TSelectMUD> dialog;

  PickerRig() {
    // The two entries differ in what the tests look at: only the first has a numeric address in
    // brackets and an http address, and their code bases fall under different filter families.
    dir.write("mudlist.doc",
              "Last Updated: today\n"
              "Mud         : Dragon Realm\nCode Base   : CircleMUD\n"
              "Site        : dragon.example.org 4000 [192.0.2.10]\n"
              "WWW         : http://dragon.example.org/\nA\nB\nDragons.\n----------\n"
              "Mud         : Evil Place\nCode Base   : Dgd\nSite        : evil.example.org 23\n"
              "WWW         : javascript:alert(1)\nA\nB\nEvil.\n");
    // The small list has one entry, so a count of 1 or 2 tells which file was loaded. No file is
    // written for the text list, and the first test depends on that.
    dir.write("mudlist2.db", "today\n1\tOnly\tonly.example.org\t23\t\n");
    dialog = std::make_unique<TSelectMUD>(
        ini,
        [this](const std::string& name) {
          auto path = dir.path() / name;
          return std::filesystem::exists(path) ? path.string() : std::string();
        },
        &frame);
    // Answers for the user: counts the question and declines the update.
    dialog->AskUpdate = [this] {
      ++updatesAsked;
      return false;
    };
  }
  // "OpenURL " is eight characters long, so substr(8) leaves the bare address; other recorded
  // calls are skipped.
  std::vector<std::string> OpenedUrls() const {
    std::vector<std::string> out;
    for (const std::string& c : frame.calls)
      if (c.starts_with("OpenURL ")) out.push_back(c.substr(8));
    return out;
  }
};

TEST(SelectMUDDialog, EachListShowsItsPartsAndTheMemoChangesTheHeight) {
  PickerRig rig;
  // Has to be in place before show(), which is when the picker opens with the list named here.
  rig.ini.values["Settings/MudList"] = "1";
  rig.dialog->show();
  ASSERT_TRUE(test::WaitUntil([&] { return rig.dialog->isVisible(); }, 20000));
  TSelectMUD& d = *rig.dialog;
  EXPECT_EQ(d.MUDListBox()->count(), 1);
  EXPECT_TRUE(d.Description()->isHidden());
  EXPECT_TRUE(d.FilterPanel()->isHidden());
  EXPECT_TRUE(d.AddrPanel()->isHidden());
  EXPECT_EQ(d.StatBar()->text(), " List updated: today");
  const int smallHeight = d.height();

  d.ChooseList(MUDListKind::Big);
  EXPECT_FALSE(d.Description()->isHidden());
  EXPECT_FALSE(d.FilterPanel()->isHidden());
  EXPECT_FALSE(d.URLText()->isHidden());
  EXPECT_GE(d.height(), smallHeight + d.Description()->height());
  EXPECT_EQ(d.MUDCount()->text(), QStringLiteral("2 MUDs listed"));
  EXPECT_EQ(d.HostText(), "dragon.example.org");
  EXPECT_EQ(d.AddrText(), "192.0.2.10");
  EXPECT_EQ(rig.ini.values["Settings/MudList"], "2");

  // The text list is missing: the user is asked to update, and Cancel
  // leaves the list empty.
  d.ChooseList(MUDListKind::Text);
  EXPECT_EQ(rig.updatesAsked, 1);
  EXPECT_EQ(d.MUDListBox()->count(), 0);
  EXPECT_EQ(d.NameText(), "");
  EXPECT_TRUE(d.Description()->isHidden());
  EXPECT_FALSE(d.AddrPanel()->isHidden());
  EXPECT_TRUE(d.URLText()->isHidden());
  // The same bound as for the big list, now from the other side: the space taken for the
  // description must be given back once it is hidden.
  EXPECT_LT(d.height(), smallHeight + d.Description()->height());
}

TEST(SelectMUDDialog, OnlySafeWebAddressesOpenAndTheFilterKeepsToTheIni) {
  PickerRig rig;
  rig.ini.values["Settings/MudList"] = "2";
  rig.dialog->show();
  ASSERT_TRUE(test::WaitUntil([&] { return rig.dialog->isVisible(); }, 20000));
  TSelectMUD& d = *rig.dialog;
  ASSERT_EQ(d.MUDListBox()->count(), 2);
  d.MUDListBox()->setCurrentRow(0);
  EXPECT_EQ(d.NameText(), "Dragon Realm");
  EXPECT_EQ(d.URLText()->textFormat(), Qt::RichText);
  EXPECT_TRUE(d.URLTextClick());

  d.MUDListBox()->setCurrentRow(1);
  EXPECT_EQ(d.NameText(), "Evil Place");
  // An address that is not offered as a link is shown as plain text. Its click returns false, and
  // the list of opened addresses below confirms that it never reached the frame.
  EXPECT_EQ(d.URLText()->textFormat(), Qt::PlainText);
  EXPECT_EQ(d.URLText()->text(), QStringLiteral("javascript:alert(1)"));
  EXPECT_FALSE(d.URLTextClick());
  EXPECT_EQ(rig.OpenedUrls(), (std::vector<std::string>{"http://dragon.example.org/"}));

  // A family chosen from the drop-down list applies at once.
  const int other = d.FilterBox()->findText(QStringLiteral("-Other-"));
  ASSERT_GE(other, 0);
  d.FilterBox()->setCurrentIndex(other);
  // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits it by
  // hand.
  emit d.FilterBox()->activated(other);
  EXPECT_EQ(d.MUDListBox()->count(), 1);
  EXPECT_EQ(d.NameText(), "Evil Place");
  EXPECT_EQ(rig.ini.values["Settings/Filter"], "-Other-");
}

TEST(SelectMUDDialog, UpdateDialogOpensItsAddresses) {
  FakeFrame frame;
  TUpdateDlg update(&frame);
  for (const std::string& address : TUpdateDlg::DownloadAddresses()) update.Label5Click(address);
  std::vector<std::string> opened;
  for (const std::string& c : frame.calls) opened.push_back(c);
  // Guards the indexing below, and shows that three clicks led to three frame calls and nothing
  // else.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "OpenURL " + TUpdateDlg::DownloadAddresses()[0]);
  EXPECT_TRUE(TUpdateDlg::DownloadAddresses()[1].ends_with("/tessel/mudlist2.db"));
  EXPECT_TRUE(TUpdateDlg::DownloadAddresses()[2].ends_with("/tessel/mudlist.doc"));
}

}  // namespace
}  // namespace tessel
