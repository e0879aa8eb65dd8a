#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace tessel {

// Message words. wParam is an unsigned word, lParam a signed one wide enough
// to carry a pointer or a socket number.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

// The first number free for a program's own messages. The numbers below keep
// their values because receivers are addressed by them in logs and tools.
inline constexpr unsigned WM_USER = 1024;

// Messages understood by a session window.
namespace SessionMsg {
inline constexpr unsigned Connected = WM_USER + 1;
inline constexpr unsigned Disconnected = WM_USER + 2;
inline constexpr unsigned CloseAndReconnect =
    WM_USER + 4;                                      // close the socket, schedule a reconnect
inline constexpr unsigned ProcessLine = WM_USER + 6;  // process one received line
inline constexpr unsigned ConnectionLost = WM_USER + 7;
inline constexpr unsigned LookupAgain = WM_USER + 8;     // start the host lookup again
inline constexpr unsigned LookupTimedOut = WM_USER + 9;  // host lookup timed out
}  // namespace SessionMsg

// Messages understood by the frame.
namespace FrameMsg {
inline constexpr unsigned PendingInput = WM_USER + 1;  // put the pending text into the input line
inline constexpr unsigned AnotherChar = WM_USER + 3;   // show the character dialog
inline constexpr unsigned Reconnect = WM_USER + 4;     // reconnect the session given in lParam
inline constexpr unsigned Exit = WM_USER + 5;          // exit the program
inline constexpr unsigned Disconnect = WM_USER + 6;    // disconnect the session given in lParam
inline constexpr unsigned RunQueued = WM_USER + 7;     // run one queued command
}  // namespace FrameMsg

// Messages a socket sends to itself.
namespace SocketMsg {
inline constexpr unsigned SocketEvent = WM_USER + 1;  // readiness: read, write, connect, close
inline constexpr unsigned LookupDone = WM_USER + 2;   // host lookup finished
}  // namespace SocketMsg

class MessageReceiver;

namespace detail {
class MessageQueueObject;
}

// A handle through which any thread may post to a receiver. It outlives the
// receiver safely: once the receiver is gone, posts through it are dropped.
class MessageTarget {
 public:
  // Returns false when the receiver no longer exists.
  bool Post(unsigned msg, WParam wParam = 0, LParam lParam = 0);

 private:
  friend class MessageReceiver;
  std::mutex mutex_;
  detail::MessageQueueObject* queue_ = nullptr;
};

// Base for everything that takes window-style messages. Posted messages are
// delivered one at a time from the Qt event loop of the thread that created
// the receiver, in the order they were posted; a message posted while one is
// being handled comes after it. Destroying the receiver discards whatever is
// still queued for it.
class MessageReceiver {
 public:
  MessageReceiver();
  virtual ~MessageReceiver();
  MessageReceiver(const MessageReceiver&) = delete;
  MessageReceiver& operator=(const MessageReceiver&) = delete;

  // Queues a message for this receiver and returns at once.
  void Post(unsigned msg, WParam wParam = 0, LParam lParam = 0);
  // Handles a message now, before returning.
  void Send(unsigned msg, WParam wParam = 0, LParam lParam = 0) {
    HandleMessage(msg, wParam, lParam);
  }
  // For posting from other threads or from objects that may outlive this one.
  std::shared_ptr<MessageTarget> Target() const { return target_; }

 protected:
  virtual void HandleMessage(unsigned msg, WParam wParam, LParam lParam) = 0;

 private:
  friend class detail::MessageQueueObject;
  std::unique_ptr<detail::MessageQueueObject> queue_;
  std::shared_ptr<MessageTarget> target_;
};

// Calls a function each time the event loop of the creating thread is about
// to wait for more events, which is when the program has nothing else to do.
// A nested event loop inside the function does not call it again.
class IdleHandler {
 public:
  explicit IdleHandler(std::function<void()> onIdle);
  ~IdleHandler();
  IdleHandler(const IdleHandler&) = delete;
  IdleHandler& operator=(const IdleHandler&) = delete;

 private:
  class Hook;
  std::unique_ptr<Hook> hook_;
};

// Lets the messages and events that are waiting run now, from inside a long
// piece of work (a loop, a file read line by line). The caller checks
// afterwards that what it works on still exists.
void ProcessPendingMessages();

}  // namespace tessel
