/*
 * Checks the map model by building small maps, editing them and reading the result back. A fresh
 * TMap already holds one room at (256, 256, 0), both selected and located, and other rooms are
 * added around it. Linked rooms normally stand two cells apart with a line cell between them, so
 * an edit has to keep rooms, lines, exits and selection in step. An empty string from
 * CheckInvariants means it found nothing out of step.
 */
#include <gtest/gtest.h>

#include "mapper/map.h"
#include "mapper/map_dump.h"
#include "tests/mapper/map_builders.h"

namespace {

using tessel::AxisBits;
using tessel::ElementKind;
using tessel::TDir;
using tessel::TExit;
using tessel::TMap;
using tessel::TMapIcon;
using tessel::TRoom;
using tessel::test::AddRoom;
using tessel::test::CheckInvariants;
using tessel::test::Connect;
using tessel::test::Grow;
using namespace std::string_literals;

// Directions 0 to 7 go round the compass, so the opposite is four further on, modulo 8:
// north-west, 7, gives south-east, 3. Up and down lie outside that ring and simply swap.
TEST(MapDirections, ReverseAndLineBits) {
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(tessel::ReverseDir(d), (d + 4) % 8);
    EXPECT_EQ(tessel::LineBitBack(d), 1 << ((d + 4) % 8));
  }
  EXPECT_EQ(tessel::ReverseDir(tessel::kDirUp), tessel::kDirDown);
  EXPECT_EQ(tessel::ReverseDir(tessel::kDirDown), tessel::kDirUp);
  EXPECT_EQ(tessel::ReverseDir(tessel::kDirNone), tessel::kDirNone);
  EXPECT_EQ(AxisBits(tessel::kDirNorth), 0x11);
  EXPECT_EQ(AxisBits(tessel::kDirSouthWest), 0x22);
  EXPECT_EQ(AxisBits(tessel::kDirEast), 0x44);
  EXPECT_EQ(AxisBits(tessel::kDirNorthWest), 0x88);
  EXPECT_EQ(tessel::kMapDirSteps[tessel::kDirNorth].dy, -1);  // y grows southwards
}

TEST(TeleportEntries, CodesReadBackAndOutOfRangeIsRefused) {
  struct Case {
    int zone, room;
    std::string codes;
  };
  // Each number is stored as two bytes, the hundreds plus one and the remainder plus one, so
  // neither is zero: 99 becomes 1, 100 and 100 becomes 2, 1. The ceiling is 25499, stored as 255,
  // 100; 25500 would need 256 in the first byte.
  const Case cases[] = {
      {25, 7, "\x01\x1a\x01\x08"s},
      {0, 0, "\x01\x01\x01\x01"s},
      {99, 100, "\x01\x64\x02\x01"s},
      {25499, 25499, "\xff\x64\xff\x64"s},
  };
  for (const Case& c : cases) {
    TRoom room;
    ASSERT_TRUE(room.SetTeleportName(0, "recall"));
    ASSERT_TRUE(room.SetTeleportZone(0, c.zone));
    ASSERT_TRUE(room.SetTeleportRoom(0, c.room));
    EXPECT_EQ(room.Teleports[0], c.codes + "recall") << c.zone << "/" << c.room;
    EXPECT_EQ(room.GetTeleportZone(0), c.zone);
    EXPECT_EQ(room.GetTeleportRoom(0), c.room);
  }
  TRoom room;
  room.SetTeleportName(0, "recall");
  room.SetTeleportZone(0, 3);
  for (int bad : {-1, -5, 25500}) {
    EXPECT_FALSE(room.SetTeleportZone(0, bad));
    EXPECT_FALSE(room.SetTeleportRoom(0, bad));
  }
  EXPECT_EQ(room.GetTeleportZone(0), 3);
  EXPECT_EQ(room.GetTeleportRoom(0), 0);
}

TEST(TeleportEntries, ShortEntriesNamesAndLookup) {
  TRoom room;
  // Four code bytes come before the name, so this entry is too short to hold both numbers and
  // reads as 0, 0 instead of numbers made from its letters.
  room.Teleports = {"ab"};
  EXPECT_EQ(room.GetTeleportZone(0), 0);
  EXPECT_EQ(room.GetTeleportRoom(0), 0);
  ASSERT_TRUE(room.SetTeleportZone(0, 3));
  EXPECT_EQ(room.Teleports[0], "\x01\x04\x01\x01"s);  // the old text is gone
  // Naming keeps the codes; a missing pair is 1, 1.
  room.Teleports = {"\x02\x03"s};
  room.SetTeleportName(0, "home");
  EXPECT_EQ(room.Teleports[0], "\x02\x03\x01\x01home"s);
  // One entry exists, so index 1 is the next free place and is appended. Index 5, tried below with
  // two entries, would leave a gap.
  room.SetTeleportName(1, "recall");
  EXPECT_EQ(room.TeleportCount(), 2);
  EXPECT_EQ(room.FindTeleport("RECALL"), 1);
  EXPECT_EQ(room.FindTeleport("rec"), -1);
  EXPECT_FALSE(room.SetTeleportName(5, "far"));
}

