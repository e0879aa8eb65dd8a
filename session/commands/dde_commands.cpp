#include "session/commands/dde_commands.h"

#include <optional>
#include <string>

#include "core/strings.h"
#include "session/commands/dispatch.h"
#include "session/functions/functions.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// dde service topic command: link, execute without waiting, close.
void DdeCommand(CommandContext& c) {
  DdeClient* dde = c.session.Services().dde;
  if (!dde) return;
  std::string service = c.Word(1), topic = c.Word(2), command = c.Word(3);
  StripQuotes(service);
  StripQuotes(topic);
  StripQuotes(command);
  dde->Open(service, topic);
  dde->Execute(command);
  dde->Close();
}

void MenuCommand(CommandContext& c) {
  c.session.Frame().MenuFunction(c.Word(1));
}

// Runs an operation on the link ddeopen left open, or else on a link of its
// own to the service and topic given.
template <typename Operation>
auto OnLink(DdeClient& dde, const std::string& service, const std::string& topic,
            Operation operation) {
  if (dde.IsOpen()) return operation();
  dde.Open(service, topic);
  auto result = operation();
  dde.Close();
  return result;
}

std::string DdeRequest(FunctionContext& f) {
  DdeClient* dde = f.session.Services().dde;
  if (!dde) return {};
  std::optional<std::string> value =
      OnLink(*dde, f.Arg(1), f.Arg(2), [&] { return dde->Request(f.Arg(3)); });
  return value.value_or(std::string());
}

std::string DdeClose(FunctionContext& f) {
  if (DdeClient* dde = f.session.Services().dde; dde && dde->IsOpen()) dde->Close();
  return {};
}

std::string DdeExecute(FunctionContext& f) {
  DdeClient* dde = f.session.Services().dde;
  if (!dde) return {};
  // On a link of ddeopen the command alone is given.
  const std::string& command = f.Arg(2).empty() ? f.Arg(1) : f.Arg(3);
  OnLink(*dde, f.Arg(1), f.Arg(2), [&] { return dde->Execute(command); });
  return {};
}

std::string DdeOpen(FunctionContext& f) {
  DdeClient* dde = f.session.Services().dde;
  if (!dde) return {};
  if (dde->IsOpen()) dde->Close();
  dde->Open(f.Arg(1), f.Arg(2));
  return {};
}

std::string DdePoke(FunctionContext& f) {
  DdeClient* dde = f.session.Services().dde;
  if (!dde) return {};
  // On a link of ddeopen the item and the data alone are given.
  const bool short_form = f.Arg(3).empty();
  const std::string& item = short_form ? f.Arg(1) : f.Arg(3);
  const std::string& data = short_form ? f.Arg(2) : f.Arg(4);
  OnLink(*dde, f.Arg(1), f.Arg(2), [&] { return dde->Poke(item, data); });
  return {};
}

}  // namespace

void InstallDdeCommands(CommandTable& table) {
  table.Set("dde", DdeCommand);
  table.Set("menu", MenuCommand);
}

void InstallDdeFunctions(FunctionTable& table) {
  table.Set("dderequest", DdeRequest);
  table.Set("ddeclose", DdeClose);
  table.Set("ddeexec", DdeExecute);
  table.Set("ddeopen", DdeOpen);
  table.Set("ddepoke", DdePoke);
}

}  // namespace tessel
