// Bytes from a game server through a session's receive path and trigger
// loop: telnet commands, sound tags, line ends, colour escapes and long lines,
// in two reads cut anywhere. Nothing a server sends may crash the session,
// make it loop or leave bytes it can process unprocessed.
#include "session/net/receive.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/sys_vars.h"
#include "session/trigger_loop.h"
#include "tests/doubles/session_harness.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void AddTriggers(tessel::PrefData& prefs) {
  prefs.SetTrigger("%1 tells you %2", "reply %2", "");
  prefs.SetTrigger("$", "empty", "");
  prefs.SetTrigger("^You die$", "dead", "").item->Verbatim = true;
  prefs.SetTrigger("a$b", "two lines", "");
  prefs.SetTrigger("*[31m*", "red", "").item->IsColor = true;
  tessel::TriggerRec* prompt = prefs.SetTrigger("> ", "prompt", "").item;
  prompt->OnPrompt = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > 16384) return 0;
  static int argc = 1;
  static char name[] = "fuzz_receive";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  static_cast<void>(app);

  tessel::SessionHarness h;
  tessel::TMUDForm& s = h.session();
  tessel::PrefData& prefs = s.Prefs();
  AddTriggers(prefs);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::size_t cut = 0;
  if (!bytes.empty()) {
    // The first byte chooses the options and where the data is cut.
    const auto options = static_cast<unsigned char>(bytes[0]);
    prefs.CrLfMode = static_cast<std::int16_t>(options & 3);
    prefs.MspShow = (options & 4) != 0;
    prefs.TelnetOptions = (options & 8) == 0;
    prefs.GagPassword = (options & 16) != 0;
    prefs.SysVarValues[tessel::kSysPass] = "pw";
    bytes.erase(0, 1);
    cut = bytes.empty() ? 0 : (options * 131u) % (bytes.size() + 1);
  }
  tessel::ReceivePath& r = s.Receive();
  for (const std::string& part : {bytes.substr(0, cut), bytes.substr(cut)}) {
    r.AppendReceived(part);
    // Each call takes at least one line or piece, so this ends.
    for (std::size_t rounds = 0; r.HasWork(); ++rounds) {
      Check(rounds <= part.size() + 4 + 2 * tessel::ReceivePath::kMspArgsMax);
      r.ProcessIncoming(nullptr, 0, true);
    }
  }
  // Only an unfinished telnet command may wait, and only a short one.
  Check(r.Unread() <= tessel::ReceivePath::kTelnetHoldMax);
  Check(s.UserOut().PositionStack().empty());
  Check(s.Triggers().SpanStart < 0);
  return 0;
}