TEST(RoomText, DescriptionLinesAndFlags) {
  struct Case {
    std::string before, line, after;
  };
  // A line break goes in front of the new line whenever there is text already, even if that text
  // ends in a break, so the last case gets a blank line.
  for (const Case& c : {Case{"", "b", "b"}, Case{"a", "b", "a\r\nb"}, Case{"a", "", "a\r\n"},
                        Case{"a\r\n", "b", "a\r\n\r\nb"}}) {
    TRoom room;
    room.Desc = c.before;
    room.AddDescLine(c.line);
    EXPECT_EQ(room.Desc, c.after);
  }
  TRoom room;
  // The crossed mark and the room type share Flags, so changing the type from water to trap may
  // replace only the type's own bits.
  room.SetCrossed(true);
  room.SetRoomType(TRoom::kWater);
  EXPECT_EQ(room.Flags, 0x11);
  room.SetRoomType(TRoom::kTrap);
  EXPECT_TRUE(room.IsCrossed());
  EXPECT_EQ(room.GetRoomType(), TRoom::kTrap);
  for (auto [in, out] : {std::pair{0, 1}, {1, 1}, {255, 255}, {256, 255}, {999, 255}}) {
    room.SetCost(in);
    EXPECT_EQ(room.Cost, out);
  }
}

TEST(MapModel, ClearedMapAndElementNumbers) {
  TMap map;
  ASSERT_EQ(map.Rooms().size(), 1u);
  TRoom* first = map.RoomAt(0);
  EXPECT_EQ(first->X, 256);
  EXPECT_EQ(first->Y, 256);
  EXPECT_EQ(first->Z, 0);
  EXPECT_EQ(map.SelElement, first);
  EXPECT_EQ(map.LocElement, first);
  EXPECT_TRUE(map.Ready);
  EXPECT_FALSE(map.Modified);
  EXPECT_EQ(map.RoomCounter, 1);
  EXPECT_EQ(first->Cost, 1);
  EXPECT_TRUE(first->Reload);
  EXPECT_EQ(map.UnexploredRoom()->Name, "?");

  TRoom* r = AddRoom(map, 258, 256);
  TExit* portal = map.ConvertRoomToPortal(r, 2, 0);
  ASSERT_NE(portal, nullptr);
  // One int numbers both kinds: rooms keep their index, and portal slot 0 becomes -1. Null gives 0
  // as well, so the number alone cannot tell it from the first room.
  EXPECT_EQ(TMap::ElementIndex(portal), -1);
  EXPECT_EQ(TMap::ElementIndex(first), 0);
  EXPECT_EQ(TMap::ElementIndex(nullptr), 0);
  map.SelectElement(-1);
  EXPECT_EQ(map.SelElement, portal);
  map.SelectElement(0);
  EXPECT_EQ(map.SelElement, first);
  map.SelectElement(1);  // the converted room's slot is empty now
  EXPECT_EQ(map.SelElement, first);
}

