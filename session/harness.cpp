/*
 * Drives TMUDForm sessions against fake services, so that a test can give them input and look at
 * the outcome. The fakes are shared by all sessions of a harness, while each session has its own
 * view and fake connection. Input enters through run, typed or feed; the last two also pump Qt
 * events until the work is done or a bound is reached, whereas run does not. Results are read back
 * with sent and screen.
 */
#include "session/harness.h"

#include <QCoreApplication>

#include "session/language/com_defs.h"
#include "session/language/command_queue.h"
#include "session/net/receive.h"

namespace tessel {

SessionHarness::SessionHarness(const std::filesystem::path& definitions) {
  // This replaces the program-wide definitions, so it outlasts the harness; an empty path keeps
  // those in place.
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
  // services_ has to be filled by now, because the form receives it on construction.
  AddSession("main");
  frame.current = &session();
}

SessionHarness::~SessionHarness() {
  // The sessions go before the fakes they use; their queued commands with them.
  sessions_.clear();
}

TMUDForm& SessionHarness::AddSession(const std::string& name) {
  Entry entry;
  entry.view = std::make_unique<RecordingView>();
  auto connection = std::make_unique<FakeConnection>();
  // The form takes over the connection, so its plain pointer is kept here for feed and sent.
  entry.connection = connection.get();
  entry.form = std::make_unique<TMUDForm>(services_, std::move(connection), entry.view.get());
  // Refers to the form itself, not to the entry, so it stays valid when the entry moves into
  // sessions_.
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
  TMUDForm& form = session(index);
  frame.history.insert(frame.history.begin(), line);
  bool saved = form.TypedInput;
  form.TypedInput = true;
  form.QueueCommand(line);
  // The flag is put back before settle, so it covers the queueing but not the events processed
  // afterwards.
  form.TypedInput = saved;
  settle();
}

void SessionHarness::feed(const std::string& bytes, int index) {
  // As the socket delivers them: read, then processed one line per message.
  Entry& entry = sessions_.at(index);
  TMUDForm& form = *entry.form;
  if (form.GetConnection() == entry.connection) {
    entry.connection->incoming += bytes;
    form.MUDSockRead();
  } else {
    // The session has a connection of its own: the bytes join its input.
    form.Receive().AppendReceived(bytes);
    form.Post(SessionMsg::ProcessLine);
  }
  for (int round = 0; round < 1000000; ++round) {
    if (!form.Receive().HasWork() && entry.connection->incoming.empty()) break;
    QCoreApplication::processEvents();
  }
  settle();
}

std::vector<std::string> SessionHarness::sent(int index) const {
  return sessions_.at(index).connection->Lines();
}

// Joins rows until one ends in a carriage return: "abc" without one, then "def" with one, come
// back as the single line "abcdef".
std::vector<std::string> SessionHarness::screen(int index) const {
  const TermModel& term = sessions_.at(index).form->UserOut();
  std::vector<std::string> lines;
  std::string logical;
  bool open = false;
  for (int i = 0; i < term.GetLineCount(); ++i) {
    const TermLine& line = term.Line(i);
    logical.append(line.Text().substr(0, static_cast<std::size_t>(line.TextLength())));
    open = true;
    if (line.LineEnd() == '\r') {
      lines.push_back(std::move(logical));
      logical.clear();
      open = false;
    }
  }
  // A last line that is still open, such as a prompt, is reported only if it has text.
  if (open && !logical.empty()) lines.push_back(std::move(logical));
  return lines;
}

void SessionHarness::settle() {
  // Bounded, so a command that keeps queueing more cannot hang a test.
  for (int round = 0; round < 100000 && !CommandQueue().Empty(); ++round) {
    QCoreApplication::processEvents();
  }
  // One more pass for events still pending once the queue is empty, or when it was empty from the
  // start.
  QCoreApplication::processEvents();
}

}  // namespace tessel
