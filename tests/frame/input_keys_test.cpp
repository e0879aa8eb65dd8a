/*
 * Sends real key events to the frame's input line and checks both the text left there and the
 * bytes the game receives, then covers printing a session's buffer and opening sessions from
 * start-up arguments. The key tests use KeysRig and stop at once if its session did not connect;
 * the others build a FrameRig directly. Received looks for its text anywhere in the stream, so a
 * string holding two lines also proves their order.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QTest>

#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "session/net/connection.h"
#include "tests/frame/frame_fixture.h"
#include "tests/frame/keys_rig.h"

namespace tessel {
namespace {

using test::FrameRig;
using test::KeysRig;
using test::kWaitMs;
using test::LoopbackServer;
using test::WaitUntil;

TEST(InputLine, UpRecallsAnEarlierLineAndTabCompletesFromHistory) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  k.TypeLine("first");
  k.TypeLine("second");
  k.TypeLine("third");
  ASSERT_TRUE(k.Received("third\r\n"));
  k.In().clear();
  k.Key(Qt::Key_Up);
  // Each Up goes one entry further back: third, then second.
  k.Key(Qt::Key_Up);
  EXPECT_EQ(k.In().text(), "second");
  k.Key(Qt::Key_Return);
  ASSERT_TRUE(k.Received("third\r\nsecond\r\n"));

  // "!!" after a word completes to the newest line.
  k.In().clear();
  QTest::keyClicks(&k.In(), "say !!");
  k.Key(Qt::Key_Tab);
  // Second is now the newest line, ahead of third, because it was recalled and sent again above.
  EXPECT_EQ(k.In().text(), "say second");
  // A typed prefix and Up finds the newest line that begins with it.
  k.In().clear();
  QTest::keyClicks(&k.In(), "fi");
  k.Key(Qt::Key_Up);
  EXPECT_EQ(k.In().text(), "first");
}

TEST(InputLine, EscapeAndCtrlBackspaceEmptyTheLine) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  k.In().setText("half a line");
  k.Key(Qt::Key_Escape);
  EXPECT_TRUE(k.In().text().isEmpty());
  // Escape also stops a running line, loop or file command.
  EXPECT_TRUE(k.rig.frame->Abort());
  k.In().setText("half a line");
  k.Key(Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_TRUE(k.In().text().isEmpty());
  // Ctrl+Backspace only empties the text: no abort is pending after it, unlike after Escape.
  EXPECT_FALSE(k.rig.frame->Abort());
}

TEST(InputLine, AMacroKeySendsItsCommandAndAnAliasExpandsOnTab) {
  KeysRig k;
  ASSERT_TRUE(k.ok);
  PrefData& prefs = k.window->Session().Prefs();
  // Macros are looked up by virtual-key code, here 116, and a modifier mask where 0 means no
  // modifier, not by Qt's key values.
  prefs.SetMacro(0x74 /* F5 */, 0, "kill goblin");
  k.In().setText("kept");
  k.Key(Qt::Key_F5);
  ASSERT_TRUE(k.Received("kill goblin\r\n"));
  // The macro's command goes out without passing through the input line, so a half-typed line
  // survives.
  EXPECT_EQ(k.In().text(), "kept");
  k.window->Session().ExecuteCommand("#alias kk {kick kobold}");
  k.In().clear();
  QTest::keyClicks(&k.In(), "do kk");
  k.Key(Qt::Key_Tab);
  // Only the word before the cursor is expanded; "do" stays as typed.
  EXPECT_EQ(k.In().text(), "do kick kobold");
}

TEST(Printing, TheBufferPrintsToPdfWithItsTitleAndPageNumber) {
  FrameRig rig;
  rig.frame->show();
  SessionWindow* w = rig.frame->NewWindow("Bob", "", "", "", nullptr, true, false);
  w->Session().Character().Title = "Realm";
  // The caption is rebuilt after the title changes, so that it reads Bob (Realm) before printing
  // starts.
  w->UpdateCaption();
  for (const char* line : {"one", "two", "three"}) w->Session().EchoText(line, 7);
  const std::string pdf = (rig.dir.path() / "out.pdf").string();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  const PrintReport report = rig.frame->PrintBuffer(*w, printer, nullptr);
  ASSERT_EQ(report.status, PrintStatus::kPrinted);
  QProcess text;
  // This needs the pdftotext program on the path; "-" makes it write to standard output.
  text.start("pdftotext", {QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(text.waitForFinished(kWaitMs));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  // A count of exactly 1 catches a line printed twice as well as one left out.
  for (const char* line : {"one", "two", "three"})
    EXPECT_EQ(out.count(QRegularExpression(QString("\\b") + line + "\\b")), 1) << line << "\n"
                                                                               << out.toStdString();
  EXPECT_TRUE(out.contains("Bob (Realm)")) << out.toStdString();
  EXPECT_TRUE(out.contains("Page 1")) << out.toStdString();
}

TEST(Startup, TheCommandLineOpensWhatItNames) {
  FrameRig rig;
  rig.frame->show();
  LoopbackServer server;
  rig.frame->RunStartup({"127.0.0.1:" + std::to_string(server.Port())});
  // The window exists as soon as RunStartup returns, but the connection is completed by the event
  // loop, hence the wait below.
  ASSERT_EQ(rig.frame->WindowList().size(), 1u);
  EXPECT_TRUE(WaitUntil([&] { return server.clients.size() == 1; }, kWaitMs));

  // A file of commands runs in an empty window.
  const auto file = rig.dir.write("cmds.txt", "#var greeting hello\r\n; a comment\r\n");
  rig.frame->RunStartup({file.string()});
  ASSERT_EQ(rig.frame->WindowList().size(), 2u);
  // The first window stays open, so the file's window is at index 1.
  EXPECT_EQ(rig.frame->WindowList()[1]->Session().Prefs().AliasValue("@greeting"), "hello");

  // An unknown character is reported.
  rig.frame->RunStartup({"Nobody"});
  // The rig records the message instead of showing it, with "message " in front of its text.
  EXPECT_NE(std::find(rig.questions->asked.begin(), rig.questions->asked.end(),
                      "message Cannot find character: Nobody"),
            rig.questions->asked.end());
}

}  // namespace
}  // namespace tessel
