#include "platform/messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

namespace tessel {

namespace {

QEvent::Type MessageEventType() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

class MessageEvent : public QEvent {
 public:
  MessageEvent(unsigned msg, WParam wParam, LParam lParam)
      : QEvent(MessageEventType()), msg(msg), wParam(wParam), lParam(lParam) {}
  unsigned msg;
  WParam wParam;
  LParam lParam;
};

}  // namespace

namespace detail {

// The Qt side of a receiver: posted events queue on it, so Qt keeps them in
// order and drops them when it is destroyed.
class MessageQueueObject : public QObject {
 public:
  explicit MessageQueueObject(MessageReceiver* owner) : owner_(owner) {}

  void Enqueue(unsigned msg, WParam wParam, LParam lParam) {
    QCoreApplication::postEvent(this, new MessageEvent(msg, wParam, lParam));
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != MessageEventType()) return QObject::event(e);
    auto* m = static_cast<MessageEvent*>(e);
    owner_->HandleMessage(m->msg, m->wParam, m->lParam);
    return true;
  }

 private:
  MessageReceiver* owner_;
};

}  // namespace detail

bool MessageTarget::Post(unsigned msg, WParam wParam, LParam lParam) {
  // Held while posting so the receiver cannot be torn down in between; the
  // receiver's destructor takes the same lock before it goes.
  std::lock_guard lock(mutex_);
  if (!queue_) return false;
  queue_->Enqueue(msg, wParam, lParam);
  return true;
}

MessageReceiver::MessageReceiver()
    : queue_(std::make_unique<detail::MessageQueueObject>(this)),
      target_(std::make_shared<MessageTarget>()) {
  target_->queue_ = queue_.get();
}

MessageReceiver::~MessageReceiver() {
  {
    std::lock_guard lock(target_->mutex_);
    target_->queue_ = nullptr;
  }
  // Destroying the queue object removes every event still posted to it.
  queue_.reset();
}

void MessageReceiver::Post(unsigned msg, WParam wParam, LParam lParam) {
  queue_->Enqueue(msg, wParam, lParam);
}

class IdleHandler::Hook {
 public:
  explicit Hook(std::function<void()> onIdle) : onIdle_(std::move(onIdle)) {
    auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher) return;
    connection_ =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { Fire(); });
  }
  ~Hook() {
    *alive_ = false;
    QObject::disconnect(connection_);
  }

 private:
  void Fire() {
    if (running_ || !onIdle_) return;
    // The function may destroy its own handler; keep what we need on the stack.
    auto alive = alive_;
    auto onIdle = onIdle_;
    running_ = true;
    onIdle();
    if (*alive) running_ = false;
  }

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::function<void()> onIdle_;
  QMetaObject::Connection connection_;
  bool running_ = false;
};

IdleHandler::IdleHandler(std::function<void()> onIdle)
    : hook_(std::make_unique<Hook>(std::move(onIdle))) {}

IdleHandler::~IdleHandler() = default;

void ProcessPendingMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace tessel