// Passing -1 to PlaceDir has it work out the bits from the neighbouring cells, one for each
// direction that connects. Rooms north and south give 0x01 | 0x10.
TEST(MapModel, ComputedLineBits) {
  struct Case {
    const char* what;
    void (*build)(TMap&);
    int expected;
  };
  const Case cases[] = {
      {"rooms north and south",
       [](TMap& m) {
         AddRoom(m, 256, 255);
         AddRoom(m, 256, 257);
       },
       0x11},
      {"a room to the west", [](TMap& m) { AddRoom(m, 255, 256); }, 0x40},
      {"nothing around", [](TMap&) {}, 0x01},
      {"a north-west/south-east line to the north-east does not count, a diagonal one does",
       [](TMap& m) {
         // This cell lies north-east of the new one and would connect along the 0x22 diagonal,
         // with which 0x88 shares no bit. The 0x02 cell to the south-west does share one, so the
         // new line gets the bit towards it, 0x20.
         m.PlaceElement(257, 255, 0, 0x88);
         m.PlaceElement(255, 257, 0, 0x02);
       },
       0x20},
      {"an east-west line to the north does not count",
       [](TMap& m) { m.PlaceElement(256, 255, 0, 0x44); }, 0x01},
  };
  for (const Case& c : cases) {
    TMap map;
    map.DeleteElement(map.RoomAt(0), nullptr, false);
    c.build(map);
    TMapIcon* e = map.PlaceDir(256, 256, 0, -1);
    ASSERT_TRUE(e && e->IsDir()) << c.what;
    EXPECT_EQ(static_cast<TDir*>(e)->Lines, c.expected) << c.what;
    EXPECT_EQ(map.LastLines, c.expected) << c.what;
  }

  // A line cell with only its south half, south of the new cell, is widened
  // to a full north-south line; the bits used last are reused when nothing
  // counts.
  TMap map;
  map.DeleteElement(map.RoomAt(0), nullptr, false);
  // Either bit on the joining axis is enough to connect, even one pointing away, as 0x10 does
  // here. The new cell gets only the bit towards this neighbour.
  TMapIcon* south = map.PlaceElement(300, 301, 0, 0x10);
  auto* placed = static_cast<TDir*>(map.PlaceDir(300, 300, 0, -1));
  EXPECT_EQ(placed->Lines, 0x10);
  EXPECT_EQ(static_cast<TDir*>(south)->Lines, 0x11);
  auto* lone = static_cast<TDir*>(map.PlaceDir(400, 400, 0, -1));
  EXPECT_EQ(lone->Lines, 0x10);
  EXPECT_EQ(CheckInvariants(map), "");
}

TEST(MapModel, NewRoomsTakeOnlyTheSelectedRoomsType) {
  TMap map;
  TRoom* water = map.RoomAt(0);
  // The start room is the selected one, so the next room takes after it. Copying its Flags whole
  // would bring the crossed mark along with the type.
  water->SetRoomType(TRoom::kWater);
  water->SetCrossed(true);
  TRoom* next = AddRoom(map, 258, 256);
  EXPECT_EQ(next->GetRoomType(), TRoom::kWater);
  EXPECT_FALSE(next->IsCrossed());
}

TEST(MapModel, PlacingARoomOnALineClearsTheExitsItDrew) {
  TMap map;
  TRoom* north = map.RoomAt(0);
  TRoom* south = AddRoom(map, 256, 258);
  Connect(map, north, tessel::kDirSouth, south);
  ASSERT_TRUE(map.FindRoomAt(256, 257, 0)->IsDir());
  // 256 lies above the eight line bits and asks for a room instead of a line. The exits at both
  // ends must go with the line, or the outer rooms would stay linked straight through the new one.
  TMapIcon* middle = map.PlaceElement(256, 257, 0, 256);
  ASSERT_TRUE(middle && middle->IsRoomLike());
  EXPECT_EQ(north->GetExit(tessel::kDirSouth), nullptr);
  EXPECT_EQ(south->GetExit(tessel::kDirNorth), nullptr);
  EXPECT_EQ(map.DirAt(0), nullptr);
  EXPECT_EQ(CheckInvariants(map), "");
}

TEST(MapModel, DeletingARoomLeavesUnexploredExitsAndRemovesItsLines) {
  TMap map;
  TRoom* centre = map.RoomAt(0);
  TRoom* east = Grow(map, centre, tessel::kDirEast);
  TRoom* north = Grow(map, centre, tessel::kDirNorth);
  TRoom* up = Grow(map, centre, tessel::kDirUp);
  ASSERT_EQ(map.Dirs().size(), 2u);
  map.SetLocation(centre->X, centre->Y, centre->Z, centre);
  // The second argument is what the neighbours' exits point to afterwards. It must reach the room
  // above too, although no line cell leads there.
  map.DeleteElement(centre, map.UnexploredRoom(), false);
  EXPECT_EQ(east->GetExit(tessel::kDirWest), map.UnexploredRoom());
  EXPECT_EQ(north->GetExit(tessel::kDirSouth), map.UnexploredRoom());
  EXPECT_EQ(up->GetExit(tessel::kDirDown), map.UnexploredRoom());
  EXPECT_EQ(map.DirAt(0), nullptr);
  EXPECT_EQ(map.DirAt(1), nullptr);
  EXPECT_EQ(map.RoomAt(0), nullptr);
  EXPECT_EQ(map.LocElement, nullptr);
  EXPECT_EQ(map.SelElement, nullptr);
  EXPECT_EQ(map.LocX, 256);  // the cell stays
  // The deleted room's slot stays in the list as null, so the other rooms keep their indexes.
  EXPECT_EQ(map.Rooms().size(), 4u);
  EXPECT_EQ(CheckInvariants(map), "");

  // A line cell deleted with clearEnds clears the exits it drew.
  TMap lines;
  TRoom* w = lines.RoomAt(0);
  TRoom* e = Grow(lines, w, tessel::kDirEast);
  lines.DeleteElement(lines.DirAt(0), nullptr, true);
  EXPECT_EQ(w->GetExit(tessel::kDirEast), nullptr);
  EXPECT_EQ(e->GetExit(tessel::kDirWest), nullptr);
}

