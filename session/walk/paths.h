#pragma once

// Path texts: a compact sequence of steps, each a direction letter of the
// session's direction list optionally preceded by a count, such as "3n2e".
// A count of 1 or less is one step, counts read past 99 are taken as 99, and
// a count that no letter follows is no step at all. A path holds at most 255
// characters; a full path is not extended.

#include <string>
#include <string_view>

#include "core/pref_data.h"

namespace tessel {

inline constexpr std::size_t kPathMax = 255;
inline constexpr int kMaxStepCount = 99;

// Adds one step of the letter at the end. A path that already ends with the
// letter has its count raised ("n" becomes "2n", "9n" becomes "10n"); at 99
// a new step of the same letter begins ("99n" becomes "99nn").
void AppendStep(std::string& path, char letter);
// The same at the start.
void PrependStep(std::string& path, char letter);
// Takes one step off the start and returns its letter; 0 when there is none.
// "10n" leaves "9n", "2n" leaves "n".
char PopFirstStep(std::string& path);
// Takes one step off the end.
char PopLastStep(std::string& path);

// The way back: the steps from last to first, each with its direction's
// reverse letter. Letters without a direction entry (or whose entry has no
// reverse letter) are left out. With n/s and e/w, "3n2e" gives "2w3s".
std::string ReversePath(std::string_view path, const PrefData& settings);

// True when every character of the path that is not a digit or MoveChar is a
// letter of the direction list and no count is left without a letter.
bool IsWalkablePath(std::string_view path, const PrefData& settings);

// The command a step of the direction sends: the first "|" alternative of
// its command field.
std::string StepCommand(const DirectionInfo& direction);

}  // namespace tessel
