#pragma once

// The program's DDE service on the session bus (service "TESSEL", topic
// "TESSEL", item "DATA"; see platform/dde.h for the names on the bus) and
// the program's one conversation with other programs.
//
// A partner that executes commands on the topic has each line queued for
// the current session, to run like typed commands; without a current
// session they are dropped. A text poked into "DATA" is expanded in the
// current session (variables, functions and expressions) and becomes the
// item's text, so a partner pokes an expression and then requests "DATA"
// for its value; without a session the item keeps the text as poked.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dde.h"
#include "session/services.h"

namespace tessel {

// What the topic does, over the frame's current session.
class TesselDdeTopic : public DdeTopicHandler {
 public:
  explicit TesselDdeTopic(FrameServices& frame) : frame_(frame) {}

  void Execute(const std::vector<std::string>& lines) override;
  bool Poke(const std::string& item, const std::string& data) override;
  std::optional<std::string> Request(const std::string& item) override;

  const std::string& Data() const { return data_; }
  // The item's text has changed.
  std::function<void(const std::string& data)> OnDataChanged;

 private:
  FrameServices& frame_;
  std::string data_;
};

// The service: the topic offered on the session bus.
class DdeService {
 public:
  static constexpr const char* kService = "TESSEL";
  static constexpr const char* kTopic = "TESSEL";

  explicit DdeService(FrameServices& frame,
                      QDBusConnection connection = QDBusConnection::sessionBus());
  // Takes the name on the bus; the status tells whether another program
  // holds it already.
  DdeServer::Status Start() { return server_.Start(); }
  std::string StatusText() const { return server_.StatusText(); }
  TesselDdeTopic& Topic() { return topic_; }
  DdeServer& Server() { return server_; }

 private:
  TesselDdeTopic topic_;
  DdeServer server_;
};

// The program's conversation, for the command language.
class DdeClientConversation : public DdeClient {
 public:
  explicit DdeClientConversation(QDBusConnection connection = QDBusConnection::sessionBus())
      : conversation_(std::move(connection)) {}
  bool Open(const std::string& service, const std::string& topic) override {
    return conversation_.Open(service, topic);
  }
  bool IsOpen() const override { return conversation_.IsOpen(); }
  std::optional<std::string> Request(const std::string& item) override {
    return conversation_.Request(item);
  }
  bool Execute(const std::string& command) override { return conversation_.Execute(command); }
  bool Poke(const std::string& item, const std::string& data) override {
    return conversation_.Poke(item, data);
  }
  void Close() override { conversation_.Close(); }

 private:
  DdeConversation conversation_;
};

}  // namespace tessel
