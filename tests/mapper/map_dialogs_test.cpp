// The map preferences and zone dialogs as the user works them, offscreen:
// what each zone-dialog button closes with, and the order lists of the
// preferences taking dropped steps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "core/pref_data.h"
#include "mapper/view/map_prefs_dialog.h"
#include "mapper/view/zone_dialog.h"

namespace {

using tessel::ZoneDialogResult;

struct ScriptedUi : tessel::MapUi {
  std::vector<std::string> answers;
  std::optional<std::string> Prompt(const std::string&, const std::string&,
                                    const std::string&) override {
    if (answers.empty()) return std::nullopt;
    std::string a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  std::optional<std::string> OpenFile(const std::string&, const std::filesystem::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string&, const std::filesystem::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  void Message(const std::string&) override {}
};

// Zones "untitled" (1), "Castle" (2), "Alpha" (3), "Castle" (4); zone 1 shown.
struct Zones {
  tessel::TMap map;
  ScriptedUi ui;
  tessel::ZoneController zones{map, ui, std::filesystem::path()};
  Zones() {
    zones.Master().AddZone("Castle", "");
    zones.Master().AddZone("Alpha", "");
    zones.Master().AddZone("Castle", "");
  }
};

TEST(ZoneDialog, HelpAsksForTheZonesTopic) {
  Zones z;
  tessel::TLinkZone dialog(z.zones, false);
  std::vector<std::string> topics;
  dialog.ShowHelp = [&](const std::string& topic) { topics.push_back(topic); };
  QPushButton* help = dialog.Button("Help");
  ASSERT_NE(help, nullptr);
  help->click();
  EXPECT_EQ(topics, (std::vector<std::string>{"zones"}));
}

TEST(ZoneDialog, EachButtonClosesWithItsResult) {
  struct Case {
    const char* button;
    ZoneDialogResult result;
  };
  const Case cases[] = {{"OK", ZoneDialogResult::Ok},
                        {"Cancel", ZoneDialogResult::Cancel},
                        {"Link to MAP file", ZoneDialogResult::LinkMapFile},
                        {"New Zone", ZoneDialogResult::NewZone},
                        {"Link to Template", ZoneDialogResult::LinkTemplate}};
  for (const Case& c : cases) {
    Zones z;
    tessel::TLinkZone dialog(z.zones, false);
    EXPECT_EQ(dialog.windowTitle(), "Link portal to zone");
    QPushButton* b = dialog.Button(c.button);
    ASSERT_NE(b, nullptr) << c.button;
    dialog.show();
    b->click();
    EXPECT_EQ(dialog.result(), static_cast<int>(c.result)) << c.button;
    EXPECT_FALSE(dialog.isVisible()) << c.button;
  }
  // A double click on a zone is OK.
  Zones z;
  tessel::TLinkZone dialog(z.zones, false);
  dialog.show();
  QListWidget& list = dialog.List();
  emit list.itemDoubleClicked(list.item(1));
  EXPECT_EQ(dialog.result(), static_cast<int>(ZoneDialogResult::Ok));
}

TEST(ZoneDialog, ListsZonesByNameAndKeepsTheirNumbers) {
  Zones z;
  tessel::TLinkZone dialog(z.zones, true);
  EXPECT_EQ(dialog.windowTitle(), "Zone List");
  EXPECT_EQ(dialog.Button("Link to MAP file"), nullptr);
  EXPECT_EQ(dialog.Button("Link to Template"), nullptr);
  QListWidget& list = dialog.List();
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.item(0)->text(), "Alpha");
  EXPECT_EQ(list.item(3)->text(), "untitled");
  // The current zone is chosen as the dialog opens; both Castles can be.
  EXPECT_EQ(dialog.Chosen(), 1);
  list.setCurrentRow(1);
  const int first = dialog.Chosen();
  list.setCurrentRow(2);
  const int second = dialog.Chosen();
  EXPECT_EQ(std::set<int>({first, second}), std::set<int>({2, 4}));

  // Rename and delete work on the zone of the row.
  z.ui.answers = {"Keep"};
  dialog.Button("Rename Zone")->click();
  EXPECT_EQ(z.zones.ZoneName(second), "Keep");
  EXPECT_EQ(dialog.Chosen(), second);
  list.setCurrentRow(0);  // Alpha
  dialog.Button("Delete Zone")->click();
  EXPECT_EQ(z.zones.Master().Zone(3), nullptr);
  EXPECT_EQ(list.count(), 3);
  EXPECT_TRUE(list.findItems("Alpha", Qt::MatchExactly).isEmpty());
  EXPECT_TRUE(z.zones.MasterModified);
}

struct Prefs {
  tessel::TMap map;
  tessel::MasterMap master;
  tessel::PrefData settings{nullptr, nullptr};
  bool echoRooms = true;
  Prefs() {
    settings.MapParseOrder[0] = {1, 2, 3};
    settings.MapRoomPatterns[0] = "(*)";
    map.Parse.RoomPatterns[0] = "(*)";
  }
};

void DropStep(QListWidget& list, int kind, QPoint at) {
  QMimeData data;
  data.setData(tessel::TMapPref::StepMimeType(), QByteArray::number(kind));
  // As a drag arrives: it enters, moves to the point and is dropped.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &drop);
}

TEST(MapPrefsDialog, StepsDroppedOntoAnOrderList) {
  Prefs p;
  tessel::TMapPref dialog(p.map, p.master, p.echoRooms, p.settings);
  dialog.show();
  dialog.Pages().setCurrentIndex(3);
  auto* list = dialog.findChild<QListWidget*>("ParseOrder");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "Room name");
  // Below the last line: appended. On the first line: inserted before it.
  DropStep(*list, 4, QPoint(5, list->viewport()->height() - 2));
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(3)->text(), "< blank line >");
  DropStep(*list, 5, QPoint(5, 1));
  EXPECT_EQ(list->item(0)->text(), "< skip line >");
  // A full order takes no more.
  for (int i = 0; i < 10; ++i) DropStep(*list, 4, QPoint(5, 1));
  EXPECT_EQ(list->count(), 10);

  // The texts follow the patterns as they are typed.
  auto* room = dialog.findChild<QLineEdit*>("RoomP");
  ASSERT_NE(room, nullptr);
  room->setText("You are in (*).");
  EXPECT_FALSE(list->findItems("You are in Room name.", Qt::MatchExactly).isEmpty());

  dialog.accept();
  // Five blank lines went in on top of skip, name, description, exits, blank.
  const std::array<std::int16_t, 10> order = {4, 4, 4, 4, 4, 5, 1, 2, 3, 4};
  EXPECT_EQ(p.settings.MapParseOrder[0], order);
  EXPECT_EQ(p.settings.MapRoomPatterns[0], "You are in (*).");
  EXPECT_EQ(p.map.Parse.RoomPatterns[0], "You are in (*).");
}

}  // namespace
