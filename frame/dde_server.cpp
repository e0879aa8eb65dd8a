/*
 * Runs partners' commands and expands their pokes in whichever session is current at that moment,
 * and keeps the poked text so that a later Request returns the same text that was advised.
 */
#include "frame/dde_server.h"

#include "core/strings.h"
#include "session/language/expansion.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

constexpr const char* kDataItem = "DATA";

}  // namespace

void TesselDdeTopic::Execute(const std::vector<std::string>& lines) {
  TMUDForm* session = frame_.CurMUD();
  if (!session) return;
  for (const std::string& line : lines) session->QueueCommand(line);
}

bool TesselDdeTopic::Poke(const std::string& item, const std::string& data) {
  if (!SameText(item, kDataItem)) return false;
  TMUDForm* session = frame_.CurMUD();
  data_ = session ? session->ExpandText(data, kExpandValues, /*plain=*/true) : data;
  if (OnDataChanged) OnDataChanged(data_);
  return true;
}

std::optional<std::string> TesselDdeTopic::Request(const std::string& item) {
  if (!SameText(item, kDataItem)) return std::nullopt;
  return data_;
}

DdeService::DdeService(FrameServices& frame, QDBusConnection connection)
    : topic_(frame), server_(kService, kTopic, topic_, std::move(connection)) {
  // The callback reaches server_ through this, so the service must stay at its address as long as
  // the topic may call it.
  topic_.OnDataChanged = [this](const std::string& data) { server_.Advise(kDataItem, data); };
}

}  // namespace tessel
