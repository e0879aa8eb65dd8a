#pragma once

// A session with everything around it recorded, for the engine's tests: a
// TMUDForm with real settings and a real terminal model, the recording fakes
// of fake_services.h as its frame and services, a clock that stands still and
// a seeded random source. Further sessions can be added
// (named, for the commands that address sessions by name).
//
// It uses the program's command definitions as they are loaded; the
// constructor loads a file when given one.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/headless/headless_services.h"
#include "session/mud_form.h"
#include "tests/doubles/fake_services.h"

namespace tessel {

class SessionHarness {
 public:
  // With a definitions file, the program's definitions are loaded from it.
  explicit SessionHarness(const std::filesystem::path& definitions = {});
  ~SessionHarness();
  SessionHarness(const SessionHarness&) = delete;
  SessionHarness& operator=(const SessionHarness&) = delete;

  // Adds a session with a name (found by the fake frame's FindMUD).
  TMUDForm& AddSession(const std::string& name);
  // The first session, or another by its position (0-based).
  TMUDForm& session(int index = 0) { return *sessions_.at(index).form; }

  // Runs a line now, as a script would.
  void run(const std::string& line, int index = 0);
  // Enters a line as the user types it: queued with the typed-input flag,
  // then run by the frame's message, which this waits for.
  void typed(const std::string& line, int index = 0);
  // Bytes as they arrive from the game, through the receive path; returns
  // when they are processed.
  void feed(const std::string& bytes, int index = 0);
  // The recording connection of a session: the bytes sent, and how much it
  // takes.
  OfflineConnection& connection(int index = 0) { return *sessions_.at(index).connection; }
  // The window of a session, as far as the engine shows things in it.
  RecordingView& view(int index = 0) { return *sessions_.at(index).view; }
  // The lines sent to the game so far.
  std::vector<std::string> sent(int index = 0) const;
  // The text of the terminal's logical lines, the unfinished last one
  // included when it holds text.
  std::vector<std::string> screen(int index = 0) const;

  // Lets posted messages run until the command queue is empty.
  void settle();

  FakeFrame frame;
  FakePrompts prompts;
  FakeSound sound;
  FakeHelp help;
  FakeIni ini;
  FakeDde dde;
  FixedClock clock;
  SeededRandom random{1};
  FakeCharacters characters;
  // The command editor's text area, which the capture commands write into.
  TermModel editor;

 private:
  struct Entry {
    std::unique_ptr<RecordingView> view;
    OfflineConnection* connection = nullptr;
    std::unique_ptr<TMUDForm> form;
  };
  EngineServices services_;
  std::vector<Entry> sessions_;
};

}  // namespace tessel
