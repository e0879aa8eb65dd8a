#pragma once

// Sessions without windows, driven line by line: what `tessel-tool run` and
// the engine's tests use. A session has real settings, a real terminal model
// and the program's command definitions; the services around it are given by
// the owner (the headless ones of headless_services.h for the tool, recording
// ones in the tests).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "session/headless/headless_services.h"

namespace tessel {

class TermModel;
class TMUDForm;

// One session with the services of a session without windows, on a clock
// that stands at Tuesday 9 June 2026, 15:05:07. With a definitions file the
// program's command definitions are loaded from it first.
class HeadlessSession {
 public:
  explicit HeadlessSession(const std::filesystem::path& definitions = {});
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  HeadlessFrame frame;
  HeadlessPrompts prompts;
  HeadlessSound sound;
  HeadlessHelp help;
  HeadlessIni ini;
  HeadlessDde dde;
  FixedClock clock;
  SeededRandom random{1};
  HeadlessCharacters characters;
  HeadlessView view;
  // The session's first connection, kept alive when another replaces it.
  OfflineConnection* offline = nullptr;
  std::unique_ptr<TMUDForm> form;
};

// Enters a line as the user types it: queued with the typed-input flag, then
// run by the frame's message, which this waits for.
void TypeLine(TMUDForm& form, const std::string& line);

// Bytes as they arrive from the game, through the receive path: read through
// the session's offline connection when it still has it (`offline`), else
// joined to the input of the connection it has; returns when they are
// processed.
void FeedReceived(TMUDForm& form, OfflineConnection& offline, const std::string& bytes);

// Lets posted messages run until the command queue is empty (bounded, so a
// command that keeps queueing more cannot hang).
void SettleQueue();

// The text of the terminal's logical lines, the unfinished last one included
// when it holds text.
std::vector<std::string> ScreenLines(const TermModel& term);

}  // namespace tessel
