/*
 * Builds engine sessions on recording fakes and drives them from a test. Each session pairs a
 * heap-held form with its view and connection, and the services table is filled before the first
 * one is made. Input enters as a command, a typed line or received bytes; results are read back
 * from the connection's lines and the terminal model.
 */
#include "tests/doubles/session_harness.h"

#include <QCoreApplication>

#include "session/headless/headless_session.h"
#include "session/language/com_defs.h"
#include "session/language/command_queue.h"
#include "session/net/receive.h"

namespace tessel {

SessionHarness::SessionHarness(const std::filesystem::path& definitions) {
  // Replaces the program-wide definitions, so they outlast this harness; an empty path keeps those
  // already loaded.
  if (!definitions.empty()) ProgramComDefs() = LoadComDefFile(definitions);
  // Tuesday 9 June 2026, 15:05:07.
  clock.now = LocalTime{2026, 6, 9, 15, 5, 7, 0, 2};
  services_.frame = &frame;
  services_.prompts = &prompts;
  services_.sound = &sound;
  services_.help = &help;
  services_.ini = &ini;
  services_.dde = &dde;
  services_.clock = &clock;
  services_.random = &random;
  services_.characters = &characters;
  AddSession("main");
  frame.current = &session();
  frame.editor = &editor;
  // A window the commands open is one more session that belongs to its owner.
  frame.newWindow = [this](TMUDForm& owner, const std::string& name, bool activate) {
    // Growing the session list here leaves owner valid, since forms live on the heap.
    TMUDForm& window = AddSession(name);
    window.MainWindow = &owner;
    if (activate) frame.current = &window;
    return &window;
  };
}

SessionHarness::~SessionHarness() {
  // The sessions go before the fakes they use; their queued commands with them.
  sessions_.clear();
}

TMUDForm& SessionHarness::AddSession(const std::string& name) {
  Entry entry;
  entry.view = std::make_unique<RecordingView>();
  auto connection = std::make_unique<OfflineConnection>();
  // The form takes ownership of the connection, so this raw pointer is valid only while the form
  // lives.
  entry.connection = connection.get();
  entry.form = std::make_unique<TMUDForm>(services_, std::move(connection), entry.view.get());
  TMUDForm& form = *entry.form;
  sessions_.push_back(std::move(entry));
  frame.sessions.push_back(&form);
  frame.names.push_back(name);
  return form;
}

void SessionHarness::run(const std::string& line, int index) {
  session(index).ExecuteCommand(line);
}

void SessionHarness::typed(const std::string& line, int index) {
  // History is newest first: after "a" then "b", index 0 is "b".
  frame.history.insert(frame.history.begin(), line);
  TypeLine(session(index), line);
}

void SessionHarness::feed(const std::string& bytes, int index) {
  // An index out of range, negative included, throws std::out_of_range.
  Entry& entry = sessions_.at(index);
  FeedReceived(*entry.form, *entry.connection, bytes);
}

std::vector<std::string> SessionHarness::sent(int index) const {
  return sessions_.at(index).connection->Lines();
}

std::vector<std::string> SessionHarness::screen(int index) const {
  return ScreenLines(sessions_.at(index).form->UserOut());
}

void SessionHarness::settle() {
  SettleQueue();
}

}  // namespace tessel
