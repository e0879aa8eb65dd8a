/*
 * These tests follow the welcome screen from its key rules up to a real start. The model is tried
 * alone with lists of keys, then the list of recent characters is built from a database, then the
 * dialog receives real key events. The last test starts the frame, answers the modal dialog from a
 * timer and waits for a loopback server to see the connection. Throughout, a choice consists of a
 * result code and a database index, where -1 means no character.
 */
#include "dialogs/model/welcome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "core/char_db.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/welcome_dialog.h"
#include "frame/own_panels.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

// The number is the character's position in the database, not its row. The first row has index 1,
// so a test that expects 1 would fail if the row number were returned instead.
std::vector<RecentItem> TwoCharacters() {
  return {{" Ann on Alpha", 1}, {" Ben on Beta", 0}, {"<empty>", -1}};
}

// Keys after the dialog opened, and what they lead to.
TEST(WelcomeKeys, KeyTable) {
  using M = WelcomeModel;
  struct Case {
    const char* what;
    bool characters;
    std::vector<M::Key> keys;
    int result;
    int index;
  };
  // Down goes round resume, wizard, help and database, and Up goes the other way. Without
  // characters the resume panel is left out, so the focus starts on the wizard and Up goes from
  // there straight to the database.
  const Case cases[] = {
      {"Enter resumes the most recent character online", true, {M::kEnter}, M::kOnline, 1},
      {"without characters Enter starts the wizard", false, {M::kEnter}, M::kRunWizard, -1},
      {"Right then Enter resumes offline", true, {M::kRight, M::kEnter}, M::kOffline, 1},
      {"Left flips back", true, {M::kRight, M::kLeft, M::kEnter}, M::kOnline, 1},
      {"Down from resume wraps to the wizard", true, {M::kDown, M::kEnter}, M::kRunWizard, -1},
      {"Up from resume is the database", true, {M::kUp, M::kEnter}, M::kEditChars, -1},
      {"without the resume panel Up from the wizard is the database",
       false,
       {M::kUp, M::kEnter},
       M::kEditChars,
       -1},
      {"Down, Down from the wizard", false, {M::kDown, M::kDown, M::kEnter}, M::kEditChars, -1},
      {"four Downs come round",
       true,
       {M::kDown, M::kDown, M::kDown, M::kDown, M::kEnter},
       M::kOnline,
       1},
  };
  for (const Case& c : cases) {
    M m(c.characters ? TwoCharacters() : std::vector<RecentItem>{}, true);
    m.Show();
    // KeyDown has to return true for all the keys in the table. A key the panels have no use for
    // returns false, as the next test checks.
    for (M::Key k : c.keys) EXPECT_TRUE(m.KeyDown(k)) << c.what;
    EXPECT_TRUE(m.Done) << c.what;
    EXPECT_EQ(m.ResultCode, c.result) << c.what;
    EXPECT_EQ(m.ChosenIndex, c.index) << c.what;
  }
}

TEST(WelcomeKeys, HelpStaysOpenAndEmptyChoosesNoCharacter) {
  WelcomeModel m(TwoCharacters(), true);
  m.Show();
  m.KeyDown(WelcomeModel::kDown);  // wizard
  m.KeyDown(WelcomeModel::kDown);  // help
  EXPECT_EQ(m.Focus, WelcomeModel::kHelp);
  // Enter on help records the topic and leaves Done false, so the player can still choose
  // something else.
  m.KeyDown(WelcomeModel::kEnter);
  EXPECT_FALSE(m.Done);
  EXPECT_EQ(m.HelpTopics, (std::vector<std::string>{"getting_started"}));
  EXPECT_FALSE(m.KeyDown(WelcomeModel::kOtherKey));

  // Row 2 is "<empty>". It ends the dialog with the same online result as a character does, so
  // only the index of -1 tells the two apart.
  m.ChooseRecent(2);
  EXPECT_TRUE(m.Done);
  EXPECT_EQ(m.ResultCode, WelcomeModel::kOnline);
  EXPECT_EQ(m.ChosenIndex, -1);

  // Over the resume panel's list, only left of its drop-down button.
  EXPECT_TRUE(WelcomeModel::FocusesResume(100, 200, 24));
  // The list is 200 wide and its button 24, so the button begins at 176. That position already
  // belongs to the button, and only smaller ones focus the panel.
  EXPECT_FALSE(WelcomeModel::FocusesResume(176, 200, 24));
  EXPECT_FALSE(WelcomeModel::FocusesResume(190, 200, 24));
}

