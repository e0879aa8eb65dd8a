/*
 * Builds three small zones through calls on TMap and lists them with the names of the files they
 * are kept in. Each builder clears the map it is given, fills in room 0 and grows the other rooms
 * from there. The order of the Grow calls is part of the result: links in the file name slots, so
 * moving a call changes the bytes and the stored files no longer match. Castle and town refer to
 * each other by zone and room number only, so each can be built alone.
 */
#include "tests/mapper/map_fixtures.h"

#include "tests/mapper/map_builders.h"

namespace tessel::test {

void BuildCastle(TMap& map) {
  map.ClearMap();
  TRoom* gate = map.RoomAt(0);
  gate->Name = "Castle Gate";
  gate->Desc = "A heavy gate of oak.\r\nGuards watch the road.";
  gate->ShortName = "gate";
  gate->Notes = "The guards let you in by day.";
  // Teleport entry 0 leads to room slot 1 of zone 2, which is the Inn in the town.
  gate->SetTeleportName(0, "recall");
  gate->SetTeleportZone(0, 2);
  gate->SetTeleportRoom(0, 1);

  TRoom* yard = Grow(map, gate, kDirNorth);
  yard->Name = "Court Yard";
  yard->ShortName = "yard";
  yard->MobCount = 2;
  yard->ObjCount = 1;
  TRoom* well = Grow(map, yard, kDirEast);
  well->Name = "Well";
  well->SetRoomType(TRoom::kWater);
  TRoom* tower = Grow(map, yard, kDirUp);
  tower->Name = "Tower";
  tower->SetRoomType(TRoom::kFly);
  TRoom* pit = Grow(map, yard, kDirWest);
  pit->Name = "Pit";
  pit->SetRoomType(TRoom::kTrap);
  pit->SetCrossed(true);
  pit->EnterCom = "say careful";
  TRoom* hall = Grow(map, yard, kDirNorthEast);
  hall->Name = "Hall";
  hall->Cost = 5;
  // A value other than zero, so that a file that loses ExitReserve differs from this one.
  hall->ExitReserve[3] = 7;
  TRoom* chapel = Grow(map, yard, kDirNorthWest);
  chapel->Name = "Chapel";
  TRoom* store = Grow(map, gate, kDirSouthEast);
  store->Name = "Store";
  TRoom* stable = Grow(map, gate, kDirSouthWest);
  stable->Name = "Stable";
  TRoom* cellar = Grow(map, gate, kDirDown);
  cellar->Name = "Cellar";
  cellar->Reload = false;
  // A chute from the tower down into the cellar, one way only.
  tower->SetExit(kDirDown, cellar);
  // Known exits not walked yet.
  hall->SetExit(kDirNorth, map.UnexploredRoom());
  chapel->SetExit(kDirWest, map.UnexploredRoom());
  // A room that was mapped and removed again leaves its slot.
  TRoom* ruin = Grow(map, store, kDirEast);
  map.DeleteElement(ruin, map.UnexploredRoom(), false);
  // The road south leads into the town.
  TRoom* road = Grow(map, gate, kDirSouth);
  road->Name = "Road";
  // Zone 2, room 0 is the Market Square of the town. The room is converted after Grow has joined
  // it to the gate.
  map.ConvertRoomToPortal(road, 2, 0);
  // A stray line cell, drawn and erased again.
  TMapIcon* stray = map.PlaceElement(250, 250, 0, 0x01);
  map.DeleteElement(stray, nullptr, false);
  map.SetLocation(gate->X, gate->Y, gate->Z, gate);
}

void BuildTown(TMap& map) {
  map.ClearMap();
  TRoom* square = map.RoomAt(0);
  square->Name = "Market Square";
  square->Desc = "Stalls everywhere.";
  square->ShortName = "market";
  TRoom* inn = Grow(map, square, kDirWest);
  inn->Name = "Inn";
  inn->ShortName = "inn";
  TRoom* temple = Grow(map, square, kDirEast);
  temple->Name = "Temple";
  temple->ShortName = "temple";
  TRoom* road = Grow(map, square, kDirNorth);
  road->Name = "North Road";
  map.ConvertRoomToPortal(road, 1, 0);
  // A new zone has Scale 5, white rooms, BriefMode off and ConfirmRoom on. All four differ here,
  // so a setting that is not saved or not read back shows up.
  map.Display.Scale = 8;
  map.Display.RoomColor = 0x00E0E0E0;
  map.BriefMode = true;
  map.ConfirmRoom = false;
}

void BuildRoad(TMap& map) {
  map.ClearMap();
  TRoom* gate = map.RoomAt(0);
  gate->Name = "Gate House";
  gate->ShortName = "gate";
  gate->Reload = false;
  TRoom* road = Grow(map, gate, kDirEast);
  road->Name = "Road";
  road->Reload = false;
  TRoom* bridge = Grow(map, road, kDirEast);
  bridge->Name = "Bridge";
  bridge->Reload = false;
  TRoom* tower = Grow(map, bridge, kDirNorth);
  tower->Name = "Tower";
  tower->ShortName = "tower";
  tower->Reload = false;
  map.SetLocation(gate->X, gate->Y, gate->Z, gate);
}

const std::vector<MapFixture>& MapFixtures() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<MapFixture> fixtures = {
      {"castle.MAP", BuildCastle}, {"town.MAP", BuildTown}, {"road.MAP", BuildRoad}};
  return fixtures;
}

std::string MapFixturePath(const std::string& file) {
  return std::string(TESSEL_TEST_DATA) + "/mapper/" + file;
}

}  // namespace tessel::test
