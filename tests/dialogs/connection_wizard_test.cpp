// The connection wizard inside the program: File > Connection Wizard with a
// picker that answers by itself, and the MUD Connector as the picker the
// program registers.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/char_db.h"
#include "dialogs/ui/char_database_dialog.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/select_mud_dialog.h"
#include "dialogs/ui/welcome_dialog.h"
#include "session/mud_form.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

// Takes the test's picker away afterwards, so that no later test meets a
// picker that opens a real window.
struct PickerReset {
  ~PickerReset() {
    SetMudPickerFactory({});
    TSelectMUD::SetWizardShow({});
  }
};

// The entries of the user's "MUDCHAR.DAT" as another program run reads them.
std::vector<pCharRec> EntriesOnDisk(const test::FrameRig& rig) {
  CharDatabase db;
  db.LoadCharDatabase((rig.dir.path() / "home" / kCharDbFileName).string());
  std::vector<pCharRec> entries;
  for (int i = 0; i < db.CharList.Count(); ++i)
    if (const pCharRec* e = db.CharList.Get(i)) entries.push_back(*e);
  return entries;
}

// Picked: the game becomes a new character, stored owner-only, and a session
// connects to it. Cancelled: nothing is stored and no window opens.
TEST(ConnectionWizardInFrame, PickedGameBecomesAConnectedCharacterCancelAddsNothing) {
  test::LoopbackServer server;
  test::FrameRig rig;
  rig.frame->show();
  std::vector<std::string> captions;
  int answer = 2;
  PickerReset reset;
  SetMudPickerFactory([&](TParentForm&) {
    return [&](const std::string& caption, MudPick& pick) {
      captions.push_back(caption);
      if (answer != 1) return answer;
      pick.Name = "Dark & Stormy 2";
      pick.Host = "127.0.0.1";
      pick.Port = std::to_string(server.Port());
      pick.Addr = "127.0.0.1";
      pick.MudType = "Diku";
      pick.UseAddr = true;
      return 1;
    };
  });

  ConnectionWizard1Click(*rig.frame);
  EXPECT_EQ(captions, (std::vector<std::string>{"&Connect"}));
  EXPECT_EQ(rig.frame->CurWindow(), nullptr);
  EXPECT_EQ(CharDatabase::Process().CharList.Count(), 0);
  EXPECT_TRUE(EntriesOnDisk(rig).empty());

  answer = 1;
  ConnectionWizard1Click(*rig.frame);
  const std::vector<pCharRec> stored = EntriesOnDisk(rig);
  ASSERT_EQ(stored.size(), 1u);
  const pCharRec& e = stored[0];
  EXPECT_EQ(e.Name, "DarkStormy2");
  EXPECT_EQ(e.Title, "Dark & Stormy 2");
  EXPECT_EQ(e.Host, "127.0.0.1");
  EXPECT_EQ(e.Addr, "127.0.0.1");
  EXPECT_EQ(static_cast<std::uint16_t>(e.Port), server.Port());
  EXPECT_EQ(e.MudType, "Diku");
  EXPECT_TRUE(e.UseAddr);
  struct stat st {};
  ASSERT_EQ(stat((rig.dir.path() / "home" / kCharDbFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ASSERT_NE(rig.frame->CurMUD(), nullptr);
  EXPECT_EQ(rig.frame->CurMUD()->Character().Name, "DarkStormy2");
  EXPECT_TRUE(test::WaitUntil([&] { return !server.clients.empty(); }, test::kWaitMs));
}

// The program's picker is the MUD Connector over the frame's INI file and
// the lists in the character database's folder: its default button carries
// the wizard's caption, and what it shows on OK makes the new entry.
TEST(ConnectionWizardInFrame, RegisteredPickerIsTheMudConnector) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"mudlist.doc",
       "Last Updated: today\n"
       "Mud         : Dragon Realm\nCode Base   : CircleMUD\n"
       "Site        : dragon.example.org 4000 [192.0.2.10]\n"
       "WWW         : http://dragon.example.org/\nA\nB\nDragons.\n"}};
  test::FrameRig rig(files);
  rig.frame->Ini().WriteString("Settings", "MudList", "2");
  PickerReset reset;
  RegisterWizardDialogs(rig.frame->Dialogs());

  std::vector<QString> captions;
  int updatesAsked = 0;
  int answer = 1;
  TSelectMUD::SetWizardShow([&](TSelectMUD& d) {
    d.AskUpdate = [&] {
      ++updatesAsked;
      return false;
    };
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->isDefault()) captions.push_back(b->text());
    d.show();
    if (!test::WaitUntil([&] { return d.MUDListBox()->count() == 1; }, test::kWaitMs)) return 2;
    d.MUDListBox()->setCurrentRow(0);
    for (QCheckBox* c : d.findChildren<QCheckBox*>())
      if (c->text() == QStringLiteral("Use")) c->setChecked(true);
    return answer;
  });

  CharDatabase db;
  db.LoadCharDatabase((rig.dir.path() / kCharDbFileName).string());
  ASSERT_TRUE(RunConnectionWizard(db, false, MakeMudPicker(*rig.frame)));
  EXPECT_EQ(captions, (std::vector<QString>{QStringLiteral("OK")}));
  EXPECT_EQ(updatesAsked, 0);
  ASSERT_NE(db.CurChar, nullptr);
  EXPECT_EQ(db.CurChar->Name, "DragonRealm");
  EXPECT_EQ(db.CurChar->Title, "Dragon Realm");
  EXPECT_EQ(db.CurChar->Host, "dragon.example.org");
  EXPECT_EQ(db.CurChar->Port, 4000);
  EXPECT_EQ(db.CurChar->Addr, "192.0.2.10");
  EXPECT_EQ(db.CurChar->MudType, "CircleMUD");
  EXPECT_TRUE(db.CurChar->UseAddr);

  answer = 2;
  EXPECT_FALSE(RunConnectionWizard(db, true, MakeMudPicker(*rig.frame)));
  EXPECT_EQ(captions.back(), QStringLiteral("&Connect"));
  EXPECT_EQ(db.CharList.Count(), 1);
}

}  // namespace
}  // namespace tessel
