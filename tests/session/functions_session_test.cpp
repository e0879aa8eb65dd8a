/*
 * Checks functions that read or change a session's state: colours, buttons, command collection,
 * aliases, trigger classes, user settings and the clock. Each test gets a fresh harness, calls
 * functions by name through EvalFunction, and then looks at both the returned text and the
 * preferences, sent lines or settings behind it. Definitions and expression state are
 * program-wide, so they are cleared after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "session/functions/date_format.h"
#include "session/functions/functions.h"
#include "session/language/com_defs.h"
#include "session/language/expression.h"
#include "tests/doubles/session_harness.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

class SessionFunctions : public testing::Test {
 protected:
  // This runs before the harness member is destroyed, so the session still exists while the
  // program-wide state is emptied.
  void TearDown() override {
    ProgramComDefs() = {};
    ProgramExpressionState() = {};
  }
  std::string Call(const std::string& name, std::vector<std::string> args) {
    // Arguments count from 1, so an empty entry 0 goes in front.
    args.insert(args.begin(), std::string());
    ProgramExpressionState().ResetLine();
    return EvalFunction(s(), name, args);
  }
  TMUDForm& s() { return h.session(); }
  ButtonRec& AddButton(const std::string& caption) {
    auto b = std::make_unique<ButtonRec>();
    b->OffCaption = caption;
    // The reference is taken before the move, which leaves b empty. Buttons are numbered from 1 in
    // the order they are added.
    ButtonRec& ref = *b;
    s().Prefs().Buttons.Add(std::move(b));
    return ref;
  }

  SessionHarness h{std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT"};
};

TEST_F(SessionFunctions, ColourNumbersAndEscapes) {
  // The flag of a named foreground is the top bit: the number is negative.
  EXPECT_EQ(Call("colornum", {"red"}), "-32764");
  // A background's colour lands in bits 4 to 6 and its bright bit in bit 7.
  EXPECT_EQ(Call("colornum", {"red", "blue"}), std::to_string(static_cast<std::int16_t>(0x8014)));
  // Yellow is 14, colour 6 plus the bright bit: 6 goes to bits 4 to 6 (0x60) and bright to bit 7
  // (0x80), giving 0xE0 beside red's 4.
  EXPECT_EQ(Call("colornum", {"red", "yellow"}), std::to_string(static_cast<std::int16_t>(0x80E4)));
  EXPECT_EQ(Call("ansi", {"red"}), "\x1b[0;31;40m");
  // Quotes and braces around a colour name are dropped, and two arguments act like one joined by a
  // comma.
  EXPECT_EQ(Call("ansi", {"\"red\"", "{blue}"}), Call("ansi", {"red,blue"}));
}

TEST_F(SessionFunctions, Buttons) {
  ButtonRec& up = AddButton("up");
  ButtonRec& down = AddButton("down");
  down.Down = true;
  up.OffColor = 0x0E;  // yellow on black
  // Background before foreground; an empty foreground keeps the old one.
  EXPECT_EQ(Call("buttoncolor", {"1", "blue"}), "");
  // Only the background half changes: blue is 1, so 0x0E becomes 0x1E.
  EXPECT_EQ(up.OffColor, 0x1E);
  Call("buttoncolor", {"2", "green", "red"});
  // The second button is down, so its OnColor is set (green 2, red 4) and OffColor keeps its 0.
  EXPECT_EQ(down.OnColor, 0x24);
  EXPECT_EQ(down.OffColor, 0);
  // Out of range: nothing.
  Call("buttoncolor", {"3", "green", "red"});
  Call("buttoncolor", {"0", "green", "red"});
  EXPECT_EQ(s().Prefs().Buttons.Count(), 2);

  const std::string program = ProgramFolder().string();
  // The function returns the picture held before the call, so each expected result is the value
  // stored by the previous one. A path in the program folder is stored without that folder; others
  // stay whole.
  EXPECT_EQ(Call("buttonpic", {"1", program + "/go.bmp"}), "");
  EXPECT_EQ(up.Bitmap, "go.bmp");
  EXPECT_EQ(Call("buttonpic", {"1", "/elsewhere/stop.bmp"}), "go.bmp");
  EXPECT_EQ(up.Bitmap, "/elsewhere/stop.bmp");
  EXPECT_EQ(Call("buttonpic", {"1", ""}), "/elsewhere/stop.bmp");
  EXPECT_EQ(up.Bitmap, "");
}

TEST_F(SessionFunctions, CommandsSentAreCollectedNotSent) {
  EXPECT_EQ(Call("collect", {"n", "s;e"}), "n|s|e");
  EXPECT_TRUE(h.sent().empty());
  // Collecting must end with the call, or later commands would be gathered instead of sent.
  EXPECT_FALSE(s().CollectMode);
  // Inside an expansion, and the line goes on sending afterwards.
  h.run("#var way %collect(n,w);say @way");
  EXPECT_EQ(h.sent(), Lines{"say n|w"});
}

// alias returns the stored text without expanding it, so "@max" and "%1" come back as written. A
// class without triggers counts as off.
TEST_F(SessionFunctions, AliasValuesAndTriggerClasses) {
  s().Prefs().SetAlias("@hp", "@max", "");
  s().Prefs().SetAlias("k", "kill %1", "");
  EXPECT_EQ(Call("alias", {"@hp"}), "@max");
  EXPECT_EQ(Call("alias", {"k"}), "kill %1");
  EXPECT_EQ(Call("alias", {"nothing"}), "");
  s().Prefs().SetTrigger("a", "b", "combat");
  EXPECT_EQ(Call("classon", {"combat"}), "1");
  s().Prefs().EnableTriggerClass("combat", false);
  EXPECT_EQ(Call("classon", {"combat"}), "0");
  EXPECT_EQ(Call("classon", {"empty"}), "0");
}

TEST_F(SessionFunctions, UserSettings) {
  EXPECT_EQ(Call("setini", {"colour", "blue"}), "blue");
  EXPECT_EQ(Call("getini", {"colour"}), "blue");
  // Reading the settings directly in another letter case shows the section used and that key case
  // does not matter.
  EXPECT_EQ(h.ini.ReadString("user", "COLOUR", ""), "blue");
  // A script writes one line to a key, and never a section or another key.
  Call("setini", {"two", "first\r\n[Dirs]\r\nx=y"});
  EXPECT_EQ(Call("getini", {"two"}), "first");
  for (const char* key : {"a=b", "Dirs]", "x\ny", ""}) Call("setini", {key, "v"});
  // The two recorded calls are the accepted writes; the four bad keys, the empty one included,
  // added none.
  EXPECT_EQ(h.ini.calls.size(), 2u);
  EXPECT_EQ(Call("getini", {"missing"}), "");
}

TEST_F(SessionFunctions, DateAndTime) {
  // The last field is the weekday, counted from Sunday as 0, so 1 reads as Monday.
  h.clock.now = LocalTime{1997, 6, 9, 15, 5, 7, 0, 1};
  EXPECT_EQ(Call("date", {}), "Monday June 9, 1997 3:05:07 pm");
  struct Case {
    LocalTime time;
    const char* format;
    const char* expected;
  };
  const LocalTime midnight{2026, 1, 4, 0, 7, 9, 0, 0};
  const LocalTime noon{2026, 12, 25, 12, 30, 0, 0, 5};
  // Hour 0 prints as 0 alone but as 12 beside an am/pm mark, so the mark affects an hour that
  // stands before it. Minutes use n because m is the month. Quoted text is copied without its
  // quotes, and unknown characters pass through.
  const std::vector<Case> cases = {
      {midnight, "d dd ddd dddd", "4 04 Sun Sunday"},
      {midnight, "m mm mmm mmmm", "1 01 Jan January"},
      {midnight, "yy yyyy", "26 2026"},
      {midnight, "h hh n nn s ss", "0 00 7 07 9 09"},
      {midnight, "h:nn am/pm", "12:07 am"},
      {noon, "h:nn AM/PM", "12:30 PM"},
      {noon, "hh", "12"},
      {noon, "\"day d\" d", "day d 25"},
      {noon, "DD.MM.YYYY", "25.12.2026"},
      {noon, "x@q!", "x@q!"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, c.time), c.expected) << c.format;
  // Plain text is cut at exactly the limit; for the long run of year letters below, only the upper
  // bound is required.
  EXPECT_EQ(FormatDateTime(std::string(400, 'x'), noon).size(), kDateTextMax);
  EXPECT_LE(FormatDateTime(std::string(200, 'Y').insert(0, "yyyy"), noon).size(), kDateTextMax);
}

}  // namespace
}  // namespace tessel
