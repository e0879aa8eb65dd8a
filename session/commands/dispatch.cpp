#include "session/commands/dispatch.h"

#include <algorithm>
#include <utility>

#include "session/commands/alias_commands.h"
#include "session/commands/flow_commands.h"
#include "session/commands/prompt_commands.h"
#include "session/commands/variable_commands.h"

namespace tessel {

namespace {

constexpr int kCommandNumbers[] = {
    1,   3,   4,   6,   7,   9,   11,  12,  14,  17,  18,  19,  21,  22,  24,  25,  26,
    27,  30,  32,  33,  34,  40,  41,  45,  46,  47,  49,  50,  52,  54,  56,  57,  58,
    60,  61,  62,  65,  66,  67,  68,  69,  70,  71,  73,  74,  78,  79,  84,  85,  86,
    87,  88,  90,  91,  92,  94,  95,  96,  97,  100, 101, 102, 103, 109, 111, 112, 114,
    116, 119, 121, 122, 124, 126, 127, 130, 147, 148, 149, 150, 151, 153, 154, 155, 156,
    157, 158, 159, 160, 161, 162, 163, 164, 166, 167, 172, 173, 174, 175, 176, 177, 178,
    179, 180, 182, 183, 184, 185, 186, 187, 189, 190, 191, 193, 194, 196};

constexpr int kTailNumbers[] = {0,   1,   34,  40,  41,  46,  52,  79,  94,  95,  96,
                                102, 103, 127, 149, 175, 184, 185, 189, 190, 191, 196};

template <std::size_t N>
bool Contains(const int (&numbers)[N], int number) {
  return std::binary_search(std::begin(numbers), std::end(numbers), number);
}

void RunHandler(CommandContext& context) {
  if (const CommandHandler* handler = ProgramCommands().Find(context.number)) (*handler)(context);
}

// Each command family installs its handlers here.
void InstallCommandFamilies(CommandTable& table) {
  InstallAliasCommands(table);
  InstallVariableCommands(table);
  InstallFlowCommands(table);
  InstallPromptCommands(table);
}

}  // namespace

void SetCommandWords(CommandContext& context, std::string raw, std::vector<std::string> prepared) {
  context.n = static_cast<int>(prepared.size());
  context.words.clear();
  context.words.push_back(std::move(raw));
  for (auto& word : prepared) context.words.push_back(std::move(word));
  context.tails.assign(prepared.size() + 1, std::string());
  for (int k = context.n; k >= 1; --k) {
    auto i = static_cast<std::size_t>(k);
    context.tails[i] = context.words[i];
    if (k < context.n) context.tails[i] += " " + context.tails[i + 1];
  }
}

bool IsCommandNumber(int number) {
  return number == 0 || Contains(kCommandNumbers, number);
}

CommandHandler CommandTable::Set(int number, CommandHandler handler) {
  if (!IsCommandNumber(number)) return {};
  return std::exchange(handlers_[static_cast<std::size_t>(number)], std::move(handler));
}

const CommandHandler* CommandTable::Find(int number) const {
  if (number < 0 || number > kMaxNumber) return nullptr;
  const CommandHandler& handler = handlers_[static_cast<std::size_t>(number)];
  return handler ? &handler : nullptr;
}

CommandTable& ProgramCommands() {
  static CommandTable table = [] {
    CommandTable t;
    InstallCommandFamilies(t);
    return t;
  }();
  return table;
}

void DispatchCommand(CommandContext& context) {
  int number = context.number;
  if (number >= 3 && number <= 194 && !Contains(kTailNumbers, number)) {
    RunHandler(context);
    return;
  }
  DispatchCommandTail(context);
}

void DispatchCommandTail(CommandContext& context) {
  if (Contains(kTailNumbers, context.number)) RunHandler(context);
}

}  // namespace tessel
