/*
 * Turns a function call from a script into a handler run. A call comes in by name or by number:
 * the form by name looks up the definition and passes its number and argument types on, and the
 * form by number rewrites the arguments in place and then runs the handler. Handlers sit in one
 * table for the whole program, filled on first use by the family installers. A number without a
 * handler yields kFunctionError.
 */
#include "session/functions/functions.h"

#include <utility>

#include "session/commands/file_commands.h"
#include "session/commands/dde_commands.h"
#include "session/commands/prompt_commands.h"
#include "session/language/com_defs.h"
#include "session/language/definition_rows.h"
#include "session/language/expansion.h"
#include "session/mud_form.h"

namespace tessel {

// The old handler moves out as the new one moves in, so a caller can wrap it or put it back.
// Installing an empty handler clears the number, as Find takes an empty slot for none.
FunctionHandler FunctionTable::Set(int number, FunctionHandler handler) {
  if (number < kMinNumber || number > kMaxNumber) return {};
  return std::exchange(handlers_[static_cast<std::size_t>(number)], std::move(handler));
}

// The first function row whose name matches exactly decides the number. A row with a number out of
// range also gives back an empty handler, but its name is not added to unbound_.
FunctionHandler FunctionTable::Set(std::string_view name, FunctionHandler handler) {
  for (const DefinitionRow& row : BuiltInDefinitionRows()) {
    if (row.kind == 'F' && name == row.name) return Set(row.number, std::move(handler));
  }
  unbound_.emplace_back(name);
  return {};
}

const FunctionHandler* FunctionTable::Find(int number) const {
  if (number < kMinNumber || number > kMaxNumber) return nullptr;
  const FunctionHandler& handler = handlers_[static_cast<std::size_t>(number)];
  return handler ? &handler : nullptr;
}

int FunctionContext::Value(std::size_t k) const {
  return ExprLooseInt(Arg(k));
}

namespace {

// Each function family installs its handlers here.
void InstallFunctionFamilies(FunctionTable& table) {
  InstallPromptFunctions(table);
  InstallDdeFunctions(table);
  InstallTextFunctions(table);
  InstallNumberFunctions(table);
  InstallListFunctions(table);
  InstallFileFunctions(table);
  InstallMapFunctions(table);
  InstallSessionFunctions(table);
}

}  // namespace

FunctionTable& ProgramFunctions() {
  static FunctionTable table = [] {
    FunctionTable t;
    InstallFunctionFamilies(t);
    return t;
  }();
  return table;
}

std::string EvalFunction(TMUDForm& session, const std::string& name,
                         std::vector<std::string>& args) {
  const ComDefMatch match = FindComDef(KindFunction, name);
  return EvalFunction(session, match.number, match.argTypes, args);
}

std::string EvalFunction(TMUDForm& session, int number, const std::array<std::uint8_t, 3>& argTypes,
                         std::vector<std::string>& args) {
  // Argument k takes the type of position k; the third type serves every
  // argument from the third on.
  for (std::size_t k = 1; k < args.size(); ++k) {
    // Argument 2 reads argTypes[1]; arguments 3, 4 and 5 all read argTypes[2].
    const int type = argTypes[k < 3 ? k - 1 : 2];
    switch (type) {
      case ArgExpression:
      case ArgFileNumber:
      case ArgRange:
        args[k] = session.EvaluateExpression(args[k], /*wordsLiteral=*/true);
        break;
      // The function works on the characters themselves.
      case ArgString:
      case ArgColor:
        args[k] = session.ExpandText(args[k], kExpandValues, true);
        break;
      case ArgWindowName:
      case ArgFileName:
      case ArgTriggerClass:
      case ArgName:
        args[k] = session.ExpandText(args[k], kExpandNames, true);
        break;
      case ArgPattern:
        // Escaped characters (written out by the expander) stay quoted for
        // the matcher and name nothing.
        args[k] = session.ExpandPattern(args[k]);
        break;
      default:
        break;
    }
  }
  // Looked up last, so the arguments have already been rewritten even when the call ends in
  // kFunctionError.
  const FunctionHandler* handler = ProgramFunctions().Find(number);
  if (!handler) return kFunctionError;
  FunctionContext context{session, number, argTypes, args};
  return (*handler)(context);
}

}  // namespace tessel
