// The loop routines behind the loop commands: a command once per value,
// with repeatnum (which %i shares) set to it.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "core/sys_vars.h"
#include "platform/messages.h"
#include "session/language/expression.h"
#include "session/language/pipeline.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

void StripOneQuotePair(std::string& text) {
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
      text.back() == text.front())
    text = text.substr(1, text.size() - 2);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void TMUDForm::RunLoop(const std::function<bool(std::string&)>& next, std::string command) {
  StripOneQuotePair(command);
  std::weak_ptr<void> alive = AliveToken();
  LineLevel level(Frame());
  ParseState state = SaveParseState();
  bool inLoop = std::exchange(Prefs().InLoop, true);
  std::string value;
  while (next(value)) {
    SetSysVar(kSysRepeatNum, value, Prefs());
    ExecuteCommand(command);
    // Typing, timers and the game's text go on while a loop runs; Escape
    // stops it through Abort.
    ProcessPendingMessages();
    if (alive.expired()) return;
    if (Frame().Abort()) break;
  }
  Prefs().InLoop = inLoop;
  RestoreParseState(state);
}

void TMUDForm::LoopRange(const std::string& range, const std::string& command) {
  std::string text = range;
  StripOneQuotePair(text);
  std::size_t comma = text.find(',');
  int a = ExprLooseInt(text.substr(0, comma));
  int b = comma == std::string::npos ? 0 : ExprLooseInt(text.substr(comma + 1));
  long long i = a, to = b;
  if (b < a) i = 1, to = a;
  // The numbers are made as the loop goes, so a wide range costs no memory.
  RunLoop(
      [&](std::string& value) {
        if (i > to) return false;
        value = std::to_string(i++);
        return true;
      },
      command);
}

void TMUDForm::LoopList(const std::string& list, const std::string& command) {
  std::string text = list;
  StripOneQuotePair(text);
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    std::size_t bar = text.find('|', start);
    items.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::size_t next = 0;
  RunLoop(
      [&](std::string& value) {
        if (next >= items.size()) return false;
        value = items[next++];
        return true;
      },
      command);
}

void TMUDForm::LoopMapPath(const std::string& path, const std::string& command) {
  if (!Prefs().MapperOn || !mapWindow_) return;
  std::string steps = path;
  StripOneQuotePair(steps);
  // The rooms along the path, from the map's current room on; the walk ends
  // at a room without a link in the step's direction.
  int room = mapWindow_->CurrentRoom();
  std::size_t i = 0;
  int left = 0;  // steps still to take in the direction below
  int direction = 10;
  RunLoop(
      [&](std::string& value) {
        if (left == 0) {
          int count = 0;
          while (i < steps.size() && IsDigit(steps[i]))
            count = std::min(count * 10 + (steps[i++] - '0'), 99);
          if (i >= steps.size()) return false;
          int pos = Prefs().FindDirection(steps[i++]);
          direction = pos < 0 ? 10 : Prefs().GetDirection(pos).mapDirection;
          left = std::max(count, 1);
        }
        --left;
        // The map may have closed while the body ran.
        if (room < 0 || direction == 10 || !mapWindow_) return false;
        room = mapWindow_->LinkedRoom(room, direction);
        if (room < 0) return false;
        value = std::to_string(mapWindow_->ElementNumber(room));
        return true;
      },
      command);
}

}  // namespace tessel
