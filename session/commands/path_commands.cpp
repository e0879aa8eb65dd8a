/*
 * Records, names and replays walking paths, and runs the tick timer's commands. The session holds
 * the state: PathAhead has steps to take, PathBehind the steps taken, and MarkMode and SlowWalking
 * say what is going on. Named paths are aliases whose name and value both start with MoveChar, so
 * handlers add that character to look one up and remove it before using the steps. The tick
 * commands work on the clock's counter and on TickInterval in the settings.
 */
#include "session/commands/path_commands.h"

#include <utility>

#include "core/list_lines.h"
#include "core/pref_data.h"
#include "core/strings.h"
#include "session/clock/session_clock.h"
#include "session/commands/dispatch.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

void Info(TMUDForm& s, const std::string& text) {
  s.EchoText(text, s.Prefs().InfoColor);
}

// Removes at most one character, so a second one in a row stays.
void WithoutLeading(std::string& text, char c) {
  if (!text.empty() && text[0] == c) text.erase(0, 1);
}

void Retrace(CommandContext& c) {
  TMUDForm& s = c.session;
  const char move = s.Prefs().MoveChar;
  if (!c.Word(1).empty()) {
    // An unknown name leaves PathBehind as it was, and that path is retraced instead.
    Found<AliasRec> path = s.Prefs().FindAlias(std::string(1, move) + c.Word(1));
    if (path.item) s.PathBehind = path.item->Value;
  }
  s.SlowWalking = false;
  // Emptied before ReversePaths so that no old steps mix with the reversed ones, and again after
  // the walk so that none are left for step.
  s.PathAhead.clear();
  WithoutLeading(s.PathBehind, move);
  s.ReversePaths();
  s.WalkPath(s.PathAhead);
  s.PathAhead.clear();
}

void SlowWalk(CommandContext& c) {
  TMUDForm& s = c.session;
  const char move = s.Prefs().MoveChar;
  std::string path = c.Word(1);
  // The word is tried as a path name first and otherwise taken as the steps themselves.
  Found<AliasRec> named = s.Prefs().FindAlias(std::string(1, move) + path);
  if (named.item) path = named.item->Value;
  if (path.empty()) return;
  WithoutLeading(path, move);
  s.PathAhead = path;
  s.PathBehind.clear();
  s.MarkMode = false;
  s.SlowWalkStep();
}

// Stops slow walking at once: the outstanding step counts as done and no
// further step goes out when the game sends text again.
void StopWalk(CommandContext& c) {
  TMUDForm& s = c.session;
  // Read before the state is cleared, so that the message appears only if a walk was under way.
  const bool walking = s.SlowWalking;
  s.PauseSlowWalk();
  s.SlowWalking = false;
  s.StepOutstanding = false;
  s.StepConfirmed = false;
  s.StepTimer.SetEnabled(false);
  if (walking) Info(s, "Slow walking aborted");
}

void TimerNowAt(TMUDForm& s) {
  Info(s, "Timer now at " + std::to_string(s.Prefs().TickInterval) + " secs.");
}

void TickSwitch(CommandContext& c) {
  TMUDForm& s = c.session;
  // A reference into the clock: assigning it switches the timer itself, and TickOn is then set to
  // match.
  bool& running = s.Clock().TickRunning;
  running = c.Word(1).empty() ? !running : s.EvaluateCondition(c.Word(1));
  Info(s, running ? "Tick timer enabled." : "Tick timer disabled.");
  s.Prefs().TickOn = running;
}

void TickSet(CommandContext& c) {
  TMUDForm& s = c.session;
  PrefData& prefs = s.Prefs();
  SessionClock& clock = s.Clock();
  if (IsNumber(c.Word(1))) {
    prefs.TickInterval = StrToIntLooseOr(c.Word(1), 0);
    clock.TickRunning = true;
    prefs.TickOn = true;
  } else if (clock.TickCounter < prefs.TickInterval / 2) {
    prefs.TickInterval += clock.TickCounter;
  } else {
    prefs.TickInterval = clock.TickCounter;
  }
  clock.TickCounter = 0;
  TimerNowAt(s);
}

}  // namespace

void PathCommand(TMUDForm& s, const std::string& name, const std::string& steps) {
  PrefData& prefs = s.Prefs();
  const char move = prefs.MoveChar;
  if (name.empty()) {
    // Holds triggers while listing, so the listed text does not fire them; the earlier value is
    // put back, as they may already have been held.
    bool held = std::exchange(s.TriggersHeld, true);
    for (int i = 0; i < prefs.Aliases.Count(); ++i) {
      const AliasRec* a = prefs.AliasAt(i);
      if (a && !a->Name.empty() && a->Name[0] == move) Info(s, AliasLine(i, prefs));
    }
    Info(s, "Path Ahead:  " + (s.PathAhead.empty() ? std::string("<empty>") : s.PathAhead));
    Info(s, "Path Behind: " + (s.PathBehind.empty() ? std::string("<empty>") : s.PathBehind));
    s.TriggersHeld = held;
    return;
  }
  const std::string pathName = PrefixChar(move, name);
  // A name without steps saves the path walked so far.
  if (steps.empty()) {
    s.DefineAlias(pathName, std::string(1, move) + s.PathBehind, AliasClass(std::string()));
    Info(s, "Path behind assigned to " + pathName);
  } else {
    const std::string value = PrefixChar(move, steps);
    s.DefineAlias(pathName, value, AliasClass(std::string()));
    Info(s, value + " assigned to " + pathName);
  }
  // Reached only after a path was named, which ends marking; listing returns earlier and leaves
  // MarkMode alone.
  s.MarkMode = false;
}

void InstallPathCommands(CommandTable& table) {
  table.Set("mark", [](CommandContext& c) {
    TMUDForm& s = c.session;
    s.MarkMode = true;
    s.PathAhead.clear();
    s.PathBehind.clear();
    Info(s, "Beginning of path set");
  });
  table.Set("track", [](CommandContext& c) {
    // Only an output slot for CheckDirection; its value is not read afterwards.
    int direction = 10;
    if (!c.Word(1).empty()) c.session.CheckDirection(c.Word(1), direction);
  });
  table.Set("path", [](CommandContext& c) { PathCommand(c.session, c.Word(1), c.Word(2)); });
  table.Set("retrace", Retrace);
  table.Set("back", [](CommandContext& c) {
    c.session.SlowWalking = false;
    c.session.StepBack(c.session.PathBehind);
  });
  table.Set("slowwalk", SlowWalk);
  table.Set("step", [](CommandContext& c) {
    // During a slow walk this sends that walk's next step, otherwise one from PathAhead.
    if (c.session.SlowWalking)
      c.session.SlowWalkStep();
    else
      c.session.StepForward(c.session.PathAhead);
  });
  table.Set("ok", [](CommandContext& c) { c.session.PauseSlowWalk(); });
  table.Set("stop", StopWalk);
  table.Set("tick", [](CommandContext& c) {
    TMUDForm& s = c.session;
    // With an interval of 60 and a counter at 45 this shows 15.
    Info(s, "Tick in " + std::to_string(s.Prefs().TickInterval - s.Clock().TickCounter) + " secs");
  });
  table.Set("tickon", TickSwitch);
  table.Set("tickset", TickSet);
  table.Set("tickreset", [](CommandContext& c) {
    // Restarts the count only; unlike tickset, it leaves the interval and the running state alone.
    c.session.Clock().TickCounter = 0;
    TimerNowAt(c.session);
  });
}

}  // namespace tessel
