#pragma once

// A frame with one session connected to a loopback server, and the keys a
// player types into its input line.

#include <QApplication>
#include <QTest>
#include <string>

#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "tests/frame/frame_fixture.h"

namespace tessel::test {

// A frame with one session connected to a loopback server.
struct KeysRig {
  KeysRig() {
    rig.frame->show();
    window = rig.frame->ConnectTo("127.0.0.1", server.Port());
    ok = WaitUntil([&] { return window->Session().IsConnected(); }, kWaitMs);
  }
  TMyEdit& In() { return rig.frame->UserIn(); }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&In(), static_cast<Qt::Key>(key), mods);
    QApplication::processEvents();
  }
  void TypeLine(const std::string& text) {
    In().clear();
    QTest::keyClicks(&In(), QString::fromStdString(text));
    Key(Qt::Key_Return);
  }
  // True once the game has had the text on a connection (the first, unless
  // the session connected again).
  bool Received(const std::string& text, std::size_t client = 0) {
    return WaitUntil(
        [&] {
          return client < server.received.size() &&
                 server.received[client].find(text) != std::string::npos;
        },
        kWaitMs);
  }
  FrameRig rig;
  LoopbackServer server;
  SessionWindow* window = nullptr;
  bool ok = false;
};

}  // namespace tessel::test
