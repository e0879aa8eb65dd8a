#pragma once

// TMUDForm: one session, headless. It owns its settings (PrefData), its
// output terminal model (UserOut), its connection and its engine state, and
// reaches the window that shows it only through SessionView; the frame and
// the other services come in through EngineServices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/prefdata.h"
#include "core/sessionhooks.h"
#include "platform/messages.h"
#include "session/services.h"
#include "terminal/term_model.h"

namespace tessel {

class SessionExpansion;

class TMUDForm : public MessageReceiver, public ISessionHooks {
 public:
  explicit TMUDForm(EngineServices services, std::unique_ptr<Connection> connection = nullptr,
                    SessionView* view = nullptr);
  ~TMUDForm() override;

  const EngineServices& Services() const { return services_; }
  FrameServices& Frame() const { return *services_.frame; }
  SessionView& View() const { return *view_; }
  void SetView(SessionView* view);
  Connection* GetConnection() const { return connection_.get(); }
  MapWindowServices* MapWindow() const { return mapWindow_; }
  void SetMapWindow(MapWindowServices* map) { mapWindow_ = map; }

  // The session's settings. Replacing them (loading another settings file)
  // hands the old object back, so that a caller still running inside it can
  // keep it alive until it is done.
  PrefData& Prefs() const { return *prefs_; }
  std::unique_ptr<PrefData> ReplacePrefs(std::unique_ptr<PrefData> prefs);

  // The output terminal.
  TermModel& UserOut() { return userOut_; }
  const TermModel& UserOut() const { return userOut_; }

  // Runs a command line now.
  void ExecuteCommand(const std::string& line);
  // Queues a command line for this session; the frame runs it later, with
  // TypedInput as it is now.
  void QueueCommand(const std::string& line);
  // Set while the line being run was typed by the user.
  bool TypedInput = false;
  // Cleared for the next command sent, which carries the password.
  bool EchoAllowed = true;

  // Hands an expanded command text to the game.
  void SendCommand(const std::string& text);

  // A message line in the session window, in a colour (an attribute byte).
  void EchoText(const std::string& text, std::uint8_t color);

  // Text expansion (modes: 1 names, 0 values, -1 typed text, -2 patterns)
  // and the expression evaluator, for this session.
  std::string ExpandText(const std::string& text, int mode);
  std::string EvaluateExpression(const std::string& text, bool wordsLiteral);
  bool EvaluateCondition(const std::string& text);
  std::string SubstituteParams(const std::string& value, const std::vector<std::string>& words,
                               const std::vector<std::string>& tails, bool appendRest);
  // Adds or replaces an alias, variable or path (a value or class written
  // in square brackets is evaluated first) and rebuilds the button bar.
  void DefineAlias(std::string name, std::string value, const AliasClass& cls);

  // The parameters captured by the last trigger match or match operator;
  // entry n is %n.
  std::vector<std::string> CapturedParams;

  // Expires when the session is destroyed; code that runs commands which may
  // close the session checks it before touching the session again.
  std::weak_ptr<void> AliveToken() const { return alive_; }

  // What the settings ask of their session.
  void executeCommand(const std::string& line) override { ExecuteCommand(line); }
  void clearEchoAllowed() override { EchoAllowed = false; }
  void releaseButtonControl(ButtonRec& button) override { view_->ReleaseButtonControl(button); }

 protected:
  void HandleMessage(unsigned msg, WParam wParam, LParam lParam) override;

 private:
  EngineServices services_;
  std::unique_ptr<Connection> connection_;
  SessionView* view_;
  MapWindowServices* mapWindow_ = nullptr;
  TermModel userOut_;
  std::unique_ptr<PrefData> prefs_;
  std::unique_ptr<SessionExpansion> expansion_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tessel
