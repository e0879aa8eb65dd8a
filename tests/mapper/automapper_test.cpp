// The automapper from transcripts: commands sent, lines received, then the
// map, the location, the queue and what the session was asked to run.

#include "mapper/automapper.h"

#include <gtest/gtest.h>

#include <deque>

#include "mapper/map_dump.h"
#include "tests/mapper/map_builders.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using tessel::Automapper;
using tessel::MapMode;
using tessel::TMap;
using tessel::TRoom;
using tessel::test::Grow;

// Stands in for the session: it records what the automapper runs, echoes and asks, and replies
// from scripted answers.
class Host : public tessel::AutomapperHost {
 public:
  bool connected = true;
  std::vector<std::string> executed;
  std::vector<std::string> echoed;
  std::vector<std::string> asked;
  std::deque<int> answers;
  tessel::MapDirections dirs = tessel::StandardDirections();
  // Rig sets this once both objects exist, since the automapper is itself built with a reference
  // to the host. Until then commands are recorded but not followed.
  Automapper* automapper = nullptr;
  // What executing a command does: a direction word is sent as the session
  // would send it, so room commands that walk are followed.
  void ExecuteCommand(const std::string& line) override {
    // Recorded before the move is followed, so a command run from inside MapMoveCommand is listed
    // after the one that led to it.
    executed.push_back(line);
    char letter = 0;
    const int d = tessel::DirectionOf(dirs, line, tessel::kDirNone, letter);
    // A move counts as sent only when MapMoveCommand accepts it; a refused one leaves no trace but
    // the recorded line.
    if (automapper && d != tessel::kDirNone && automapper->MapMoveCommand(d, ""))
      automapper->MapCommandSent();
  }
  bool IsConnected() const override { return connected; }
  void EchoInfo(const std::string& text) override { echoed.push_back("info:" + text); }
  void EchoReceived(const std::string& text) override { echoed.push_back("recv:" + text); }
  // The patterns below rely on this character: "~[" stands for a plain bracket.
  char QuoteChar() const override { return '~'; }
  const tessel::MapDirections& Directions() const override { return dirs; }
  int Ask(const std::string& question, bool) override {
    asked.push_back(question);
    // Answers are used up front to back. A question without one fails the test and gets 0, the
    // reply that refuses a move, so tests that expect no question need no extra check.
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question " << question;
      return 0;
    }
    int a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Cancels every prompt and file choice, so zone work in these tests goes on without user input.
class Ui : public tessel::MapUi {
 public:
  std::optional<std::string> Prompt(const std::string&, const std::string&,
                                    const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const std::string&, const fs::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const std::string&, const fs::path&,
                                      const std::string&) override {
    return std::nullopt;
  }
  void Message(const std::string&) override {}
};

// Members are built in the order declared, and each later one takes references to earlier ones:
// zones needs map, ui and dir, and am needs map, zones and host. The constructor also stores
// pointers to am and to the rig itself, so a Rig must stay where it was built.
struct Rig {
  tessel::test::TempDir dir;
  TMap map;
  Ui ui;
  tessel::ZoneController zones{map, ui, dir.path()};
  Host host;
  Automapper am{map, zones, host};

  Rig() {
    host.automapper = &am;
    // Queued moves belong to the zone they were sent in, so replacing the zone drops them.
    zones.OnZoneReplaced = [this] { am.DropPendingMoves(); };
    zones.SwitchZone(1, 0);
    map.RoomAt(0)->Name = "Start";
    // With a name and no reload mark, the start room is recognised by its name on the way back
    // instead of being read again.
    map.RoomAt(0)->Reload = false;
    auto& p = map.Parse;
    // The steps are 1 for the name, 2 for the description and 3 for the exits; some tests add 4, a
    // blank line.
    p.ParseOrder[tessel::kProfileFull] = {1, 2, 3};
    p.ExitPatterns[tessel::kProfileFull] = "Exits: (*)";
    p.LookCom = "look";
  }
  // As the session sends a typed word: the direction check, the text, and
  // the note that it went out.
  bool Send(const std::string& word) {
    char letter = 0;
    const int d = tessel::DirectionOf(host.dirs, word, tessel::kDirNone, letter);
    // The direction goes first and alone because it can be refused; then neither the text nor the
    // sent note follows.
    if (d != tessel::kDirNone && !am.MapMoveCommand(d, "")) return false;
    // Every accepted word also passes as text, which is how a teleport name that is no direction
    // gets through. The result is not used.
    am.MapMoveCommand(tessel::kDirNone, word);
    if (d != tessel::kDirNone) am.MapCommandSent();
    return true;
  }
  void Receive(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) am.MapParseLine(line);
  }
  // The cast is unchecked, so the location has to be a room or none.
  TRoom* Loc() { return static_cast<TRoom*>(map.LocElement); }
  std::string Dump() { return tessel::DumpZone(map); }
};

