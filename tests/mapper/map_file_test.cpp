/*
 * Checks the zone file format in both directions: what a TMap writes, which older files it accepts
 * and which data it refuses. Fixtures are spelled out as hex text and turned into bytes by Hex.
 * One of them, kClearedZone, is the file of a new zone and serves several tests as the base in
 * which single bytes are replaced, so a change of the layout also moves the offsets they use.
 * Loaded zones are judged by their DumpZone text, by CheckInvariants and by writing them again and
 * comparing bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "mapper/map.h"
#include "mapper/map_dump.h"
#include "tests/mapper/map_builders.h"
#include "tests/mapper/map_fixtures.h"
#include "tests/support/tempdir.h"

namespace {

using tessel::MapFileError;
using tessel::TDir;
using tessel::TExit;
using tessel::TMap;
using tessel::TRoom;
using tessel::test::ReadFileBytes;
using tessel::test::TempDir;

// Bytes from a text of hex pairs; blanks and everything from "#" to the end
// of a line are left out, so a fixture can carry a comment per field.
std::string Hex(const std::string& text) {
  // Digits are gathered until there are two, so blanks may stand anywhere and a single digit left
  // over at the end is dropped. "23 4E" gives the bytes 0x23 and 0x4E.
  std::string bytes, digits;
  bool comment = false;
  for (char c : text) {
    // A piece whose last line carries a comment must end in a newline. Without it, whatever is
    // appended, such as Zeros(20), would be skipped as part of the comment.
    if (c == '\n') comment = false;
    if (comment) continue;
    if (c == '#') {
      comment = true;
      continue;
    }
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    if (digits.size() == 2) {
      bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
      digits.clear();
    }
  }
  return bytes;
}

// Gives text for Hex, not bytes. Zeros(20) covers the ten two-byte exit words of one element,
// Zeros(8) its eight neighbour links when there are none.
std::string Zeros(int pairs) {
  std::string s;
  for (int i = 0; i < pairs; ++i) s += "00 ";
  return s;
}

// The zone a new map holds, written field by field.
const std::string kClearedZone =
    Hex("78                # version 120\n"
        "05 00 01 00 01 00 # Scale 5, LineWidth 1, RoomWidth 1\n"
        "FF FF FF 00       # RoomColor white\n"
        "00 00 00 00       # BorderColor black\n"
        "00 00 00 00       # LineColor black\n"
        "FF 00 00 00       # CurColor red\n"
        "00 FF FF 00       # WaterColor aqua\n"
        "C0 C0 C0 00       # FlyColor silver\n"
        "FF 00 00 00       # TrapColor red\n"
        "00 00 00 00       # ZoneColor black\n"
        "FF FF FF 00       # background white\n"
        "00                # BriefMode off\n"
        "01                # ConfirmRoom on\n"
        "FF 00 00 00       # MobColor red\n"
        "00 80 00 00       # ObjColor green\n"
        "00 00             # no line cells\n"
        "01 00             # one room slot\n"
        "01 00             #  present\n"
        "00 01 00 01 00 00 #  at (256, 256, 0)\n"
        "00 00             #  Distance\n"
        "00 00 00 00 00 00 #  no Name, Desc, Notes\n"
        "01 00 00          #  Cost 1, Flags 0\n"
        "01                #  Reload\n"
        "00 00             #  no ShortName\n"
        "00 00             #  no MOBs or objects\n"
        "00 00             #  no EnterCom\n" +
        Zeros(20) +
        "                  #  ExitReserve\n"
        "00 00             #  no teleports\n"
        "00 00             # no portal slots\n" +
        Zeros(20) + "                  # room 0's exits: none\n" + Zeros(8) +
        "       # room 0's neighbours: none\n");

// Both sides are whole files, so a changed default, an added field or a different field order
// fails here.
TEST(ZoneFile, ANewZoneIsWrittenFieldByField) {
  TMap map;
  EXPECT_EQ(map.MapFileBytes(), kClearedZone);
}

// An exit is one word that also tells which list it points into: 0 is no exit, room slot n is n +
// 1, portal slot n is 20000 + n and 65000 is the unexplored room. The test looks at the raw words
// first, then loads the bytes and expects pointers into the new map's own lists.
TEST(ZoneFile, ExitCodesNameSlotsOfBothLists) {
  TMap map;
  TRoom* room0 = map.RoomAt(0);
  for (int i = 1; i <= 4; ++i) tessel::test::AddRoom(map, 256 + 10 * i, 300);
  // A conversion takes the room out of the room list and puts a portal into the other one. Room
  // slots 1 to 4 end up empty and portal slots 0 to 3 filled.
  for (int i = 1; i <= 4; ++i) map.ConvertRoomToPortal(map.RoomAt(i), 1, 0);
  TExit* portal3 = map.PortalAt(3);
  ASSERT_NE(portal3, nullptr);
  room0->SetExit(tessel::kDirEast, portal3);
  room0->SetExit(tessel::kDirNorth, room0);
  room0->SetExit(tessel::kDirUp, map.UnexploredRoom());
  const std::string bytes = map.MapFileBytes();
  // Room 0's exits come right after the portal records: ten words.
  // Every element has no neighbours here, so the file ends with eight
  // zero bytes per element (1 room + 4 portals) after 5 x 20 exit bytes.
  const std::size_t exits = bytes.size() - 5 * 8 - 5 * 20;
  // Words are stored low byte first, so 23 4E reads as 0x4E23 = 20003. The inner cast keeps bytes
  // of 0x80 and above, such as the FD in 65000, from turning negative where char is signed.
  auto word = [&](int d) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[exits + 2 * d])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[exits + 2 * d + 1])) << 8;
  };
  EXPECT_EQ(word(tessel::kDirNorth), 1u);     // room slot 0
  EXPECT_EQ(word(tessel::kDirEast), 20003u);  // portal slot 3: bytes 23 4E
  EXPECT_EQ(word(tessel::kDirUp), 65000u);    // unexplored
  EXPECT_EQ(word(tessel::kDirSouth), 0u);
  // East is direction 2, so its word starts 2 * 2 = 4 bytes into the exits.
  EXPECT_EQ(bytes.substr(exits + 4, 2), "\x23\x4e");

  TMap reread;
  reread.LoadMapBytes(bytes, "codes");
  TRoom* r = reread.RoomAt(0);
  EXPECT_EQ(r->GetExit(tessel::kDirEast), reread.PortalAt(3));
  EXPECT_EQ(r->GetExit(tessel::kDirNorth), r);
  EXPECT_EQ(r->GetExit(tessel::kDirUp), reread.UnexploredRoom());
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(reread.RoomAt(i), nullptr);
}

// One old file and what loading it must give. Dump lines that are not listed here are not checked.
struct OldVersion {
  const char* what;
  std::string bytes;
  const char* dump;  // lines that must be in the dump
};

// The order counts: ReloadFlagAndDamagedHeader takes entry 0 as the version 100 file with two
// rooms. A text is stored as a two-byte length, its characters and a zero byte, so "04 00 68 61 6C
// 6C 00" is "hall"; an empty text is the two length bytes alone. Exit words use the codes tested
// above: "20 4E" in the version 105 file is 20000, portal slot 0.
std::vector<OldVersion> OldVersions() {
  // The version 100 and 105 files end with their exit words and hold no neighbour links, yet the
  // dumps list neighbours, which must therefore come from the positions. In the version 100 file
  // the line cell at x = 257 lies between rooms at 256 and 258, and its Lines value 0x44 has bits
  // 2 and 6 set, the directions east and west.
  return {
      {"v100: no present flags, selection words, no Cost or Flags",
       Hex("64                   # version 100\n"
           "05 00 01 00 01 00    # Scale, LineWidth, RoomWidth\n"
           "FF FF FF 00 00 00 00 00 00 00 00 00 FF 00 00 00 # four colours\n"
           "00 01 00 01 00 00    # selection (256, 256, 0)\n"
           "01 00                # one line cell\n"
           "01 01 00 01 00 00 00 00 44 00 # at (257, 256, 0), Lines 0x44\n"
           "02 00                # two rooms\n"
           "00 01 00 01 00 00 00 00 # at (256, 256, 0)\n"
           "01 00 41 00 00 00 00 00 # Name \"A\", no Desc, no Notes\n" +
           Zeros(20) +
           "                     # ExitReserve\n"
           "02 01 00 01 00 00 00 00 # at (258, 256, 0)\n"
           "01 00 42 00 00 00 00 00 # Name \"B\"\n" +
           Zeros(20) + "00 00 00 00 02 00    # room 0: east to room slot 1\n" + Zeros(14) +
           "00 00 00 00 00 00 00 00 00 00 00 00 01 00 # room 1: west to room slot 0\n" + Zeros(6)),
       "version=100\n"
       "BriefMode=0 ConfirmRoom=1 RoomCounter=2\n"
       "selection=(256,256,0) R0\n"
       "R0 (256,256,0) name=\"A\" short=\"\" flags=0x0000 cost=1 reload=0 mobs=0 objs=0 dist=0\n"
       "  exits E:R1\n"
       "  neighbours E:L0\n"
       "L0 (257,256,0) lines=0x44 dist=0\n"
       "  neighbours E:R1 W:R0\n"},
      {"v105: portals without exit links or ZoneRoom",
       Hex("69                   # version 105\n"
           "05 00 01 00 01 00\n"
           "FF FF FF 00 00 00 00 00 00 00 00 00 FF 00 00 00 # four colours\n"
           "00 FF FF 00 C0 C0 C0 00 FF 00 00 00 # water, fly, trap\n"
           "00 00 00 00          # zone colour\n"
           "00 01 00 01 00 00    # selection\n"
           "00 00                # no line cells\n"
           "01 00 01 00          # one room, present\n"
           "00 01 00 01 00 00 00 00 00 00 00 00 00 00 # at (256,256,0), no texts\n"
           "03 10 00             # Cost 3, Flags 0x10 (water)\n" +
           Zeros(20) +
           "01 00 01 00          # one portal, present\n"
           "01 01 00 01 00 00 00 00 00 00 00 00 00 00 # at (257,256,0)\n"
           "01 00 00             # Cost 1, Flags 0\n" +
           Zeros(20) +
           "02 00                # ZoneNum 2\n"
           "00 00 00 00 20 4E    # room 0: east to portal slot 0\n" +
           Zeros(14)),
       "R0 (256,256,0) name=\"\" short=\"\" flags=0x0010 cost=3 reload=0 mobs=0 objs=0 dist=0\n"
       "  exits E:P0\n"
       "  neighbours E:P0\n"
       "P0 (257,256,0) name=\"\" short=\"\" flags=0x0000 cost=1 reload=0 mobs=0 objs=0 dist=0 "
       "zone=2 zoneroom=0\n"
       "  neighbours W:R0\n"},
      {"v112: no ConfirmRoom, no selection words; links read and rebuilt",
       Hex("70                   # version 112\n"
           "05 00 01 00 01 00\n"
           "FF FF FF 00 00 00 00 00 00 00 00 00 FF 00 00 00\n"
           "00 FF FF 00 C0 C0 C0 00 FF 00 00 00 00 00 00 00\n"
           "01                   # BriefMode on\n"
           "00 00                # no line cells\n"
           "01 00 01 00          # one room, present\n"
           "00 01 00 01 00 00 00 00 00 00 00 00 00 00\n"
           "01 00 00 01          # Cost 1, Flags 0, Reload\n"
           "04 00 68 61 6C 6C 00 # ShortName \"hall\"\n" +
           Zeros(20) + "00 00                # no portals\n" + Zeros(20) +
           "03 05 00             # a neighbour link to room slot 5, which is not there\n" +
           Zeros(7)),
       "version=112\n"
       "BriefMode=1 ConfirmRoom=1 RoomCounter=1\n"
       "R0 (256,256,0) name=\"\" short=\"hall\" flags=0x0000 cost=1 reload=1 mobs=0 objs=0 "
       "dist=0\n"},
      {"v116: counts and EnterCom, line cells without present flags",
       Hex("74                   # version 116\n"
           "05 00 01 00 01 00\n"
           "FF FF FF 00 00 00 00 00 00 00 00 00 FF 00 00 00\n"
           "00 FF FF 00 C0 C0 C0 00 FF 00 00 00 00 00 00 00\n"
           "00 00                # BriefMode off, ConfirmRoom off\n"
           "FF 00 00 00 00 80 00 00 # MOB and object colours\n"
           "01 00                # one line cell, no present flag\n"
           "00 01 FF 00 00 00 00 00 11 00 # at (256,255,0), Lines 0x11\n"
           "01 00 01 00          # one room, present\n"
           "00 01 00 01 00 00 00 00 00 00 00 00 00 00\n"
           "01 00 00 00          # Cost 1, Flags 0, no Reload\n"
           "00 00                # no ShortName\n"
           "04 09                # 4 MOBs, 9 objects\n"
           "02 00 67 6F 00       # EnterCom \"go\"\n" +
           Zeros(20) + "00 00 # no portals\n" + Zeros(20) + Zeros(8) + Zeros(8)),
       "BriefMode=0 ConfirmRoom=0 RoomCounter=1\n"
       "R0 (256,256,0) name=\"\" short=\"\" flags=0x0000 cost=1 reload=0 mobs=4 objs=9 dist=0\n"
       "  enter=\"go\"\n"
       "  neighbours N:L0\n"},
      {"v119: teleport entries, no background colour",
       Hex("77                   # version 119\n"
           "05 00 01 00 01 00\n"
           "FF FF FF 00 00 00 00 00 00 00 00 00 FF 00 00 00\n"
           "00 FF FF 00 C0 C0 C0 00 FF 00 00 00 00 00 00 00\n"
           "00 01 FF 00 00 00 00 80 00 00 # BriefMode, ConfirmRoom, MOB and object colours\n"
           "00 00                # no line cells\n"
           "01 00 01 00          # one room, present\n"
           "00 01 00 01 00 00 00 00 00 00 00 00 00 00\n"
           "01 00 00 01 00 00 00 00 00 00\n" +
           Zeros(20) +
           "01 00                # one teleport entry\n"
           "0A 00 01 1A 01 08 72 65 63 61 6C 6C 00 # zone 25, room 7, \"recall\"\n"
           "00 00                # no portals\n" +
           Zeros(20) + Zeros(8)),
       "  teleport[0]=\"recall\" zone=25 room=7\n"},
  };
}

// Keeps the status texts in the order they came, so a test can look at the first and the last one
// of a load.
class StatusRecorder : public tessel::MapListener {
 public:
  void StatusText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

TEST(ZoneFile, OlderVersionsReadWithTheirDefaults) {
  for (const OldVersion& v : OldVersions()) {
    TMap map;
    StatusRecorder status;
    map.SetListener(&status);
    ASSERT_NO_THROW(map.LoadMapBytes(v.bytes, "old")) << v.what;
    const std::string dump = tessel::DumpZone(map);
    std::string expected = v.dump;
    std::size_t at = 0;
    // Lines are searched one at a time together with their newline: their order does not matter,
    // but "exits E:R1" is not satisfied by "exits E:R12". Each expected text has to end in a
    // newline, because the loop moves on only by finding one.
    while (at < expected.size()) {
      std::size_t end = expected.find('\n', at);
      const std::string line = expected.substr(at, end + 1 - at);
      EXPECT_NE(dump.find(line), std::string::npos) << v.what << ": " << line << "\n" << dump;
      at = end + 1;
    }
    EXPECT_EQ(tessel::test::CheckInvariants(map), "") << v.what;
    // Versions 111 to 116 are converted on loading, which reports progress and leaves the map
    // Modified without an edit. Among the fixtures these are 112 and 116; the others must load
    // with Modified off.
    const bool converted = map.LoadedVersion >= 111 && map.LoadedVersion <= 116;
    EXPECT_EQ(map.Modified, converted) << v.what;
    if (converted) {
      ASSERT_FALSE(status.texts.empty()) << v.what;
      EXPECT_EQ(status.texts.front(), " Converting map: 0% done");
      EXPECT_EQ(status.texts.back(), "");
    }
    // What was read is written in the current version and reads back the same.
    TMap again;
    again.LoadMapBytes(map.MapFileBytes(), "again");
    EXPECT_EQ(again.MapFileBytes(), map.MapFileBytes()) << v.what;
  }
}

TEST(ZoneFile, ReloadFlagAndDamagedHeader) {
  TMap map;
  // Version 100 has no Reload field and a plain load leaves it off, as the dump above shows with
  // reload=0. The third argument turns it on for the rooms read.
  map.LoadMapBytes(OldVersions()[0].bytes, "v100", 1);
  EXPECT_TRUE(map.RoomAt(0)->Reload);
  EXPECT_TRUE(map.RoomAt(1)->Reload);

  // A BriefMode byte that is neither 0 nor 1: the header lost its place.
  std::string damaged = kClearedZone;
  // The offsets follow from the layout: 1 version byte, 6 bytes for the three sizes and 9 colours
  // of 4 bytes put BriefMode at 43, ConfirmRoom at 44 and MobColor at 45.
  damaged[43] = 7;                                // BriefMode
  damaged[44] = 0;                                // ConfirmRoom
  damaged.replace(45, 4, "\x11\x22\x33\x00", 4);  // MobColor
  TMap m2;
  m2.LoadMapBytes(damaged, "damaged");
  // The load succeeds, but these fields take the defaults of a new zone instead of the bytes
  // found. ConfirmRoom is on although its byte is 0, and MobColor is 255, stored as FF 00 00 00,
  // not 0x332211.
  EXPECT_FALSE(m2.BriefMode);
  EXPECT_TRUE(m2.ConfirmRoom);
  EXPECT_EQ(m2.Display.MobColor, 255u);
  EXPECT_EQ(m2.Display.ObjColor, 32768u);
}

TEST(ZoneFile, LinksThatLeadNowhereReadAsNone) {
  // Room 0's first exit word follows the portal count.
  const std::size_t exits = kClearedZone.size() - 8 - 20;
  // These are 500 (room slot 499), 2 (room slot 1), 20000 (portal slot 0), 65001 (one above the
  // unexplored code) and 65535. The zone has one room and no portals, so none of them names an
  // element, and the load must drop the link instead of failing.
  for (const char* code : {"\xf4\x01", "\x02\x00", "\x20\x4e", "\xe9\xfd", "\xff\xff"}) {
    std::string bytes = kClearedZone;
    // The length is passed because "\x02\x00" contains a zero byte, where a plain C string would
    // end.
    bytes.replace(exits, 2, code, 2);
    TMap map;
    ASSERT_NO_THROW(map.LoadMapBytes(bytes, "links"));
    EXPECT_EQ(map.RoomAt(0)->GetExit(0), nullptr);
    EXPECT_EQ(tessel::test::CheckInvariants(map), "");
  }
}

// A refused load must leave the zone already in the map as it was. The map therefore holds a
// castle, and its dump and Modified flag are compared after each attempt.
TEST(ZoneFile, DamagedFilesAreRefusedAndChangeNothing) {
  std::vector<std::pair<const char*, std::string>> damaged;
  {
    std::string b = kClearedZone;
    b[kClearedZone.size() - 8] = 4;  // a neighbour link of no known kind
    damaged.push_back({"kind 4", b});
  }
  {
    std::string b = kClearedZone;
    // The element colours take 8 bytes from offset 45, which puts the count at 53. It is a signed
    // word, so FF FF must not be taken for 65535 cells.
    b.replace(53, 2, "\xff\xff", 2);  // line cell count -1
    damaged.push_back({"negative count", b});
  }
  // Versions 100 to 120 are accepted, so 121 and 99 lie just outside the two ends.
  damaged.push_back({"version 121", "\x79" + kClearedZone.substr(1)});
  damaged.push_back({"version 99", "\x63" + kClearedZone.substr(1)});
  damaged.push_back({"empty", ""});

  TMap map;
  tessel::test::BuildCastle(map);
  // Turned off first, so that a refused load that sets the flag is noticed.
  map.Modified = false;
  const std::string before = tessel::DumpZone(map);
  for (auto& [what, bytes] : damaged) {
    EXPECT_THROW(map.LoadMapBytes(bytes, "bad.map"), MapFileError) << what;
    EXPECT_EQ(tessel::DumpZone(map), before) << what;
    EXPECT_FALSE(map.Modified);
  }
  try {
    // FlyColor takes bytes 27 to 30, so 30 bytes end inside that field. The message must carry the
    // name passed as the second argument.
    map.LoadMapBytes(kClearedZone.substr(0, 30), "short.map");
    FAIL();
  } catch (const MapFileError& e) {
    EXPECT_NE(std::string(e.what()).find("short.map"), std::string::npos) << e.what();
  }
}

// No shorter piece of a valid file may load, even one that lacks only the last byte. The format
// thus has no optional tail: a field added at the end has to depend on the version number. The
// full length is not tried, as that file is valid.
TEST(ZoneFile, EveryCutOfEveryFixtureIsRefused) {
  std::vector<std::string> files;
  for (const auto& f : tessel::test::MapFixtures()) {
    TMap m;
    f.build(m);
    files.push_back(m.MapFileBytes());
  }
  for (const OldVersion& v : OldVersions()) files.push_back(v.bytes);
  TMap map;
  tessel::test::BuildTown(map);
  const std::string before = tessel::DumpZone(map);
  for (const std::string& file : files) {
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
      EXPECT_THROW(map.LoadMapBytes(file.substr(0, cut), "cut.map"), MapFileError) << cut;
      // Stops at the first wrong cut, since a reader that accepts short data could otherwise print
      // a failure for nearly every length.
      if (HasFailure()) return;
    }
    // One comparison per file is enough: nothing resets the map between cuts, so a change made by
    // an earlier one would still show.
    EXPECT_EQ(tessel::DumpZone(map), before);
  }
}

TEST(ZoneFile, FilesOnDiskAndAMissingFile) {
  TempDir dir;
  TMap map;
  tessel::test::BuildCastle(map);
  const auto file = dir.path() / "castle.map";
  map.SaveMapFile(file);
  EXPECT_FALSE(map.Modified);
  EXPECT_EQ(ReadFileBytes(file), map.MapFileBytes());

  TMap reread;
  ASSERT_TRUE(reread.LoadMapFile(file));
  EXPECT_EQ(reread.MapName, "castle.map");
  EXPECT_EQ(reread.MapFileBytes(), map.MapFileBytes());

  // A zone whose file does not exist yet starts empty under that name, and
  // its first save makes the file.
  const auto missing = dir.path() / "new.map";
  // The map still holds the castle here. The load returns false instead of throwing, and it must
  // clear the zone and take over the new name and path, so that the save below gives exactly
  // kClearedZone.
  EXPECT_FALSE(reread.LoadMapFile(missing));
  EXPECT_EQ(reread.Rooms().size(), 1u);
  EXPECT_EQ(reread.MapName, "new.map");
  EXPECT_LE(reread.MinX, reread.MaxX);
  reread.SaveMapFile(reread.FilePath);
  EXPECT_EQ(ReadFileBytes(missing), kClearedZone);

  // A write that cannot be done leaves Modified and says so.
  map.Modified = true;
  EXPECT_THROW(map.SaveMapFile(dir.path() / "no-such-folder" / "x.map"), MapFileError);
  EXPECT_TRUE(map.Modified);
}

// Without the variable a mismatch means that the format or a builder has changed. With it the
// files are written just before they are compared, so such a run only shows that they can be
// written and read back.
TEST(ZoneFile, FixtureFilesAreWhatTheProgramWrites) {
  // Only the presence of the variable counts; a value of 0 turns writing on as well.
  const bool write = std::getenv("TESSEL_WRITE_MAP_FIXTURES") != nullptr;
  for (const auto& f : tessel::test::MapFixtures()) {
    TMap map;
    f.build(map);
    const std::string bytes = map.MapFileBytes();
    const std::string path = tessel::test::MapFixturePath(f.file);
    if (write) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      // The temporary stream is destroyed at the end of the statement, which closes the file
      // before it is read back below.
      std::ofstream(path, std::ios::binary) << bytes;
      const std::string corpus = std::string(TESSEL_SOURCE_DIR) + "/fuzz/corpus/mapfile/";
      std::filesystem::create_directories(corpus);
      std::ofstream(corpus + f.file, std::ios::binary) << bytes;
    }
    EXPECT_EQ(ReadFileBytes(path), bytes) << f.file;
    TMap reread;
    ASSERT_TRUE(reread.LoadMapFile(path)) << f.file;
    EXPECT_EQ(reread.MapFileBytes(), bytes) << f.file;
  }
  if (write) {
    const std::string corpus = std::string(TESSEL_SOURCE_DIR) + "/fuzz/corpus/mapfile/";
    for (const OldVersion& v : OldVersions()) {
      TMap m;
      m.LoadMapBytes(v.bytes, "old");
      // The old bytes are written as they are, because saving the map would turn them into version
      // 120. The load only supplies the number for the file name, such as "v100".
      std::ofstream(corpus + "v" + std::to_string(m.LoadedVersion), std::ios::binary) << v.bytes;
    }
  }
}

}  // namespace
