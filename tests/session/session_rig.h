#pragma once

// The session harness as the pipeline tests use it: every session starts
// from the shipped DEFAULT.MUD (so the direction table is the one a player
// has), and every byte written into a session's window is kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/mud_file.h"
#include "tests/doubles/session_harness.h"
#include "session/language/com_defs.h"

namespace tessel::test {

class SessionRig {
 public:
  SessionRig() : harness(ProgramFolder() / "TESSEL.DAT") { Prepare(harness.session()); }
  ~SessionRig() {
    for (TMUDForm* s : frame.sessions) s->IncomingTap = nullptr;
  }

  static std::filesystem::path ProgramFolder() {
    return std::filesystem::path(TESSEL_BINARY_DIR) / "frame";
  }
  // The shipped defaults, into a session's settings.
  static void LoadDefaults(TMUDForm& s) {
    LoadSettings((ProgramFolder() / "DEFAULT.MUD").string(), s.Prefs());
  }

  // Another session; window number = its position + 1.
  TMUDForm& Add(const std::string& name) { return Prepare(harness.AddSession(name)); }
  TMUDForm& session(int index = 0) { return harness.session(index); }
  OfflineConnection& connection(int index = 0) { return harness.connection(index); }

  std::vector<std::string> Sent(int index = 0) const { return harness.sent(index); }
  const std::string& Bytes(int index = 0) { return connection(index).bytes; }
  void ClearSent() {
    for (std::size_t i = 0; i < frame.sessions.size(); ++i)
      connection(static_cast<int>(i)).bytes.clear();
    shown.clear();
  }
  void Run(const std::string& line, int index = 0) { harness.run(line, index); }
  void Typed(const std::string& line, int index = 0) { harness.typed(line, index); }

  // Message lines shown: the text between the colour escapes.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& s : shown) {
      const std::string& b = s.bytes;
      if (b.size() >= 5 && b.compare(0, 2, "\x1b]") == 0) {
        std::size_t end = b.find("\x1b]", 3);
        out.push_back(b.substr(3, end == std::string::npos ? std::string::npos : end - 3));
      }
    }
    return out;
  }

  struct Shown {
    TMUDForm* session;
    std::string bytes;
    bool serverText;
  };

  SessionHarness harness;
  FakeFrame& frame = harness.frame;
  FakePrompts& prompts = harness.prompts;
  std::vector<Shown> shown;

 private:
  TMUDForm& Prepare(TMUDForm& s) {
    LoadDefaults(s);
    s.IncomingTap = [this, &s](std::string_view bytes, bool serverText) {
      shown.push_back({&s, std::string(bytes), serverText});
    };
    return s;
  }
};

}  // namespace tessel::test