// The first line is the name, the last matches the exit pattern, and the two between are joined
// into one description.
const std::initializer_list<std::string> kTemple = {"Temple Square", "A wide square.",
                                                    "Pigeons everywhere.", "Exits: north south"};

TEST(Automapper, ANewRoomIsParsedMadeAndLinked) {
  Rig r;
  TRoom* start = r.Loc();
  ASSERT_TRUE(r.Send("e"));
  EXPECT_EQ(r.am.Queue().size(), 1u);
  // The position is an index into the parse order: 0 waits for the name, and -1 means no room is
  // being read.
  EXPECT_EQ(r.am.ParsePosition(), 0);
  r.Receive(kTemple);
  TRoom* temple = r.Loc();
  ASSERT_NE(temple, start) << r.Dump();
  EXPECT_EQ(temple->Name, "Temple Square");
  EXPECT_EQ(temple->Desc, "A wide square.\r\nPigeons everywhere.");
  // Rooms lie two cells apart, which leaves the cell at X + 1 for the line between them.
  EXPECT_EQ(temple->X, start->X + 2);
  EXPECT_EQ(temple->GetExit(tessel::kDirNorth), r.map.UnexploredRoom());
  EXPECT_EQ(temple->GetExit(tessel::kDirSouth), r.map.UnexploredRoom());
  // The game named only north and south. West is linked because the move came from there.
  EXPECT_EQ(temple->GetExit(tessel::kDirWest), start);
  EXPECT_EQ(start->GetExit(tessel::kDirEast), temple);
  EXPECT_FALSE(temple->Reload);
  auto* line = r.map.FindRoomAt(start->X + 1, start->Y, 0);
  // FindRoomAt can return a line as well as a room, so the kind is checked before the cast below.
  ASSERT_TRUE(line && line->IsDir());
  EXPECT_EQ(static_cast<tessel::TDir*>(line)->Lines, 0x44);
  EXPECT_TRUE(r.am.Queue().empty());
  EXPECT_EQ(r.am.ParsePosition(), -1);
  EXPECT_TRUE(r.host.asked.empty());
}

TEST(Automapper, TwoMovesSentAheadAreConfirmedInTurn) {
  Rig r;
  TRoom* start = r.Loc();
  r.Send("e");
  r.Send("e");
  EXPECT_EQ(r.am.Queue().size(), 2u);
  // Each block confirms only the oldest move, so the second room is placed from the first: 2 + 2 =
  // 4 cells east of the start.
  r.Receive(kTemple);
  r.Receive({"Market", "Busy stalls.", "Exits: west"});
  TRoom* market = r.Loc();
  EXPECT_EQ(market->Name, "Market");
  EXPECT_EQ(market->X, start->X + 4);
  EXPECT_EQ(market->GetExit(tessel::kDirWest)->Name, "Temple Square");
  EXPECT_TRUE(r.am.Queue().empty());
  EXPECT_EQ(tessel::test::CheckInvariants(r.map), "");
}

