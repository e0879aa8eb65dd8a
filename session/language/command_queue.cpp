/*
 * Appends command records to one shared list and runs them from its front. RunQueuedCommand takes
 * a record off before executing its text, so the running command is no longer in the list if it
 * queues more lines or drops its session's records. AddCommand only stores: the first RunQueued
 * message has to be posted elsewhere.
 */
#include "session/language/command_queue.h"

#include "platform/messages.h"
#include "session/mud_form.h"

namespace tessel {

void QueueType::AddCommand(TMUDForm* session, std::uint8_t flag, std::string text) {
  auto record = std::make_unique<ComRec>();
  record->Session = session;
  record->TypedInput = flag;
  record->Text = std::move(text);
  records_.Add(std::move(record));
}

bool QueueType::DequeueCommand(TMUDForm*& session, std::uint8_t& flag, std::string& text) {
  ComRec* oldest = records_.Get(0);
  if (!oldest) {
    session = nullptr;
    flag = 0;
    text.clear();
    return false;
  }
  session = oldest->Session;
  flag = oldest->TypedInput;
  // The text is moved out before Delete drops the record that holds it.
  text = std::move(oldest->Text);
  records_.Delete(0);
  return true;
}

void QueueType::RemoveSession(const TMUDForm* session) {
  // Runs backwards, so a deletion shifts only records already checked.
  for (int i = records_.Count() - 1; i >= 0; --i) {
    if (records_.Get(i)->Session == session) records_.Delete(i);
  }
}

QueueType& CommandQueue() {
  static QueueType queue;
  return queue;
}

bool RunQueuedCommand(MessageReceiver& frame) {
  TMUDForm* session = nullptr;
  std::uint8_t flag = 0;
  std::string text;
  if (!CommandQueue().DequeueCommand(session, flag, text)) return false;
  if (session) {
    // The command may close its own session; only a session still alive
    // gets its flag back.
    std::weak_ptr<void> alive = session->AliveToken();
    bool saved = session->TypedInput;
    session->TypedInput = flag != 0;
    session->ExecuteCommand(text);
    if (!alive.expired()) session->TypedInput = saved;
  }
  // Asked after the run, so lines the command itself queued count too.
  if (!CommandQueue().Empty()) frame.Post(FrameMsg::RunQueued);
  return true;
}

}  // namespace tessel
