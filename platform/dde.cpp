/*
 * Carries DDE-style conversations over D-Bus, with a serving side and a calling side that derive
 * the same bus name and object path from a service and topic. A server that starts successfully is
 * also entered in a table local to the process. A conversation looks there first and calls the
 * handler directly; otherwise it sends a method call, which the partner's bus object unpacks and
 * hands to its own handler. Text is converted to Unicode on its way to the bus and back to bytes
 * on arrival.
 */
#include "platform/dde.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <map>
#include <utility>

#include "platform/cp1252.h"

namespace tessel {

const char* const kDdeInterface = "org.tessel.Dde.Topic";

namespace {

constexpr const char* kBusNamePrefix = "org.tessel.Dde.";
constexpr const char* kNoSuchItem = "org.tessel.Dde.Error.NoSuchItem";

// For example, "My App" becomes "MY_APP", "3d" becomes "_3D" and an empty name becomes "_", since
// D-Bus allows no empty name element and no bus name element that starts with a digit. Different
// names can meet in one result: "a-b" and "a b" both give "A_B".
std::string Mangled(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    out += keep ? c : '_';
  }
  if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out.insert(out.begin(), '_');
  return out;
}

// The pointers are not owned. An entry exists only while its server is Serving: Start adds it and
// the destructor takes it out.
std::map<std::pair<std::string, std::string>, DdeServer*>& LocalServers() {
  static std::map<std::pair<std::string, std::string>, DdeServer*> servers;
  return servers;
}

QString Text(const std::string& bytes) {
  return Cp1252ToQString(bytes);
}

std::string Bytes(const QVariant& value) {
  return QStringToCp1252(value.toString());
}

// Checks a call's signature by hand, because a virtual object receives its messages without any
// matching of arguments against the introspection data.
bool AllStrings(const QList<QVariant>& args, qsizetype count) {
  if (args.size() != count) return false;
  for (const QVariant& a : args)
    if (a.metaType().id() != QMetaType::QString) return false;
  return true;
}

}  // namespace

std::string DdeBusName(const std::string& service) {
  return kBusNamePrefix + Mangled(service);
}

std::string DdeObjectPath(const std::string& topic) {
  return "/" + Mangled(topic);
}

std::vector<std::string> DdeCommandLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  // Tells a line that has begun from the nothing after a line end: "a\r\nb" gives "a" and "b",
  // "a\n" gives just "a", and "\n" gives one empty line.
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      // A moved-from string has unspecified contents, so it is cleared before the next line is
      // collected.
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

// The topic's object on the bus.
class DdeServer::BusObject : public QDBusVirtualObject {
 public:
  explicit BusObject(DdeServer& server) : server_(server) {}

  // This XML is written by hand and has to be kept in step with the members and argument counts
  // that handleMessage accepts.
  QString introspect(const QString&) const override {
    return QStringLiteral(
               "<interface name=\"%1\">"
               "<method name=\"Execute\"><arg name=\"command\" type=\"s\" direction=\"in\"/>"
               "</method>"
               "<method name=\"Poke\"><arg name=\"item\" type=\"s\" direction=\"in\"/>"
               "<arg name=\"data\" type=\"s\" direction=\"in\"/></method>"
               "<method name=\"Request\"><arg name=\"item\" type=\"s\" direction=\"in\"/>"
               "<arg name=\"data\" type=\"s\" direction=\"out\"/></method>"
               "<signal name=\"Advise\"><arg name=\"item\" type=\"s\"/>"
               "<arg name=\"data\" type=\"s\"/></signal>"
               "</interface>")
        .arg(QString::fromLatin1(kDdeInterface));
  }

  // Returning false leaves the message unhandled, and QtDBus then answers the caller with an
  // error. Each path that returns true has sent its own reply.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    // D-Bus lets a method call leave out its interface, so an empty one is accepted.
    if (!message.interface().isEmpty() && message.interface() != QLatin1String(kDdeInterface))
      return false;
    const QString member = message.member();
    const QList<QVariant> args = message.arguments();
    DdeTopicHandler& handler = server_.Handler();
    QDBusMessage reply;
    if (member == QLatin1String("Execute") && AllStrings(args, 1)) {
      reply = message.createReply();
      // The partner does not wait for the commands.
      connection.send(reply);
      handler.Execute(DdeCommandLines(Bytes(args[0])));
      return true;
    }
    if (member == QLatin1String("Poke") && AllStrings(args, 2)) {
      reply = handler.Poke(Bytes(args[0]), Bytes(args[1]))
                  ? message.createReply()
                  : message.createErrorReply(QString::fromLatin1(kNoSuchItem), args[0].toString());
    } else if (member == QLatin1String("Request") && AllStrings(args, 1)) {
      std::optional<std::string> data = handler.Request(Bytes(args[0]));
      reply = data ? message.createReply(QVariant(Text(*data)))
                   : message.createErrorReply(QString::fromLatin1(kNoSuchItem), args[0].toString());
    } else {
      return false;
    }
    connection.send(reply);
    return true;
  }

 private:
  DdeServer& server_;
};

// The names are derived from the members, not the parameters, which have been moved from by then;
// this relies on service_ and topic_ being declared before busName_ and path_. Nothing reaches the
// bus until Start.
DdeServer::DdeServer(std::string service, std::string topic, DdeTopicHandler& handler,
                     QDBusConnection connection)
    : service_(std::move(service)),
      topic_(std::move(topic)),
      busName_(DdeBusName(service_)),
      path_(DdeObjectPath(topic_)),
      handler_(handler),
      connection_(std::move(connection)),
      object_(std::make_unique<BusObject>(*this)) {}

