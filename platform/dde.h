#pragma once

// Conversations between programs on the user's D-Bus session bus, in the
// shape the command language knows them: a program offers a service with
// topics; a partner executes commands on a topic, pokes a text into one of
// its items, requests an item's text, and hears of changes to an item.
//
// On the bus (the names are ours):
//   service S  ->  bus name  "org.tessel.Dde." + Mangled(S)
//   topic T    ->  object    "/" + Mangled(T)
//   interface "org.tessel.Dde.Topic":
//     Execute(s command)            the command text, one command per line
//     Poke(s item, s data)
//     Request(s item) -> s data     error org.tessel.Dde.Error.NoSuchItem
//     signal Advise(s item, s data) an item's text has changed
// Mangled names are upper-cased (service, topic and item names compare
// without regard to case), with every character but A-Z, 0-9 and "_" made
// "_" and a "_" put before a leading digit.
//
// Only the session bus is used: it admits only programs of the same user.
// Texts are Windows-1252 bytes here and UTF-8 on the bus.

#include <QDBusConnection>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessel {

std::string DdeBusName(const std::string& service);
std::string DdeObjectPath(const std::string& topic);
extern const char* const kDdeInterface;

// What a served topic does with the requests of its partners.
class DdeTopicHandler {
 public:
  virtual ~DdeTopicHandler() = default;
  virtual void Execute(const std::vector<std::string>& lines) = 0;
  // False for an item the topic does not have.
  virtual bool Poke(const std::string& item, const std::string& data) = 0;
  virtual std::optional<std::string> Request(const std::string& item) = 0;
};

// Splits an executed command text into its lines (CR LF, LF or CR); a line
// end at the very end makes no empty last line.
std::vector<std::string> DdeCommandLines(const std::string& text);

// One topic of a service, offered on a bus connection.
class DdeServer {
 public:
  enum class Status { Serving, NameTaken, NoBus, NotStarted };

  DdeServer(std::string service, std::string topic, DdeTopicHandler& handler,
            QDBusConnection connection = QDBusConnection::sessionBus());
  ~DdeServer();
  DdeServer(const DdeServer&) = delete;
  DdeServer& operator=(const DdeServer&) = delete;

  // Offers the topic and takes the service's bus name. When another program
  // holds the name already, nothing is offered and NameTaken comes back.
  Status Start();
  Status GetStatus() const { return status_; }
  // A text for the user about the status ("" while serving).
  std::string StatusText() const;
  const std::string& BusName() const { return busName_; }

  // Tells the partners that an item's text has changed.
  void Advise(const std::string& item, const std::string& data);

  DdeTopicHandler& Handler() { return handler_; }
  // The server of this program for a bus name and object path, if any: a
  // conversation with it needs no trip over the bus.
  static DdeServer* Local(const std::string& busName, const std::string& path);

 private:
  class BusObject;
  std::string service_, topic_, busName_, path_;
  DdeTopicHandler& handler_;
  QDBusConnection connection_;
  std::unique_ptr<BusObject> object_;
  Status status_ = Status::NotStarted;
};

// A conversation with a topic of some program's service.
class DdeConversation {
 public:
  explicit DdeConversation(QDBusConnection connection = QDBusConnection::sessionBus());

  // True when the service is on the bus (or served by this program).
  bool Open(const std::string& service, const std::string& topic);
  void Close();
  bool IsOpen() const { return open_; }
  // The item's text, or none when the partner gives none.
  std::optional<std::string> Request(const std::string& item);
  // The partner takes the command; its commands run later, in its own time.
  bool Execute(const std::string& command);
  bool Poke(const std::string& item, const std::string& data);

  // How long a call waits for the partner's answer.
  int timeoutMs = 5000;

 private:
  QDBusConnection connection_;
  std::string busName_, path_;
  bool open_ = false;
};

}  // namespace tessel
