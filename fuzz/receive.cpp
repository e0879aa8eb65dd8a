// Bytes from a game server through a session's receive path and trigger
// loop: telnet commands and subnegotiations, sound tags, line ends, colour
// escapes and long lines, in reads cut anywhere. Nothing a server sends may crash the session,
// make it loop or leave bytes it can process unprocessed.
#include "session/net/receive.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/sys_vars.h"
#include "fuzz/fuzz_options.h"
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
  // Red text: "31m" is in the line's colour codes only where the text is red.
  prefs.SetTrigger("*31m*", "red", "").item->IsColor = true;
  tessel::TriggerRec* prompt = prefs.SetTrigger("> ", "prompt", "").item;
  prompt->OnPrompt = true;
}

// The largest input: room for a line longer than the cut and a
// subnegotiation longer than the hold, each in many reads.
constexpr std::size_t kMaxInput = 2 * tessel::ReceivePath::kLineCut;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tessel::fuzz::DefaultMaxLen(argc, argv, static_cast<int>(kMaxInput));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs only repeat what shorter ones reach, more slowly.
  if (size > kMaxInput) return 0;
  static int argc = 1;
  static char name[] = "fuzz_receive";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  static_cast<void>(app);

  tessel::SessionHarness h;
  tessel::TMUDForm& s = h.session();
  tessel::PrefData& prefs = s.Prefs();
  AddTriggers(prefs);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  unsigned options = 0;
  if (!bytes.empty()) {
    // The first byte chooses the options and how the data is cut into reads.
    options = static_cast<unsigned char>(bytes[0]);
    prefs.CrLfMode = static_cast<std::int16_t>(options & 3);
    prefs.MspShow = (options & 4) != 0;
    prefs.TelnetOptions = (options & 8) == 0;
    prefs.GagPassword = (options & 16) != 0;
    prefs.MspOn = (options & 64) == 0;
    prefs.SysVarValues[tessel::kSysPass] = "pw";
    bytes.remove_prefix(1);
  }
  tessel::ReceivePath& r = s.Receive();
  // Reads of sizes from a small generator seeded by the options, as TCP
  // cuts a stream anywhere: a few bytes each, or up to past the hold for
  // an unfinished telnet command, so that a long subnegotiation is skipped
  // across several reads.
  std::uint32_t state = 2463534242u ^ options;
  std::size_t at = 0;
  do {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const std::size_t n =
        std::min(bytes.size() - at,
                 1 + state % (options & 32 ? 7 : 2 * tessel::ReceivePath::kTelnetHoldMax));
    r.AppendReceived(bytes.substr(at, n));
    at += n;
    // Each call takes at least one line or piece, so this ends.
    const std::size_t most = r.Unread() + 4 + 2 * tessel::ReceivePath::kMspArgsMax;
    for (std::size_t rounds = 0; r.HasWork(); ++rounds) {
      Check(rounds <= most);
      r.ProcessIncoming(nullptr, 0, true);
    }
  } while (at < bytes.size());
  // Only an unfinished telnet command may wait, and only a short one.
  Check(r.Unread() <= tessel::ReceivePath::kTelnetHoldMax);
  Check(s.UserOut().PositionStack().empty());
  Check(s.Triggers().SpanStart < 0);
  return 0;
}