TEST(WelcomeRecent, MostRecentOnceThenFromTheLast) {
  CharDatabase db;
  for (const char* name : {"Ann", "Ben", "Cy"}) {
    auto e = std::make_unique<pCharRec>();
    e->CharName = name;
    e->Title = std::string(name) + "MUD";
    e->Host = "127.0.0.1";
    db.CharList.Add(std::move(e));
  }
  db.LastCharIndex = 1;
  db.SelectStartupChar();
  const std::vector<RecentItem> items = RecentCharItems(db);
  std::vector<std::pair<std::string, int>> got;
  for (const RecentItem& i : items) got.emplace_back(i.text, i.index);
  // Ben, at LastCharIndex 1, comes first. The rest follow from the end of the database, Cy at 2
  // and then Ann at 0, with Ben skipped so that he is listed once.
  EXPECT_EQ(
      got,
      (std::vector<std::pair<std::string, int>>{
          {" Ben on BenMUD", 1}, {" Cy on CyMUD", 2}, {" Ann on AnnMUD", 0}, {"<empty>", -1}}));
  // Clearing the host of the most recent character empties the whole list, including the "<empty>"
  // row, although the other two still have hosts.
  db.CharList.Get(1)->Host.clear();
  EXPECT_TRUE(RecentCharItems(db).empty());
}

// The widget hands the arrow keys and Enter to the panels' rules.
TEST(WelcomeDialogWidget, KeysReachThePanels) {
  WelcomeDialog d(TwoCharacters(), true, "1.2|2025");
  d.show();
  // Keyboard focus is only meaningful once the window is showing, so the test waits for that
  // before asking which panel has it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 10000));
  QApplication::processEvents();
  TBtnPanel* resume = d.PanelWidget(WelcomeModel::kResume);
  ASSERT_EQ(d.focusWidget(), resume);
  QTest::keyClick(resume, Qt::Key_Up);
  EXPECT_EQ(d.focusWidget(), d.PanelWidget(WelcomeModel::kDatabase));
  // Down returns from the database to resume, Right flips resume to offline, and Return accepts.
  // The focus widget is asked for anew each time because a key may have moved it.
  QTest::keyClick(d.focusWidget(), Qt::Key_Down);
  QTest::keyClick(d.focusWidget(), Qt::Key_Right);
  QTest::keyClick(d.focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), WelcomeModel::kOffline);
  EXPECT_EQ(d.Model().ChosenIndex, 1);

  WelcomeDialog none({}, true, "1.2|2025");
  none.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&none, 10000));
  EXPECT_FALSE(none.PanelWidget(WelcomeModel::kResume)->isVisible());
  // The key click below needs a widget, so the test stops here if no panel took the focus.
  ASSERT_NE(none.focusWidget(), nullptr);
  QTest::keyClick(none.focusWidget(), Qt::Key_Return);
  EXPECT_EQ(none.result(), WelcomeModel::kRunWizard);
}

