// Hand edits of the map window without the window: moving a room onto
// another (merging), the fit-to-window scale, the end of a hand-made link.

#include "mapper/map_edit.h"

#include <gtest/gtest.h>

#include "tests/mapper/map_builders.h"

namespace {

using tessel::TMap;
using tessel::TRoom;
namespace t = tessel::test;

// A row of three rooms west to east; the middle one is selected and moved
// east onto the third, which has a north exit of its own and a name.
struct Row {
  TMap map;
  TRoom* west = nullptr;
  TRoom* mid = nullptr;
  TRoom* east = nullptr;
  TRoom* north = nullptr;
  Row() {
    mid = map.RoomAt(0);
    mid->Name = "Middle";
    west = t::Grow(map, mid, tessel::kDirWest);
    east = t::Grow(map, mid, tessel::kDirEast);
    east->Name = "East end";
    east->Desc = "A wall.";
    east->Cost = 7;
    east->SetRoomType(TRoom::kWater);
    north = t::Grow(map, east, tessel::kDirNorth);
    map.SetSelection(mid->X, mid->Y, mid->Z, mid);
  }
};

TEST(MapEdit, MovingOntoARoomAsksWhetherToMerge) {
  struct Case {
    int answer;
    bool moved;
    std::size_t rooms;
  };
  for (const Case c : {Case{1, true, 3}, Case{0, true, 4}, Case{-1, false, 4}}) {
    Row r;
    std::string asked;
    const int midX = r.mid->X;
    const bool moved = tessel::MoveSelection(r.map, tessel::kDirEast, [&](const std::string& q) {
      asked = q;
      return c.answer;
    });
    EXPECT_EQ(asked, "Merge with existing room ? ");
    EXPECT_EQ(moved, c.moved) << c.answer;
    std::size_t live = 0;
    for (const auto& room : r.map.Rooms()) live += room != nullptr;
    EXPECT_EQ(live, c.rooms) << c.answer;
    EXPECT_EQ(t::CheckInvariants(r.map), "") << c.answer;
    if (c.answer == -1) {
      EXPECT_EQ(r.mid->X, midX);
    } else {
      EXPECT_EQ(r.mid->X, midX + 2) << c.answer;
      EXPECT_EQ(r.map.SelX, midX + 2) << c.answer;
    }
    if (c.answer == 1) {
      // The kept room has the other's exits, fields, and the room north of
      // it leads back to it.
      EXPECT_EQ(r.mid->Name, "East end");
      EXPECT_EQ(r.mid->Desc, "A wall.");
      EXPECT_EQ(r.mid->Cost, 7);
      EXPECT_EQ(r.mid->GetRoomType(), TRoom::kWater);
      EXPECT_EQ(r.mid->Exits[tessel::kDirNorth], r.north);
      EXPECT_EQ(r.north->Exits[tessel::kDirSouth], r.mid);
      EXPECT_EQ(r.mid->Exits[tessel::kDirWest], r.west);
    }
  }
}

TEST(MapEdit, MovingIntoAnEmptyCellAsksNothing) {
  Row r;
  bool asked = false;
  r.map.SetSelection(r.north->X, r.north->Y, 0, r.north);
  EXPECT_TRUE(tessel::MoveSelection(r.map, tessel::kDirNorth, [&](const std::string&) {
    asked = true;
    return -1;
  }));
  EXPECT_FALSE(asked);
  EXPECT_EQ(r.north->Y, 252);
  EXPECT_EQ(r.east->Exits[tessel::kDirNorth], r.north);
  EXPECT_EQ(t::CheckInvariants(r.map), "");
}

TEST(MapEdit, FitScaleAroundTheSelection) {
  TMap map;
  map.MinX = 240;
  map.MaxX = 270;
  map.MinY = 250;
  map.MaxY = 260;
  map.SelX = 256;
  map.SelY = 256;
  // across: max(14, 16) + 2 = 18; down: max(4, 6) + 2 = 8.
  EXPECT_EQ(tessel::FitScale(map, 360, 400), 360 / 18 / 4);
  EXPECT_EQ(tessel::FitScale(map, 1000, 80), 80 / 8 / 4);
  EXPECT_EQ(tessel::FitScale(map, 10, 10), 0);
}

TEST(MapEdit, ALinkEndsAtARoomAPortalOrNothingButNotALine) {
  TMap map;
  TRoom* a = map.RoomAt(0);
  TRoom* b = t::Grow(map, a, tessel::kDirEast);  // a line cell between them
  TRoom* target = a;
  EXPECT_TRUE(tessel::LinkTargetAt(map, b->X, b->Y, 0, target));
  EXPECT_EQ(target, b);
  EXPECT_TRUE(tessel::LinkTargetAt(map, 300, 300, 0, target));
  EXPECT_EQ(target, nullptr);
  target = a;
  EXPECT_FALSE(tessel::LinkTargetAt(map, a->X + 1, a->Y, 0, target));
  EXPECT_EQ(target, a);
}

}  // namespace
