#include "session/commands/prompt_commands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "core/pref_data.h"
#include "core/strings.h"
#include "session/commands/dispatch.h"
#include "session/functions/functions.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

constexpr const char* kPromptCaption = "Enter value";

// The items of words first..n, in order: each word loses one pair of quotes
// or brackets and is cut at every "|"; empty pieces are no items.
std::vector<std::string> Items(const std::vector<std::string>& words, std::size_t first) {
  std::vector<std::string> items;
  for (std::size_t k = first; k < words.size(); ++k) {
    std::string word = words[k];
    StripQuotes(word);
    std::size_t start = 0;
    while (start <= word.size()) {
      std::size_t bar = word.find('|', start);
      if (bar == std::string::npos) bar = word.size();
      if (bar > start) items.push_back(word.substr(start, bar - start));
      start = bar + 1;
    }
  }
  return items;
}

// Runs a chosen command as a nested line.
void RunChosen(TMUDForm& session, const std::string& command) {
  if (command.empty()) return;
  std::weak_ptr<void> alive = session.AliveToken();
  TMUDForm::ParseState state = session.SaveParseState();
  session.ExecuteCommand(command);
  if (alive.expired()) return;
  session.RestoreParseState(state);
}

void PickCommand(CommandContext& c) {
  TMUDForm& session = c.session;
  if (PickFromList(session, session.Prefs().SepChar, c.words)) RunChosen(session, c.Word(0));
}

// Without command entries (no items, or plain items) a button runs nothing:
// the words it would otherwise select are the raw argument text and the
// question, which are not commands.
void QuestionCommand(CommandContext& c) {
  QuestionAnswer answer = AskYesNo(c.session, /*keepPlainItems=*/false, c.words);
  if (answer.value < 0 || !answer.hasCommand) return;
  RunChosen(c.session, c.Word(answer.value == 0 ? 1 : answer.value - 1));
}

// The entered text becomes the variable's value; Cancel keeps the value it
// had. A password is stored like any value but never shown here.
void PromptCommand(CommandContext& c) {
  TMUDForm& session = c.session;
  if (c.Word(1).empty()) return;
  PromptServices* prompts = session.Services().prompts;
  if (!prompts) return;
  const bool password = !c.Word(3).empty();
  const std::string name = std::string(1, session.Prefs().VarChar) + c.Word(1);
  Found<AliasRec> found = session.Prefs().FindAlias(name);
  const std::string initial = found.item ? found.item->Value : std::string();
  const std::string prompt = c.Word(2).empty() ? "Enter value for: " + name : c.Word(2);
  std::string value =
      prompts->PromptString(kPromptCaption, prompt, initial, password ? '*' : 0).value_or(initial);
  if (!value.empty()) session.DefineAlias(name, std::move(value), KeepClassMarker);
}

std::string PickFunction(FunctionContext& f) {
  if (!PickFromList(f.session, '|', f.args)) return {};
  return f.Arg(0);
}

std::string AskFunction(FunctionContext& f) {
  PromptServices* prompts = f.session.Services().prompts;
  const std::string initial = f.Arg(1);
  if (!prompts) return initial;
  const std::string prompt = f.Arg(2).empty() ? "Enter a value" : f.Arg(2);
  return prompts->PromptString(kPromptCaption, prompt, initial, f.Arg(3).empty() ? 0 : '*')
      .value_or(initial);
}

// The command part of the chosen button when it has one, else the button's
// number.
std::string QuestionFunction(FunctionContext& f) {
  if (f.args.empty()) f.args.emplace_back();
  QuestionAnswer answer = AskYesNo(f.session, /*keepPlainItems=*/true, f.args);
  if (answer.value < 0) return {};
  if (answer.value >= 1 && answer.hasCommand && !f.Arg(answer.value - 1).empty())
    return f.Arg(answer.value - 1);
  return std::to_string(answer.value);
}

}  // namespace

bool PickFromList(TMUDForm& session, char separator, std::vector<std::string>& words) {
  PromptServices* prompts = session.Services().prompts;
  if (!prompts) return false;
  // One command per row, empty for the rows that stand for none, so the
  // rows after an option or prompt row keep their own commands.
  std::vector<std::string> rows, commands;
  for (const std::string& item : Items(words, 1)) {
    std::size_t colon = item.find(':');
    if (colon == std::string::npos) {
      rows.push_back(item);
      commands.push_back(item);
      continue;
    }
    const std::string before = LowerAscii(item.substr(0, colon));
    if (before == "p" || before == "o") {
      rows.push_back(item);
      commands.emplace_back();
    } else {
      rows.push_back(item.substr(0, colon));
      commands.push_back(item.substr(colon + 1));
    }
  }
  std::optional<std::vector<int>> chosen = prompts->PickFromList(rows);
  if (!chosen) return false;
  std::vector<int> selected = *chosen;
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  std::string joined;
  for (int row : selected) {
    if (row < 0 || row >= static_cast<int>(commands.size())) continue;
    const std::string& command = commands[static_cast<std::size_t>(row)];
    if (command.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += command;
  }
  if (words.empty()) words.emplace_back();
  words[0] = std::move(joined);
  return true;
}

QuestionAnswer AskYesNo(TMUDForm& session, bool keepPlainItems, std::vector<std::string>& words) {
  QuestionAnswer answer;
  PromptServices* prompts = session.Services().prompts;
  if (!prompts) return answer;
  std::string question = words.size() > 1 ? words[1] : std::string();
  if (std::size_t colon = question.find(':'); colon != std::string::npos)
    question.erase(0, colon + 1);
  std::vector<std::string> captions;
  std::vector<std::optional<std::string>> entries;
  for (const std::string& item : Items(words, 2)) {
    std::size_t colon = item.find(':');
    if (colon != std::string::npos) {
      captions.push_back(item.substr(0, colon));
      entries.emplace_back(item.substr(colon + 1));
    } else if (keepPlainItems) {
      captions.push_back(item);
      entries.emplace_back(std::string());
    } else {
      captions.emplace_back();
      entries.emplace_back();
    }
  }
  answer.value = prompts->AskYesNo(question, captions);
  if (answer.value < -1) answer.value = -1;
  // The words up to the last entry that was set take the entries.
  std::size_t last = entries.size();
  while (last > 0 && !entries[last - 1]) --last;
  if (words.size() < last) words.resize(last);
  for (std::size_t i = 0; i < last; ++i) words[i] = entries[i].value_or(std::string());
  if (answer.value >= 0) {
    const std::size_t index = answer.value == 0 ? 1 : static_cast<std::size_t>(answer.value - 1);
    answer.hasCommand = index < entries.size() && entries[index].has_value();
  }
  return answer;
}

void InstallPromptCommands(CommandTable& table) {
  table.Set("pick", PickCommand);
  table.Set("question", QuestionCommand);
  table.Set("prompt", PromptCommand);
}

void InstallPromptFunctions(FunctionTable& table) {
  table.Set("pick", PickFunction);
  table.Set("ask", AskFunction);
  table.Set("question", QuestionFunction);
}

}  // namespace tessel