DdeServer::~DdeServer() {
  // In any other status nothing is registered, and the name may belong to another program. The
  // withdrawal happens here in the body, while object_ still exists.
  if (status_ != Status::Serving) return;
  LocalServers().erase({busName_, path_});
  connection_.unregisterObject(QString::fromStdString(path_));
  connection_.unregisterService(QString::fromStdString(busName_));
}

// The object is registered before the name, so a partner that sees the name finds the topic
// already there. If the name is refused the object is withdrawn again, and since only Serving
// returns early, a failed start can be retried.
DdeServer::Status DdeServer::Start() {
  if (status_ == Status::Serving) return status_;
  if (!connection_.isConnected() || !connection_.interface()) return status_ = Status::NoBus;
  const QString name = QString::fromStdString(busName_);
  const QString path = QString::fromStdString(path_);
  // An object path already occupied on this connection is reported as NameTaken too.
  if (!connection_.registerVirtualObject(path, object_.get(), QDBusConnection::SingleNode))
    return status_ = Status::NameTaken;
  // Without queueing, a held name is refused at once instead of being handed over later, when
  // nothing here would notice.
  QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      connection_.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                               QDBusConnectionInterface::DontAllowReplacement);
  if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
    connection_.unregisterObject(path);
    return status_ = Status::NameTaken;
  }
  LocalServers()[{busName_, path_}] = this;
  return status_ = Status::Serving;
}

std::string DdeServer::StatusText() const {
  switch (status_) {
    case Status::Serving:
      return {};
    case Status::NameTaken:
      return "DDE: the name " + busName_ +
             " is taken on the session bus by another program; this one offers no DDE service";
    case Status::NoBus:
      return "DDE: no session bus; this program offers no DDE service";
    case Status::NotStarted:
      break;
  }
  return "DDE: not started";
}

void DdeServer::Advise(const std::string& item, const std::string& data) {
  if (status_ != Status::Serving) return;
  QDBusMessage signal = QDBusMessage::createSignal(
      QString::fromStdString(path_), QString::fromLatin1(kDdeInterface), QStringLiteral("Advise"));
  signal << Text(item) << Text(data);
  connection_.send(signal);
}

// Expects names already mangled by DdeBusName and DdeObjectPath, as the table's keys are.
DdeServer* DdeServer::Local(const std::string& busName, const std::string& path) {
  auto it = LocalServers().find({busName, path});
  return it == LocalServers().end() ? nullptr : it->second;
}

DdeConversation::DdeConversation(QDBusConnection connection) : connection_(std::move(connection)) {}

// A topic served in this process opens even without a bus. For other programs only the service
// name is checked, so an unknown topic does not show until a Request or Poke fails.
bool DdeConversation::Open(const std::string& service, const std::string& topic) {
  busName_ = DdeBusName(service);
  path_ = DdeObjectPath(topic);
  if (DdeServer::Local(busName_, path_)) return open_ = true;
  if (!connection_.isConnected() || !connection_.interface()) return open_ = false;
  QDBusReply<bool> registered =
      connection_.interface()->isServiceRegistered(QString::fromStdString(busName_));
  return open_ = registered.isValid() && registered.value();
}

// No connection is held per conversation, so dropping the flag is enough.
void DdeConversation::Close() {
  open_ = false;
}

std::optional<std::string> DdeConversation::Request(const std::string& item) {
  if (!open_) return std::nullopt;
  // The table is consulted on every call, not just in Open, so no pointer is kept to a server that
  // may have been destroyed since.
  if (DdeServer* local = DdeServer::Local(busName_, path_)) return local->Handler().Request(item);
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromStdString(busName_), QString::fromStdString(path_),
      QString::fromLatin1(kDdeInterface), QStringLiteral("Request"));
  call << Text(item);
  QDBusMessage reply = connection_.call(call, QDBus::Block, timeoutMs);
  // An error reply, such as the one for an unknown item, and a timeout both arrive as something
  // other than ReplyMessage and give none.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
    return std::nullopt;
  return Bytes(reply.arguments().front());
}

// Over the bus, true means only that the message was queued for sending; no answer is awaited. A
// local handler is called before this returns.
bool DdeConversation::Execute(const std::string& command) {
  if (!open_) return false;
  if (DdeServer* local = DdeServer::Local(busName_, path_)) {
    local->Handler().Execute(DdeCommandLines(command));
    return true;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromStdString(busName_), QString::fromStdString(path_),
      QString::fromLatin1(kDdeInterface), QStringLiteral("Execute"));
  call << Text(command);
  return connection_.send(call);
}

// Blocks for up to timeoutMs milliseconds when the partner is another program. The reply carries
// no data, so its type alone tells whether the item was accepted.
bool DdeConversation::Poke(const std::string& item, const std::string& data) {
  if (!open_) return false;
  if (DdeServer* local = DdeServer::Local(busName_, path_))
    return local->Handler().Poke(item, data);
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromStdString(busName_), QString::fromStdString(path_),
      QString::fromLatin1(kDdeInterface), QStringLiteral("Poke"));
  call << Text(item) << Text(data);
  QDBusMessage reply = connection_.call(call, QDBus::Block, timeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace tessel