TEST(Automapper, KnownRoomsAreRecognisedAndReloadedRoomsReadAgain) {
  Rig r;
  TRoom* start = r.Loc();
  TRoom* hall = Grow(r.map, start, tessel::kDirEast);
  hall->Name = "Great Hall";
  hall->Reload = false;
  // The fast path: the line holds the expected name.
  r.Send("e");
  EXPECT_EQ(r.am.ParsePosition(), -1);  // nothing to parse for a known room
  r.Receive({"You enter the Great Hall."});
  EXPECT_EQ(r.Loc(), hall);
  EXPECT_TRUE(r.am.Queue().empty());
  // Lines that name nothing move nothing.
  r.Send("w");
  r.Receive({"A draught.", ""});
  EXPECT_EQ(r.Loc(), hall);
  EXPECT_EQ(r.am.Queue().size(), 1u);
  r.Receive({"Start"});
  EXPECT_EQ(r.Loc(), start);

  // A room marked for reloading takes what the game shows.
  hall->Reload = true;
  r.Send("e");
  // The same move gave -1 above; the reload mark alone turns it into a parse.
  EXPECT_EQ(r.am.ParsePosition(), 0);
  r.Receive({"Throne Room", "Gold.", "Exits: west up"});
  EXPECT_EQ(r.Loc(), hall);
  EXPECT_EQ(hall->Name, "Throne Room");
  EXPECT_EQ(hall->Desc, "Gold.");
  EXPECT_EQ(hall->GetExit(tessel::kDirUp), r.map.UnexploredRoom());
  EXPECT_FALSE(hall->Reload);
  // The hall was rewritten in place, so there are still just the two rooms.
  EXPECT_EQ(r.map.Rooms().size(), 2u);
}

TEST(Automapper, DarkRoomsBlankLinesAndTrackMode) {
  {
    Rig r;
    r.map.Parse.DarkPattern = "It is pitch black";
    // Two moves, so that one is left after the dark line has used up the first.
    r.Send("e");
    r.Send("e");
    r.Receive({"It is pitch black here."});
    TRoom* dark = r.Loc();
    EXPECT_EQ(dark->Name, "It is pitch black here.");
    // The dark text is only a placeholder name, and the mark lets a later visit read the real
    // room.
    EXPECT_TRUE(dark->Reload);
    // The next pending move is still there, and parses its room.
    ASSERT_EQ(r.am.Queue().size(), 1u);
    r.Receive(kTemple);
    EXPECT_EQ(r.Loc()->Name, "Temple Square");
    EXPECT_EQ(r.Loc()->GetExit(tessel::kDirWest), dark);
  }
  {
    Rig r;
    // A blank line is now a step of its own between description and exits, so it ends the
    // description.
    r.map.Parse.ParseOrder[tessel::kProfileFull] = {1, 2, 4, 3};
    r.Send("e");
    r.Receive({"Nowhere", ""});  // no description: not a room, start again
    // The failed block costs only the parse position; the move stays pending and the next block
    // completes it.
    EXPECT_EQ(r.am.ParsePosition(), 0);
    EXPECT_EQ(r.Loc()->Name, "Start");
    r.Receive({"Temple Square", "A wide square.", "", "Exits: north"});
    EXPECT_EQ(r.Loc()->Name, "Temple Square");
    EXPECT_EQ(r.Loc()->Desc, "A wide square.");
  }
  {
    Rig r;
    // In this mode an unknown room is not added, so the full block changes neither the map nor the
    // location.
    r.am.SetMode(MapMode::Track);
    TRoom* start = r.Loc();
    r.Send("e");
    r.Receive(kTemple);
    EXPECT_EQ(r.Loc(), start);
    EXPECT_EQ(r.map.Rooms().size(), 1u);
  }
  {
    Rig r;  // no exit pattern: the exits step is never reached
    r.map.Parse.ExitPatterns[tessel::kProfileFull].clear();
    r.Send("e");
    r.Receive(kTemple);
    r.Receive({"more", "and more"});
    EXPECT_EQ(r.map.Rooms().size(), 1u);
    // Index 1 is the description step. Without an exit pattern no line can end it, so further
    // lines are taken in and no room is made.
    EXPECT_EQ(r.am.ParsePosition(), 1);
  }
}