// The panel with the focus wears a dark ring inside its bevel, so the
// player sees where Enter goes; it moves with the arrow keys.
TEST(WelcomeDialogWidget, TheFocusedPanelIsRinged) {
  WelcomeDialog d(TwoCharacters(), true, "1.2|2025");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 10000));
  QApplication::processEvents();
  // Samples one pixel, three in from the left edge at half height, where the ring is drawn.
  // Lightness runs from 0 to 255, and below 100 counts as the dark ring. A change to the bevel or
  // ring width can move the ring off this pixel.
  const auto ringed = [](TBtnPanel* panel) {
    const QImage image = panel->grab().toImage();
    return image.pixelColor(3, image.height() / 2).lightness() < 100;
  };
  TBtnPanel* resume = d.PanelWidget(WelcomeModel::kResume);
  TBtnPanel* database = d.PanelWidget(WelcomeModel::kDatabase);
  ASSERT_EQ(d.focusWidget(), resume);
  EXPECT_TRUE(ringed(resume));
  EXPECT_FALSE(ringed(database));
  // Both panels are checked after the move, since a panel that is not repainted when it loses the
  // focus would keep its ring.
  QTest::keyClick(resume, Qt::Key_Up);
  ASSERT_EQ(d.focusWidget(), database);
  EXPECT_TRUE(ringed(database));
  EXPECT_FALSE(ringed(resume));
}

// At start-up without parameters the welcome screen lists the characters of
// the user's database; Enter connects the most recent one to its game.
TEST(WelcomeAtStartup, EnterConnectsTheMostRecentCharacter) {
  test::LoopbackServer server;
  pList<pCharRec> entries;
  const char* names[] = {"Older", "Newest"};
  for (int i = 0; i < 2; ++i) {
    auto e = std::make_unique<pCharRec>();
    e->Name = names[i];
    e->CharName = names[i];
    e->Title = "Loop";
    e->Host = "127.0.0.1";
    // The record holds the port as a signed 16-bit number. A port above 32767 becomes negative but
    // keeps its bits: 40000 is stored as -25536.
    e->Port = static_cast<std::int16_t>(server.Port());
    // The entries are a day apart and the later one is stored last, so the most recent character
    // is not simply the first in the file.
    e->LastTime = DateTimeFromDate(2025, 1, 1 + i);
    entries.Add(std::move(e));
  }
  const std::string bytes =
      WriteCharDatabaseBytes(entries, CharDbStampValues{}, [] { return std::uint8_t{7}; });
  test::FrameRig rig({{kCharDbFileName, bytes}});
  // The dialogs have to be registered before RunStartup, which is where the welcome screen is
  // opened.
  RegisterWizardDialogs(rig.frame->Dialogs());
  rig.frame->show();

  std::vector<std::string> listed;
  bool answered = false;
  QTimer poll;
  // RunStartup does not return while the modal dialog is open, so the answer has to come from a
  // timer that fires inside the dialog's own event loop.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<WelcomeDialog*>(QApplication::activeModalWidget());
    // The timer may fire before the dialog exists or has the focus, and it then simply tries
    // again. Once answered it does nothing more, so a later dialog is not sent a second Enter.
    if (!d || answered || !d->focusWidget()) return;
    answered = true;
    for (int i = 0; i < d->RecentList()->count(); ++i)
      listed.push_back(d->RecentList()->itemText(i).toStdString());
    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
  });
  poll.start(20);
  rig.frame->RunStartup({});
  poll.stop();
  // Without this check, a start that never showed the welcome screen would fail only on the empty
  // list below.
  EXPECT_TRUE(answered);
  EXPECT_EQ(listed, (std::vector<std::string>{" Newest on Loop", " Older on Loop", "<empty>"}));
  // The connection is made asynchronously, so the test waits for the server to see a client. The
  // session's own connected state can follow later and gets a wait of its own below.
  ASSERT_TRUE(test::WaitUntil([&] { return !server.clients.empty(); }, test::kWaitMs));
  ASSERT_NE(rig.frame->CurMUD(), nullptr);
  EXPECT_EQ(rig.frame->CurMUD()->Character().Name, "Newest");
  EXPECT_TRUE(test::WaitUntil([&] { return rig.frame->CurMUD()->IsConnected(); }, test::kWaitMs));
}

}  // namespace
}  // namespace tessel
