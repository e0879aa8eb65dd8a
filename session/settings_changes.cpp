#include "session/settings_changes.h"

#include <algorithm>
#include <utility>

#include "session/language/pipeline.h"

namespace tessel {

namespace {

// The sessions with changes waiting for the running line to end.
std::vector<SettingsChanges*>& Waiting() {
  static std::vector<SettingsChanges*> waiting;
  return waiting;
}

}  // namespace

SettingsChanges::~SettingsChanges() {
  if (queued_) std::erase(Waiting(), this);
}

std::shared_ptr<SettingsChanges::Listener> SettingsChanges::Listen(Listener listener) {
  auto handle = std::make_shared<Listener>(std::move(listener));
  std::erase_if(listeners_, [](const std::weak_ptr<Listener>& l) { return l.expired(); });
  listeners_.push_back(handle);
  return handle;
}

void SettingsChanges::Note(unsigned lists) {
  pending_ |= lists;
  if (ProgramPipelineState().ExecuteDepth == 0) {
    Tell();
    return;
  }
  if (!queued_) {
    queued_ = true;
    Waiting().push_back(this);
  }
}

void SettingsChanges::Tell() {
  if (queued_) {
    queued_ = false;
    std::erase(Waiting(), this);
  }
  const unsigned lists = std::exchange(pending_, 0u);
  if (lists == 0) return;
  // Telling one listener may end another (its window closes): each is
  // looked up again just before it is told.
  std::erase_if(listeners_, [](const std::weak_ptr<Listener>& l) { return l.expired(); });
  const std::vector<std::weak_ptr<Listener>> told = listeners_;
  for (const std::weak_ptr<Listener>& l : told)
    if (std::shared_ptr<Listener> live = l.lock()) (*live)(lists);
}

void TellSettingsChanges() {
  std::vector<SettingsChanges*>& waiting = Waiting();
  while (!waiting.empty()) waiting.front()->Tell();
}

}  // namespace tessel
