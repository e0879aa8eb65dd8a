/*
 * Builds a session on in-memory services and drives it from outside by pumping the Qt event loop.
 * Typed lines enter the command queue and game bytes enter the receive path; both then wait until
 * the work is done, within a fixed number of rounds. The screen can be read back afterwards as
 * logical lines. The event loop must be pumped on the thread that owns the session's messages.
 */
#include "session/headless/headless_session.h"

#include <QCoreApplication>
#include <algorithm>

#include "session/headless/headless_services.h"
#include "session/language/com_defs.h"
#include "session/language/command_queue.h"
#include "session/mud_form.h"
#include "session/net/receive.h"

namespace tessel {

HeadlessSession::HeadlessSession(const std::filesystem::path& definitions) {
  // The list belongs to the whole program: loading replaces it for other sessions too, and an
  // empty path keeps what is there.
  if (!definitions.empty()) ProgramComDefs() = LoadComDefFile(definitions);
  clock.now = LocalTime{2026, 6, 9, 15, 5, 7, 0, 2};
  EngineServices services;
  services.frame = &frame;
  services.prompts = &prompts;
  services.sound = &sound;
  services.help = &help;
  services.ini = &ini;
  services.dde = &dde;
  services.clock = &clock;
  services.random = &random;
  services.characters = &characters;
  auto connection = std::make_unique<OfflineConnection>();
  // Taken before the move below, which leaves `connection` empty; the form owns the object from
  // then on.
  offline = connection.get();
  form = std::make_unique<TMUDForm>(services, std::move(connection), &view);
  frame.sessions.push_back(form.get());
  frame.names.push_back("main");
  frame.current = form.get();
}

// The session goes before the services it uses, its queued commands with it.
HeadlessSession::~HeadlessSession() = default;

void TypeLine(TMUDForm& form, const std::string& line) {
  bool saved = form.TypedInput;
  form.TypedInput = true;
  form.QueueCommand(line);
  // The flag covers queueing alone; commands run by SettleQueue see the earlier value.
  form.TypedInput = saved;
  SettleQueue();
}

void FeedReceived(TMUDForm& form, OfflineConnection& offline, const std::string& bytes) {
  // As the socket delivers them: read, then processed line by line.
  if (form.GetConnection() != &offline) {
    form.Receive().AppendReceived(bytes);
    form.Post(SessionMsg::ProcessLine);
    for (int round = 0; round < 1000000 && form.Receive().HasWork(); ++round) {
      QCoreApplication::processEvents();
    }
    SettleQueue();
    return;
  }
  // The game's bytes wait a socket's worth at a time: a long feed put there
  // at once would be cut from the front of one long string at every read.
  constexpr std::size_t kSocketBytes = 1 << 16;
  std::size_t given = 0;
  for (int round = 0; round < 1000000; ++round) {
    // Tops up below 64 KiB, so 150000 bytes go in as 65536, 65536 and 18928.
    if (given < bytes.size() && offline.incoming.size() < kSocketBytes) {
      const std::size_t n = std::min(kSocketBytes, bytes.size() - given);
      offline.incoming.append(bytes, given, n);
      given += n;
      form.MUDSockRead();
    }
    // All three must hold: received work done, nothing left to read, and nothing still to be
    // given.
    if (!form.Receive().HasWork() && offline.incoming.empty() && given == bytes.size()) break;
    QCoreApplication::processEvents();
  }
  SettleQueue();
}

void SettleQueue() {
  for (int round = 0; round < 100000 && !CommandQueue().Empty(); ++round) {
    QCoreApplication::processEvents();
  }
  // Once more after the queue is empty, for messages the last command posted.
  QCoreApplication::processEvents();
}

std::vector<std::string> ScreenLines(const TermModel& term) {
  std::vector<std::string> lines;
  std::string logical;
  bool open = false;
  for (int i = 0; i < term.GetLineCount(); ++i) {
    const TermLine& line = term.Line(i);
    logical.append(line.Text().substr(0, static_cast<std::size_t>(line.TextLength())));
    open = true;
    // Rows with another ending continue in the next row and are joined to it.
    if (line.LineEnd() == '\r') {
      lines.push_back(std::move(logical));
      // A moved-from string has unspecified content, so it must be cleared before reuse.
      logical.clear();
      open = false;
    }
  }
  if (open && !logical.empty()) lines.push_back(std::move(logical));
  return lines;
}

}  // namespace tessel