TEST(MapModel, ShiftEastCarriesTheLinkedBlock) {
  TMap map;
  TRoom* a = map.RoomAt(0);
  TRoom* b = Grow(map, a, tessel::kDirEast);  // line 0x44 at 257
  TRoom* c = Grow(map, a, tessel::kDirNorth);
  // A step of 1 moves by two cells, the spacing of linked rooms, so a goes from 256 to 258. That
  // is b's cell, so b moves on to 260. The last argument is the axis of the shift, 0x44 for
  // east-west.
  map.ShiftMap(256, 256, 0, 1, 0, 0, 0x44);
  EXPECT_EQ(a->X, 258);
  EXPECT_EQ(b->X, 260);
  EXPECT_EQ(map.DirAt(0)->X, 259);
  // The room north is attached by its line and comes along.
  EXPECT_EQ(c->X, 258);
  EXPECT_EQ(c->Y, 254);
  EXPECT_EQ(map.SelX, 258);
  EXPECT_EQ(map.LocX, 258);
  EXPECT_EQ(CheckInvariants(map), "") << tessel::DumpZone(map);
}

TEST(MapModel, ShiftAlongALineStretchesIt) {
  TMap map;
  TRoom* a = map.RoomAt(0);
  TRoom* north = Grow(map, a, tessel::kDirNorth);  // line 0x11 at (256,255)
  // The line north runs along the shift, so it gives way instead of pulling its room along. The
  // gap grows from one cell to three, 255 to 257.
  map.ShiftMap(256, 256, 0, 0, 1, 0, 0x11);
  EXPECT_EQ(a->Y, 258);
  EXPECT_EQ(north->Y, 254);  // stays
  for (int y : {255, 256, 257}) {
    TMapIcon* line = map.FindRoomAt(256, y, 0);
    ASSERT_TRUE(line && line->IsDir()) << y;
    EXPECT_EQ(static_cast<TDir*>(line)->Lines, 0x11) << y;
  }
  EXPECT_EQ(CheckInvariants(map), "") << tessel::DumpZone(map);

  // A line along the shift at the destination is taken out.
  TMap m2;
  TRoom* w = m2.RoomAt(0);
  m2.PlaceElement(257, 256, 0, 0x44);
  m2.PlaceElement(258, 256, 0, 0x44);
  m2.ShiftMap(256, 256, 0, 1, 0, 0, 0x44);
  EXPECT_EQ(w->X, 258);
  EXPECT_EQ(m2.FindRoomAt(257, 256, 0), nullptr);
  EXPECT_EQ(CheckInvariants(m2), "");
}

TEST(MapModel, ShiftUpPushesTheRoomAboveFirst) {
  TMap map;
  TRoom* a = map.RoomAt(0);
  TRoom* above = AddRoom(map, 256, 256, 1);
  // Levels have no line cells between them, so a step in z is one level and the axis is 0. The
  // upper room is pushed although the two are not linked.
  map.ShiftMap(256, 256, 0, 0, 0, 1, 0);
  EXPECT_EQ(a->Z, 1);
  EXPECT_EQ(above->Z, 2);
  EXPECT_EQ(CheckInvariants(map), "");
}

TEST(MapModel, RenumberLevelKeepsTheSelection) {
  TMap map;
  TRoom* a = AddRoom(map, 256, 256, 3);
  TRoom* b = Grow(map, a, tessel::kDirEast);
  map.SetSelection(b->X, b->Y, b->Z, b);
  // The offset applies to the whole map, not just the selected level: a and b go from 3 to 0,
  // while the start room goes from 0 to -3.
  map.RenumberLevel(0, 0, -3);
  EXPECT_EQ(map.SelZ, 0);
  EXPECT_EQ(map.SelElement, b);
  EXPECT_EQ(map.FindRoomAt(258, 256, 0), b);
  EXPECT_EQ(map.FindRoomAt(256, 256, -3), map.RoomAt(0));
  EXPECT_TRUE(map.Modified);
  EXPECT_EQ(CheckInvariants(map), "");
}

