#pragma once

// Notice of a session's settings lists changing under a command. The windows
// that show a session's lists (the item editors) listen here, so that a
// command typed, or run by a trigger, while one of them is open shows in it.
//
// What a command line changes is told once, when the outermost line has run
// (a loop that sets a variable a hundred times is told once), or at once when
// no line is running. A session nobody listens to spends nothing on it.

#include <functional>
#include <memory>
#include <vector>

namespace tessel {

// The lists, as bits of the mask a listener is told.
enum SettingsList : unsigned {
  kAliasList = 1u << 0,  // aliases, variables and paths
  kTriggerList = 1u << 1,
  kMacroList = 1u << 2,
  kButtonList = 1u << 3,
  kDirectionList = 1u << 4,
  kAllSettingsLists = (1u << 5) - 1,
};

class SettingsChanges {
 public:
  using Listener = std::function<void(unsigned lists)>;

  SettingsChanges() = default;
  SettingsChanges(const SettingsChanges&) = delete;
  SettingsChanges& operator=(const SettingsChanges&) = delete;
  ~SettingsChanges();

  // The listener is told of changes for as long as the handle is kept;
  // dropping the handle ends it (whichever of the two goes first).
  [[nodiscard]] std::shared_ptr<Listener> Listen(Listener listener);

  // A command changed these lists.
  void Changed(unsigned lists) {
    if (!listeners_.empty()) Note(lists);
  }

  // Tells the listeners what changed since they were last told.
  void Tell();

 private:
  void Note(unsigned lists);

  std::vector<std::weak_ptr<Listener>> listeners_;
  unsigned pending_ = 0;
  bool queued_ = false;
};

// The outermost command line has run: every session's changes are told.
void TellSettingsChanges();

}  // namespace tessel