TEST(Automapper, ConfirmationsBlockedMovesAndLinesThatMeanNothing) {
  Rig r;
  TRoom* start = r.Loc();
  TRoom* pit = Grow(r.map, start, tessel::kDirNorth);
  pit->Name = "Pit";
  // Entering a crossed room needs a confirmation while ConfirmRoom is on.
  pit->SetCrossed(true);
  r.host.answers = {0};
  EXPECT_FALSE(r.Send("n"));
  EXPECT_EQ(r.host.asked, std::vector<std::string>{"Enter [ Pit ] ?"});
  EXPECT_TRUE(r.am.Queue().empty());
  // The one scripted answer is used up, so a question here would also fail the test in Host::Ask.
  r.map.ConfirmRoom = false;
  EXPECT_TRUE(r.Send("n"));
  EXPECT_EQ(r.am.Queue().size(), 1u);

  // A blocked string drops the moves; an empty one never matches.
  r.map.Parse.Blocked = {"", "You can't go that way"};
  // The empty string is part of every line, so a plain search would drop the move here.
  r.Receive({"Nothing special."});
  EXPECT_EQ(r.am.Queue().size(), 1u);
  r.Receive({"You can't go that way."});
  EXPECT_TRUE(r.am.Queue().empty());
  EXPECT_EQ(r.Loc(), start);

  // With no dark text and a target without a name, a line accepts nothing.
  pit->Name.clear();
  r.Send("n");
  r.Receive({"anything at all"});
  EXPECT_EQ(r.Loc(), start);
  EXPECT_EQ(r.am.Queue().size(), 1u);

  // A command that is no move queues nothing.
  r.am.ResetParse();
  r.Send("say hi");
  EXPECT_TRUE(r.am.Queue().empty());
}

TEST(Automapper, TeleportsLookAndFindLocation) {
  Rig r;
  tessel::test::TempDir& dir = r.dir;
  (void)dir;
  TRoom* start = r.Loc();
  TRoom* east = Grow(r.map, start, tessel::kDirEast);
  east->Name = "East Room";
  east->Desc = "Bare walls.";
  east->Reload = false;
  // Another zone, and a teleport entry into its room 0.
  const int zone = r.zones.Master().AddZone("Other", "");
  // Name, zone and room with the same index make up one teleport entry.
  start->SetTeleportName(0, "recall");
  start->SetTeleportZone(0, zone);
  start->SetTeleportRoom(0, 0);
  // The name matches whatever its case. The location changes on sending, without waiting for a
  // line, so nothing is queued.
  r.Send("RECALL");
  EXPECT_EQ(r.zones.CurrentZone(), zone);
  EXPECT_TRUE(r.am.Queue().empty());

  // Look replaces the name, the description and the missing exits only.
  Rig l;
  TRoom* s = l.Loc();
  TRoom* n = Grow(l.map, s, tessel::kDirNorth);
  l.am.Look();
  EXPECT_EQ(l.host.executed, std::vector<std::string>{"look"});
  // North already leads to a room and keeps it; east was missing and becomes unexplored.
  l.Receive({"Courtyard", "Sunny.", "Exits: north east"});
  EXPECT_EQ(s->Name, "Courtyard");
  EXPECT_EQ(s->Desc, "Sunny.");
  EXPECT_EQ(s->GetExit(tessel::kDirNorth), n);
  EXPECT_EQ(s->GetExit(tessel::kDirEast), l.map.UnexploredRoom());

  // Find location: the room block read is looked up by name and description.
  Rig f;
  TRoom* home = f.Loc();
  // Two rooms away from home, so no single exit leads there and only the lookup can find it.
  TRoom* far = Grow(f.map, Grow(f.map, home, tessel::kDirEast), tessel::kDirEast);
  far->Name = "Far Field";
  far->Desc = "Grass.";
  far->Reload = false;
  f.am.FindLocation();
  f.Receive({"Far Field", "Grass.", "Exits: west"});
  EXPECT_EQ(f.Loc(), far);
  EXPECT_TRUE(f.am.Queue().empty());
}

TEST(Automapper, ExitsInThePrompt) {
  Rig r;
  r.map.Parse.PromptExits[tessel::kProfileFull] = true;
  r.map.Parse.ExitPatterns[tessel::kProfileFull] = "~[Exits: (*)~]";
  r.Send("e");
  r.Receive({"Temple Square"});
  EXPECT_FALSE(r.am.ExitsInPromptNow());
  r.Receive({"A wide square."});
  EXPECT_FALSE(r.am.ExitsInPromptNow());
  // The prompt has text after the closing bracket and short exit names; "(*)" takes "n s".
  r.Receive({"[Exits: n s]>"});
  EXPECT_EQ(r.Loc()->Name, "Temple Square");
  EXPECT_EQ(r.Loc()->GetExit(tessel::kDirSouth), r.map.UnexploredRoom());
  EXPECT_FALSE(r.am.ExitsInPromptNow());

  // The flag is on while the exits step waits.
  Rig w;
  w.map.Parse.PromptExits[tessel::kProfileFull] = true;
  // Without a description step, exits come right after the name, so one line is enough to turn the
  // flag on. In the order above it stayed off at this point.
  w.map.Parse.ParseOrder[tessel::kProfileFull] = {1, 3};
  w.Send("e");
  w.Receive({"Temple Square"});
  EXPECT_TRUE(w.am.ExitsInPromptNow());
}

