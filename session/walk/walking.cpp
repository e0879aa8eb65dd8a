// Paths and slow walking: the steps of PathAhead are walked at once or one
// at a time, and PathBehind keeps what was walked so it can be retraced.

#include <utility>

#include "session/mud_form.h"
#include "session/walk/paths.h"

namespace tessel {

void TMUDForm::ReversePaths() {
  // Copied first, because PathAhead is overwritten before PathBehind is worked out from it.
  std::string ahead = PathAhead;
  PathAhead = ReversePath(PathBehind, Prefs());
  PathBehind = ReversePath(ahead, Prefs());
}

// Returns false only when the session went away while the command ran; the caller must then touch
// no member. An unknown letter sends nothing and still returns true. The parse state is put back
// so that a step sent in the middle of other parsing leaves that parsing as it was.
bool TMUDForm::RunStepCommand(char letter) {
  int pos = Prefs().FindDirection(letter);
  if (pos < 0) return true;
  std::string command = StepCommand(Prefs().GetDirection(pos));
  std::weak_ptr<void> alive = AliveToken();
  ParseState state = SaveParseState();
  ExecuteCommand(command);
  if (alive.expired()) return false;
  RestoreParseState(state);
  return true;
}

void TMUDForm::StepForward(std::string& path) {
  char letter = PopFirstStep(path);
  if (letter == 0 || Prefs().FindDirection(letter) < 0) return;
  // With a mark set, sending the step's command records it.
  if (!MarkMode) AppendStep(PathBehind, letter);
  RunStepCommand(letter);
}

void TMUDForm::StepBack(std::string& path) {
  char letter = PopLastStep(path);
  if (letter == 0) return;
  PrependStep(PathAhead, letter);
  int pos = Prefs().FindDirection(letter);
  if (pos < 0) return;
  char back = Prefs().GetDirection(pos).reverse;
  if (Prefs().FindDirection(back) < 0) return;
  // Comparing with this copy tells whether the command recorded the step back, and so whether
  // there is one to take off.
  std::string before = PathBehind;
  if (!RunStepCommand(back)) return;
  // The step back is no step of the path walked.
  if (MarkMode && PathBehind != before) PopLastStep(PathBehind);
}

// Takes the path by value, so that commands changing PathAhead do not disturb the walk. One step
// is used up per turn: "3n" takes three.
void TMUDForm::WalkPath(std::string path) {
  if (!IsWalkablePath(path, Prefs())) return;
  std::erase(path, Prefs().MoveChar);
  std::weak_ptr<void> alive = AliveToken();
  FrameServices& frame = Frame();
  while (!path.empty()) {
    StepForward(path);
    if (alive.expired() || frame.Abort()) break;
  }
}

void TMUDForm::Speedwalk(std::string& working, std::string& first) {
  const char move = Prefs().MoveChar;
  StopSlowWalk();
  // With "." as MoveChar, "..3n" walks the way back of "3n": one character goes and the rest is
  // handled as ".3n".
  const bool reverse = working.size() >= 2 && working[1] == move;
  if (reverse) {
    working.erase(0, 1);
    first.erase(0, 1);
  }
  if (working.size() > 1) {
    Found<AliasRec> path = Prefs().FindAlias(first);
    if (path.item && !first.empty() && first[0] == move) {
      PathAhead = path.item->Value;
      PathBehind.clear();
    } else {
      PathAhead = first;
    }
    if (!PathAhead.empty() && PathAhead[0] == move) PathAhead.erase(0, 1);
    if (PathAhead.size() > kPathMax) PathAhead.resize(kPathMax);
    if (reverse) {
      // ReversePaths fills PathAhead from PathBehind, so the path is moved there first; PathBehind
      // ends up empty.
      PathBehind = std::exchange(PathAhead, std::string());
      ReversePaths();
    }
  } else {
    ReversePaths();
  }
  TMUDForm& walker = MainWindow ? *MainWindow : *this;
  std::weak_ptr<void> alive = AliveToken();
  walker.WalkPath(PathAhead);
  if (!alive.expired()) PathAhead.clear();
}

void TMUDForm::StopSlowWalk() {
  SlowWalking = false;
  StepOutstanding = false;
  StepConfirmed = false;
  StepTimer.SetEnabled(false);
}

void TMUDForm::SlowWalkStep() {
  if (PathAhead.empty()) return;
  // Popped from a copy: the step stays at the front of PathAhead until PauseSlowWalk moves it to
  // PathBehind.
  std::string ahead = PathAhead;
  char letter = PopFirstStep(ahead);
  if (letter == 0 || Prefs().FindDirection(letter) < 0) {
    // A step that cannot be sent would leave the walk waiting for ever.
    StopSlowWalk();
    PathAhead.clear();
    EchoText("Slow walking aborted: no direction " + std::string(1, letter ? letter : '?'),
             Prefs().InfoColor);
    return;
  }
  // Set before the command runs, because PauseSlowWalk does nothing while no step is outstanding.
  SlowWalking = true;
  StepOutstanding = true;
  StepConfirmed = false;
  if (!RunStepCommand(letter)) return;
  StepTimer.SetInterval(Prefs().StepTimeout);
  StepTimer.SetEnabled(Prefs().StepTimeout > 0);
}

// Counts the outstanding step as walked. The next one is not sent here: AfterGameText sends it
// when it finds StepConfirmed set.
void TMUDForm::PauseSlowWalk() {
  if (!StepOutstanding) return;
  char letter = PopFirstStep(PathAhead);
  if (!MarkMode) AppendStep(PathBehind, letter);
  StepConfirmed = true;
  StepOutstanding = false;
  StepTimer.SetEnabled(false);
}

void TMUDForm::StepTimerTimer() {
  StepTimer.SetEnabled(false);
  if (Prefs().AbortOnTimeout) {
    AbortSlowWalk();
    return;
  }
  if (!StepOutstanding) return;
  // The timeout stands in for the confirmation, and the next step goes out at once instead of
  // waiting for AfterGameText.
  PauseSlowWalk();
  StepConfirmed = false;
  SlowWalkStep();
}

void TMUDForm::AfterGameText() {
  if (!SlowWalking) return;
  // The end of the walk is noticed here, since SlowWalkStep returns on an empty path without
  // clearing SlowWalking.
  if (PathAhead.empty()) {
    SlowWalking = false;
    StepTimer.SetEnabled(false);
  } else if (StepConfirmed) {
    SlowWalkStep();
  }
}

void TMUDForm::AbortSlowWalk() {
  if (!StepOutstanding) return;
  StepOutstanding = false;
  StepConfirmed = false;
  StepTimer.SetEnabled(false);
  // Tested before SlowWalking is cleared, so the message appears only for a walk in progress.
  // PathAhead keeps its remaining steps.
  if (SlowWalking) EchoText("Slow walking aborted", Prefs().InfoColor);
  SlowWalking = false;
}

}  // namespace tessel
