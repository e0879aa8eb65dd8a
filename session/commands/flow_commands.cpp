#include "session/commands/flow_commands.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/strings.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "session/commands/dispatch.h"
#include "session/language/escapes.h"
#include "session/language/pipeline.h"
#include "session/mud_form.h"
#include "session/net/receive.h"

namespace tessel {

namespace {

std::string WithoutBraces(std::string text) {
  StripBraces(text);
  return text;
}

// Runs a command text as a nested line. False when the session closed
// while it ran.
bool RunNested(TMUDForm& session, const std::string& command) {
  std::weak_ptr<void> alive = session.AliveToken();
  TMUDForm::ParseState state = session.SaveParseState();
  session.ExecuteCommand(command);
  if (alive.expired()) return false;
  session.RestoreParseState(state);
  return true;
}

// The %1.. of a body come from what the last match captured: a trigger's
// own parameters are in the text already, so these are the parts a match
// operator in the condition took. Like a trigger's, they go in escaped: text
// that came from the game stays text and never becomes commands.
std::string WithCaptures(TMUDForm& session, const std::string& command) {
  const PrefData& prefs = session.Prefs();
  const SpecialChars chars = prefs.EffectiveChars();
  std::vector<std::string> captured;
  captured.reserve(session.CapturedParams.size());
  for (const std::string& text : session.CapturedParams) {
    std::string escaped;
    for (char ch : text) {
      if (EscapeCodeOf(ch, chars) != 0) escaped += prefs.QuoteChar;
      escaped += ch;
    }
    captured.push_back(std::move(escaped));
  }
  return session.SubstituteParams(command, captured, captured, /*appendRest=*/false);
}

// A word without a definition names a session: the rest of the command
// runs there. A word that names none does nothing, so a misspelt command
// never reaches the game.
void NamedSession(CommandContext& c) {
  if (c.name.empty()) return;
  TMUDForm* target = c.session.Frame().FindMUD(c.name);
  if (!target) return;
  target->View().ShowAndRaise();
  RunNested(*target, c.Tail(1));
}

void Abort(CommandContext& c) {
  c.session.Frame().SetAbort(true);
}

// The focus prefix with no session list in front means every session; with
// "name:" in front, that session.
void AllSessions(CommandContext& c) {
  std::string command = WithoutBraces(c.Tail(1));
  c.session.RouteCommand(std::string(1, c.session.Prefs().FocusChar) + command);
}

void Execute(CommandContext& c) {
  RunNested(c.session, c.Tail(1));
}

void Evaluate(CommandContext& c) {
  c.session.EvaluateExpression(c.Tail(1), /*wordsLiteral=*/true);
}

void If(CommandContext& c) {
  TMUDForm& session = c.session;
  TMUDForm::ParseState state = session.SaveParseState();
  std::string command = WithoutBraces(session.EvaluateCondition(c.Word(1)) ? c.Word(2) : c.Word(3));
  if (!command.empty()) {
    std::weak_ptr<void> alive = session.AliveToken();
    session.ExecuteCommand(WithCaptures(session, command));
    if (alive.expired()) return;
  }
  session.RestoreParseState(state);
}

// The selector picks among the commands round and round: with k commands, 1
// and k + 1 pick the first, 0 the last, -1 the one before the last.
void Case(CommandContext& c) {
  if (c.n <= 1 || !IsNumber(c.Word(1))) return;
  const std::int64_t v = StrToIntLooseOr(c.Word(1), 0);
  const std::int64_t k = c.n - 1;
  const std::int64_t index = 2 + ((v - 1) % k + k) % k;
  std::string command = WithoutBraces(c.Word(static_cast<int>(index)));
  if (!command.empty()) RunNested(c.session, command);
}

// One body of while and until per pass; the condition is read afresh every
// time. Nothing bounds the passes but the condition, Abort (Escape, a timer)
// and the chain's parse budget: a body that ran out of it ends the loop.
void ConditionLoop(CommandContext& c, bool until) {
  if (c.Word(2).empty()) return;
  TMUDForm& session = c.session;
  FrameServices& frame = session.Frame();
  const std::string condition = c.Word(1);
  const std::string body = WithoutBraces(c.Tail(2));
  std::weak_ptr<void> alive = session.AliveToken();
  // An abort inside a body stops the loop even when the loop was not
  // started from a line.
  LineLevel level(frame);
  TMUDForm::ParseState state = session.SaveParseState();
  while (true) {
    if (!until) {
      if (frame.Abort() || !session.EvaluateCondition(condition)) break;
    }
    session.ExecuteCommand(WithCaptures(session, body));
    // Typing, timers and the game's text go on while the loop runs.
    ProcessPendingMessages();
    if (alive.expired()) return;
    if (frame.Abort() || ProgramPipelineState().Spent) break;
    if (until && session.EvaluateCondition(condition)) break;
  }
  session.RestoreParseState(state);
}

void While(CommandContext& c) {
  ConditionLoop(c, /*until=*/false);
}

void Until(CommandContext& c) {
  ConditionLoop(c, /*until=*/true);
}

// The rest of the line runs later: after the time given, or when the game
// next sends text. Each wait adds to the same pending command.
void Wait(CommandContext& c) {
  TMUDForm& session = c.session;
  std::string& pending = session.Receive().PendingCommand;
  const std::string& rest = session.RestOfLine;
  if (!rest.empty()) {
    if (!pending.empty()) pending += session.Prefs().SepChar;
    pending += rest;
  }
  session.Frame().SetAbort(true);
  if (!IsNumber(c.Word(1))) return;
  // A timer of 0 ms would never fire; a negative or huge time is cut to
  // what the timer can take.
  const std::string& word = c.Word(1);
  const std::int64_t ms = TryStrToIntLoose(word).value_or(word[0] == '-' ? 0 : INT_MAX);
  Timer& timer = SessionWaitTimer(session);
  timer.SetEnabled(false);
  timer.SetInterval(static_cast<int>(std::clamp<std::int64_t>(ms, 1, INT_MAX)));
  timer.SetEnabled(true);
}

// The wait timers, one per session that has used the wait command. An entry
// whose session has gone is replaced when its place is needed again; its
// timer, should it still fire, finds the session gone and does nothing.
struct WaitTimerEntry {
  std::weak_ptr<void> alive;
  std::unique_ptr<Timer> timer;
};

std::map<const TMUDForm*, WaitTimerEntry>& WaitTimers() {
  static std::map<const TMUDForm*, WaitTimerEntry> timers;
  return timers;
}

// The pending command runs as a nested line that is neither typed nor
// recorded; when the game's text ran it first, there is nothing left.
void WaitTimerTimer(TMUDForm& session) {
  SessionWaitTimer(session).SetEnabled(false);
  std::string command;
  command.swap(session.Receive().PendingCommand);
  if (!command.empty()) RunNested(session, command);
}

}  // namespace

Timer& SessionWaitTimer(TMUDForm& session) {
  auto& timers = WaitTimers();
  for (auto it = timers.begin(); it != timers.end();) {
    it = it->second.alive.expired() ? timers.erase(it) : std::next(it);
  }
  WaitTimerEntry& entry = timers[&session];
  if (!entry.timer) {
    entry.alive = session.AliveToken();
    entry.timer = std::make_unique<Timer>(0);
    TMUDForm* target = &session;
    std::weak_ptr<void> alive = entry.alive;
    entry.timer->OnTimer = [target, alive] {
      if (!alive.expired()) WaitTimerTimer(*target);
    };
    // The game's text leaves the pending command alone while it runs.
    session.Receive().WaitTimer = entry.timer.get();
  }
  return *entry.timer;
}

void InstallFlowCommands(CommandTable& table) {
  table.SetWithoutDefinition(NamedSession);
  table.Set("abort", Abort);
  table.Set("all", AllSessions);
  table.Set("execute", Execute);
  table.Set("eval", Evaluate);
  table.Set("if", If);
  table.Set("case", Case);
  table.Set("while", While);
  table.Set("until", Until);
  table.Set("wait", Wait);
  table.Set("foreach", [](CommandContext& c) { c.session.LoopList(c.Word(1), c.Tail(2)); });
  table.Set("maploop", [](CommandContext& c) { c.session.LoopMapPath(c.Word(1), c.Tail(2)); });
  table.Set("loop", [](CommandContext& c) { c.session.LoopRange(c.Word(1), c.Tail(2)); });
}

}  // namespace tessel