TEST(Automapper, RoomCommandsRunOncePerMoveAndCannotChaseEachOther) {
  Rig r;
  TRoom* a = r.Loc();
  TRoom* b = Grow(r.map, a, tessel::kDirEast);
  b->Name = "B";
  b->Reload = false;
  // Each room's command leads into the other room, so following them freely would never end.
  a->EnterCom = "e";
  b->EnterCom = "w";
  r.Send("e");
  // B's command walks back west, whose room's command would walk east...
  EXPECT_EQ(r.host.executed, std::vector<std::string>{"w"});
  // The typed "e" and the "w" run by B's command; a third entry would mean that the first room's
  // command ran too.
  EXPECT_EQ(r.am.Queue().size(), 2u);
}

TEST(Automapper, OfflineMovesAndEchoedRooms) {
  Rig r;
  r.host.connected = false;
  TRoom* start = r.Loc();
  TRoom* hall = Grow(r.map, start, tessel::kDirEast);
  hall->Name = "Hall";
  hall->Desc = "Tall windows.";
  hall->SetExit(tessel::kDirNorth, r.map.UnexploredRoom());
  r.map.Parse.ParseOrder[tessel::kProfileFull] = {1, 2, 4, 3};
  // When echoed, the quoted brackets stay, "(*)" becomes the name and "%w" becomes nothing, which
  // leaves the space at the end of "[Hall] ".
  r.map.Parse.RoomPatterns[tessel::kProfileFull] = "~[(*)~] %w";
  r.Send("e");
  // No line will arrive to confirm an offline move, so it completes as it is sent.
  EXPECT_EQ(r.Loc(), hall);
  EXPECT_EQ(r.host.echoed, (std::vector<std::string>{"info:[Hall] ", "recv:Tall windows.",
                                                     "info:", "info:Exits: north west"}));
  // Offline a walk through an unexplored exit makes the room at once.
  r.Send("n");
  EXPECT_EQ(r.Loc()->Y, hall->Y - 2);
  EXPECT_EQ(hall->GetExit(tessel::kDirNorth), r.Loc());
}

TEST(Automapper, PatternsTurnedIntoText) {
  struct Case {
    std::string pattern, echoed;
  };
  // In the second case "(*)" gives Hall inside kept parentheses, "[x]" vanishes and leaves two
  // spaces, "~*" gives a star, "{a|b}" its first choice, and "%w" and "$" nothing. A second "(*)"
  // takes the exits, and a pattern without one gets the name appended.
  const Case cases[] = {
      {"(*) is here", "Hall is here"},
      {"((*)) [x] ~* {a|b} %w$", "(Hall)  * a "},
      {"Room: (*) exits (*)", "Room: Hall exits e"},
      {"plain", "plainHall"},
  };
  for (const Case& c : cases) {
    Rig r;
    r.host.connected = false;
    r.map.Parse.ParseOrder[tessel::kProfileFull] = {1};
    r.map.Parse.RoomPatterns[tessel::kProfileFull] = c.pattern;
    // This type gives the short "e" where the offline test above shows whole words.
    r.map.Parse.ExitTypes[tessel::kProfileFull] = 1;
    TRoom* start = r.Loc();
    start->Name = "Hall";
    start->SetExit(tessel::kDirEast, r.map.UnexploredRoom());
    r.am.EchoRoom();
    EXPECT_EQ(r.host.echoed, std::vector<std::string>{"info:" + c.echoed}) << c.pattern;
  }
}

TEST(Automapper, ManyMovesAheadAreCapped) {
  Rig r;
  for (int i = 0; i < 200; ++i) r.Send("e");
  // Nothing is received, so no move is ever confirmed and only the cap limits the queue. Which
  // moves are kept is not checked.
  EXPECT_EQ(r.am.Queue().size(), Automapper::kMaxPending);
}

}  // namespace