TEST(MapModel, ConversionsKeepEveryFieldAndFollowTheLocation) {
  TMap map;
  TRoom* hub = map.RoomAt(0);
  TRoom* rooms[5];
  TRoom* at = hub;
  for (TRoom*& r : rooms) r = at = Grow(map, at, tessel::kDirEast);
  TRoom* five = rooms[4];
  ASSERT_EQ(five->Index, 5);
  five->ShortName = "gate";
  five->EnterCom = "open gate";
  five->Cost = 7;
  five->MobCount = 3;
  five->SetTeleportName(0, "recall");
  five->ExitReserve[2] = 42;
  // Each conversion below puts a new element in another table, so the location has to be
  // redirected to it, as does the neighbour's exit.
  map.SetLocation(five->X, five->Y, five->Z, five);

  TExit* portal = map.ConvertRoomToPortal(five, 2, 9);
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(map.RoomAt(5), nullptr);
  EXPECT_EQ(map.LocElement, portal);
  EXPECT_EQ(map.SelElement, portal);
  EXPECT_EQ(rooms[3]->GetExit(tessel::kDirEast), portal);
  EXPECT_EQ(portal->ZoneNum, 2);
  EXPECT_EQ(portal->ZoneRoom, 9);

  TRoom* back = map.ConvertPortalToRoom(portal);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Index, 6);
  EXPECT_EQ(map.PortalAt(0), nullptr);
  EXPECT_EQ(map.LocElement, back);
  EXPECT_EQ(rooms[3]->GetExit(tessel::kDirEast), back);
  EXPECT_EQ(back->GetExit(tessel::kDirWest), rooms[3]);
  EXPECT_EQ(back->ShortName, "gate");
  EXPECT_EQ(back->EnterCom, "open gate");
  EXPECT_EQ(back->Cost, 7);
  EXPECT_EQ(back->MobCount, 3);
  EXPECT_EQ(back->GetTeleportName(0), "recall");
  EXPECT_EQ(back->ExitReserve[2], 42);
  EXPECT_EQ(CheckInvariants(map), "");
}

TEST(MapModel, AFullZoneRefusesNewRooms) {
  TMap map;
  for (int i = 1; i < TMap::kMaxRoomSlots; ++i)
    ASSERT_NE(AddRoom(map, 1000 + 2 * (i % 200), 1000 + 2 * (i / 200)), nullptr);
  EXPECT_EQ(map.Rooms().size(), static_cast<std::size_t>(TMap::kMaxRoomSlots));
  EXPECT_EQ(map.PlaceElement(0, 0, 0, 256), nullptr);
  // A line cell in the way is not taken out for a room that cannot be made.
  map.PlaceElement(1, 1, 0, 0x11);
  // PlaceElement hands back the line still standing in the cell, so a result other than null does
  // not prove that a room was made; check its kind.
  TMapIcon* e = map.PlaceElement(1, 1, 0, 256);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->IsDir());
}

TEST(MapModel, LinkNewRoomStepsFromTheLocation) {
  TMap map;
  TRoom* start = map.RoomAt(0);
  TRoom* east = map.LinkNewRoom(tessel::kDirEast, false);
  ASSERT_NE(east, nullptr);
  EXPECT_EQ(east->X, 258);
  EXPECT_EQ(start->GetExit(tessel::kDirEast), east);
  EXPECT_EQ(east->GetExit(tessel::kDirWest), start);
  EXPECT_EQ(static_cast<TDir*>(map.FindRoomAt(257, 256, 0))->Lines, 0x44);
  EXPECT_EQ(map.LocElement, east);
  // Back west into the start room's cell: linked to it, or the start room
  // pushed one step further west for a new room.
  map.SetLocation(east->X, east->Y, east->Z, east);
  east->SetExit(tessel::kDirWest, nullptr);
  // With true the room already in the cell is accepted and linked. With false, below, it is pushed
  // on by two cells, from 256 to 254, and a new room takes its place.
  EXPECT_EQ(map.LinkNewRoom(tessel::kDirWest, true), start);
  map.SetLocation(east->X, east->Y, east->Z, east);
  TRoom* made = map.LinkNewRoom(tessel::kDirWest, false);
  ASSERT_NE(made, start);
  EXPECT_EQ(made->X, 256);
  EXPECT_EQ(start->X, 254);
  TRoom* up = map.LinkNewRoom(tessel::kDirUp, false);
  EXPECT_EQ(up->Z, 1);
  EXPECT_EQ(made->GetExit(tessel::kDirUp), up);
  EXPECT_EQ(CheckInvariants(map), "") << tessel::DumpZone(map);
}

}  // namespace
