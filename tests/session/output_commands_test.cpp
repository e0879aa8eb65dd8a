#include "session/commands/output_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session/language/com_defs.h"
#include "session/net/connection.h"
#include "session/trigger_loop.h"
#include "tests/doubles/session_harness.h"

namespace tessel {
namespace {

using Lines = std::vector<std::string>;

std::filesystem::path Definitions() {
  return std::filesystem::path(TESSEL_BINARY_DIR) / "frame" / "TESSEL.DAT";
}

// Columns whose foreground is red (R), bright red (r) or anything else (.).
std::string Reds(const TermModel& term, int line, std::size_t width) {
  std::string out;
  for (std::size_t col = 0; col < width; ++col) {
    const int fg = term.GetAttrAt({static_cast<int>(col), line}, true) & 15;
    out += fg == 4 ? 'R' : fg == 12 ? 'r' : '.';
  }
  return out;
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class OutputCommands : public testing::Test {
 protected:
  void TearDown() override { ProgramComDefs() = {}; }
  TMUDForm& s() { return h.session(); }
  TriggerRec* Trigger(const std::string& pattern) {
    int at = s().Prefs().FindTrigger("", pattern);
    return s().Prefs().TriggerAt(at);
  }
  SessionHarness h{Definitions()};
};

TEST_F(OutputCommands, GagOutsideAndInsideTriggers) {
  // Outside a trigger the last line goes at once.
  h.feed("one\r\ntwo\r\n");
  h.run("#gag");
  EXPECT_EQ(h.screen(), Lines{"one"});

  // Inside, the received line and the next two go.
  SessionHarness three(Definitions());
  three.session().Prefs().SetTrigger("orc", "#gag 3", "");
  three.feed("an orc\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(three.screen(), Lines{"d"});

  // Outside with a count: the last line now, the next two received ones.
  SessionHarness later(Definitions());
  later.feed("shown\r\ngone\r\n");
  later.run("#gag 3");
  later.feed("b\r\nc\r\nd\r\n");
  EXPECT_EQ(later.screen(), (Lines{"shown", "d"}));

  // Ungag in the same trigger keeps the line.
  SessionHarness kept(Definitions());
  kept.session().Prefs().SetTrigger("orc", "#gag;#ungag", "");
  kept.feed("an orc\r\na cat\r\n");
  EXPECT_EQ(kept.screen(), (Lines{"an orc", "a cat"}));
}

TEST_F(OutputCommands, GaggedLinesNeverReachTheMapper) {
  FakeMapWindow map;
  s().SetMapWindow(&map);
  s().Prefs().MapperOn = true;
  h.run("#gag {orc}");
  h.feed("an orc\r\na cat\r\n");
  EXPECT_EQ(h.screen(), Lines{"a cat"});
  EXPECT_EQ(map.calls, Lines{"MapParseLine a cat"});
  s().SetMapWindow(nullptr);
}

TEST_F(OutputCommands, PatternFormsDefineTriggersWithTheSessionsCommandCharacter) {
  s().Prefs().ComChar = '/';
  struct Case {
    std::string line, pattern, command;
  };
  const std::vector<Case> cases = {
      {"/color red {a}", "a", "/cw red"},
      {"/cw {bold,blue} {b}", "b", "/cw bold,blue"},
      {"/highlite {c}", "c", "/highlite"},
      {"/highlite yellow {d}", "d", "/cw yellow"},
      {"/sub {goblin} {e}", "e", "/sub {goblin}"},
      {"/gag {f}", "f", "/gag"},
      {"/nomap {g}", "g", "/nomap"},
  };
  for (const Case& c : cases) {
    h.run(c.line);
    TriggerRec* t = Trigger(c.pattern);
    ASSERT_NE(t, nullptr) << c.line;
    EXPECT_EQ(t->Command, c.command) << c.line;
    EXPECT_TRUE(t->Enabled && t->EnableOnLoad && t->OnNewline && t->TrigOnTrig) << c.line;
    EXPECT_FALSE(t->IsAlarm || t->OnPrompt || t->CaseSensitive || t->Verbatim) << c.line;
  }
}

TEST_F(OutputCommands, ColourAndSubstituteActOnTheMatchedText) {
  h.run("#cw red {cat}");
  h.feed("a cat sees a cat\r\n");
  EXPECT_EQ(Reds(s().UserOut(), 0, 16), "..RRR........RRR");

  // The replacement, then coloured in the same trigger.
  SessionHarness sub(Definitions());
  sub.session().Prefs().SetTrigger("cat", "#sub dog;#cw red", "");
  sub.feed("a cat and a cat\r\n");
  EXPECT_EQ(sub.screen(), Lines{"a dog and a dog"});
  EXPECT_EQ(Reds(sub.session().UserOut(), 0, 15), "..RRR.......RRR");

  // The pattern form: replacement first, then the pattern.
  SessionHarness form(Definitions());
  form.run("#sub {dog} {cat}");
  form.feed("an orc\r\na cat\r\n");
  EXPECT_EQ(form.screen(), (Lines{"an orc", "a dog"}));
  // A replacement of several words, with escaped characters in it.
  form.run("#sub {big ~;orc~}} {orc}");
  form.feed("an orc\r\n");
  EXPECT_EQ(form.screen(), (Lines{"an orc", "a dog", "an big ;orc}"}));
}

TEST_F(OutputCommands, WholeLineColourAndHighlight) {
  h.feed("plain words\r\n");
  h.run("#color red");
  EXPECT_EQ(Reds(s().UserOut(), 0, 11), "RRRRRRRRRRR");
  // Without a match span, the match forms change nothing.
  h.feed("more\r\n");
  h.run("#cw red");
  h.run("#sub x");
  EXPECT_EQ(h.screen(), (Lines{"plain words", "more"}));
  EXPECT_EQ(Reds(s().UserOut(), 1, 4), "....");
  const Attr before = s().UserOut().GetAttrAt({0, 1}, true);
  h.run("#highlite");
  EXPECT_EQ(s().UserOut().GetAttrAt({0, 1}, true), before ^ 128);
  EXPECT_EQ(s().UserOut().GetAttrAt({3, 1}, true), before ^ 128);
}

TEST_F(OutputCommands, CaptureIntoTheEditorAndIntoWindows) {
  // No window named: the command editor, until capture off.
  h.run("#capture");
  h.feed("first\r\nsecond\r\n");
  h.run("#endcapture");
  h.feed("third\r\n");
  const std::string editor = h.editor.GetRangeText({0, 0}, {-1, h.editor.GetLineCount()}, false);
  EXPECT_NE(editor.find("first"), std::string::npos);
  EXPECT_NE(editor.find("second"), std::string::npos);
  EXPECT_EQ(editor.find("third"), std::string::npos);
  EXPECT_TRUE(Has(h.frame.calls, "ShowCommandEditor"));

  // Count 0: the lines that follow, up to an empty one.
  h.run("#caplines 0 notes");
  ASSERT_EQ(h.frame.sessions.size(), 2u);
  EXPECT_TRUE(Has(h.frame.calls, "NewWindow notes 0"));
  EXPECT_EQ(h.frame.current, &s());  // not made the active one
  h.feed("a\r\nb\r\n\r\nc\r\n");
  EXPECT_EQ(h.screen(1), (Lines{"a", "b"}));
  // The window's tab says it has text to read.
  EXPECT_EQ(h.session(1).Link().SessionState, kStateConnected);

  // A count: the last lines at once, into the window of that name.
  h.run("#caplines 2 notes");
  EXPECT_EQ(h.screen(1), (Lines{"a", "b", "", "c"}));
  // A single word that is no number names the window: one line.
  h.run("#caplines notes");
  EXPECT_EQ(h.screen(1).back(), "c");
}

TEST_F(OutputCommands, MessagesAndWhereTheyShow) {
  s().Prefs().EchoMessages = false;
  h.run("#say hidden");
  h.run("#show {shown}");
  h.run("#show \"quoted\"");
  EXPECT_EQ(h.screen(), (Lines{"shown", "quoted"}));

  // Game text runs the triggers.
  s().Prefs().EchoMessages = true;
  s().Prefs().SetTrigger("knock", "#say heard", "");
  h.run("#gametext a knock");
  EXPECT_EQ(h.screen(), (Lines{"shown", "quoted", "a knock", "heard"}));

  // The active window shows it, even with its messages off.
  TMUDForm& other = h.AddSession("other");
  other.Prefs().EchoMessages = false;
  h.frame.current = &other;
  h.run("#active {over there}");
  EXPECT_EQ(h.screen(1), Lines{"over there"});
  EXPECT_FALSE(other.Prefs().EchoMessages);
}

TEST_F(OutputCommands, SearchWritesTheMatchingLinesAgain) {
  h.feed("an orc\r\nx\r\nORC two\r\norc three\r\ny\r\nfour orc\r\nfive orc\r\n");
  h.run("#search orc 2");
  Lines screen = h.screen();
  ASSERT_EQ(screen.size(), 9u);
  EXPECT_EQ(screen[7], "an orc");
  EXPECT_EQ(screen[8], "ORC two");
  // No count: every line, the ones written again not found again.
  h.run("#search three");
  h.run("#search orc");
  screen = h.screen();
  EXPECT_EQ(screen.size(), 9u + 1u + 8u);
  EXPECT_EQ(screen.back(), "orc three");
}

TEST_F(OutputCommands, InformationCommands) {
  h.run("#args a b");
  h.run("#version");
  EXPECT_EQ(h.screen(),
            (Lines{"0: <a b> <>", "1: <a> <a b>", "2: <b> <b>", "Tessel Version: 1.0"}));
  h.run("#memory");
  EXPECT_NE(h.screen().back().find(" bytes available"), std::string::npos);
  h.run("#about");
  EXPECT_NE(h.screen().back().find("http"), std::string::npos);
}

TEST_F(OutputCommands, ViewInputHistoryHelpAndAddresses) {
  h.run("#split");
  EXPECT_NE(s().UserOut().SplitPos(), 0);
  h.run("#split");
  EXPECT_EQ(s().UserOut().SplitPos(), 0);
  h.run("#split 1");
  EXPECT_NE(s().UserOut().SplitPos(), 0);
  EXPECT_EQ(h.view().calls.back(), "SetSplitButton down");
  h.run("#wrap 60");
  EXPECT_EQ(s().UserOut().WordWrap(), 60);
  h.run("#wrap");
  EXPECT_EQ(s().UserOut().WordWrap(), -1);

  h.frame.history = {"c", "b", "a"};
  h.frame.historyIndex = 1;
  h.run("#histnext");
  h.run("#histprev");
  h.run("#message 30 read this");
  h.run("#message read that");
  h.run("#input go north");
  h.run("#history");
  h.run("#history window");
  h.run("#url https://example.org/x");
  h.run("#url file:///etc/passwd");
  const Lines expected = {"RecallHistory 0",
                          "RecallHistory 1",
                          "ShowMessageWindow 30 read this",
                          "ShowMessageWindow 10 read that",
                          "SetInputText go north",
                          "ShowHistoryMenu",
                          "OpenHistoryWindow",
                          "OpenURL https://example.org/x"};
  Lines calls;
  for (const auto& c : h.frame.calls)
    if (c != "RepaintTabs") calls.push_back(c);
  EXPECT_EQ(calls, expected);

  h.run("#help");
  h.run("#help gag");
  h.run("#help nosuchcommand");
  EXPECT_EQ(h.help.calls, (Lines{"ShowContents", "ShowTopic gag"}));
}

TEST_F(OutputCommands, WindowsTheFrameCannotOpenYetSaySo) {
  h.frame.newWindow = nullptr;
  h.frame.editor = nullptr;
  h.run("#capture");
  h.run("#caplines 3 elsewhere");
  Lines screen = h.screen();
  EXPECT_EQ(screen, (Lines{"Capture text ON", "capture: not available yet",
                           "caplines: not available yet"}));
}

}  // namespace
}  // namespace tessel
