#pragma once

// The command queue: command lines that must not run inside the event that
// produced them (typed input, DDE, commands arriving while another event is
// handled) wait here, and the frame runs one per posted FrameMsg::RunQueued,
// so the message loop stays responsive while long lines run.

#include <cstdint>
#include <string>

#include "core/plist.h"

namespace tessel {

class MessageReceiver;
class TMUDForm;

// One queued command.
struct ComRec {
  TMUDForm* Session = nullptr;
  std::string Text;
  std::uint8_t TypedInput = 0;
};

// First in, first out.
class QueueType {
 public:
  void AddCommand(TMUDForm* session, std::uint8_t flag, std::string text);
  // The oldest record's session, flag and text, removed from the queue;
  // none, 0 and an empty text (and false) when the queue is empty.
  bool DequeueCommand(TMUDForm*& session, std::uint8_t& flag, std::string& text);
  // Drops every record of a session that is going away.
  void RemoveSession(const TMUDForm* session);
  int Count() const { return records_.Count(); }
  bool Empty() const { return records_.Count() == 0; }
  void Clear() { records_.Clear(); }

 private:
  pList<ComRec> records_;
};

// The program's one queue.
QueueType& CommandQueue();

// The frame's handler of FrameMsg::RunQueued: runs the oldest queued command
// in its session with the session's TypedInput set to the record's flag for
// the run, and posts the message to the frame again while records remain.
// Returns false when the queue was empty (then it does nothing).
bool RunQueuedCommand(MessageReceiver& frame);

}  // namespace tessel
