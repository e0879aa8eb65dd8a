// The command pipeline: from one command line to the actions of a session.
// ExecuteCommand starts a line, ParseCommandLine splits it, RouteCommand
// applies the focus prefix and RunCommand decides what one command is.

#include "session/language/pipeline.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/char_db.h"
#include "core/key_names.h"
#include "core/list_lines.h"
#include "core/strings.h"
#include "core/sys_vars.h"
#include "session/commands/dispatch.h"
#include "session/language/com_defs.h"
#include "session/language/command_line.h"
#include "session/language/command_queue.h"
#include "session/language/escapes.h"
#include "session/language/expansion.h"
#include "session/language/expression.h"
#include "session/mud_form.h"

namespace tessel {

PipelineState& ProgramPipelineState() {
  static PipelineState state;
  return state;
}

LineLevel::LineLevel(FrameServices& frame) : frame_(frame) {
  ++ProgramPipelineState().ParseDepth;
}

LineLevel::~LineLevel() {
  if (--ProgramPipelineState().ParseDepth == 0) frame_.SetAbort(false);
}

namespace {

// Removes one pair of surrounding apostrophes or double quotes.
void StripOneQuotePair(std::string& text) {
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
      text.back() == text.front()) {
    text = text.substr(1, text.size() - 2);
  }
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsAllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int RandomBelow(const EngineServices& services, int bound) {
  if (services.random) return services.random->Below(bound);
  static SystemRandom fallback;
  return fallback.Below(bound);
}

std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = list.find(',', start);
    names.push_back(list.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return names;
}

// The word lists of a running command, one pair per level of commands
// running inside each other. A level's lists keep their room (and their
// texts theirs) from one command to the next.
struct WordLists {
  std::vector<std::string> words;
  std::vector<std::string> tails;
  // Texts no list uses at the moment, with their room.
  std::vector<std::string> spare;
};

class WordListsLease {
 public:
  WordListsLease() {
    std::vector<std::unique_ptr<WordLists>>& pool = Pool();
    if (Depth() == pool.size()) pool.push_back(std::make_unique<WordLists>());
    lists_ = pool[Depth()++].get();
  }
  ~WordListsLease() { --Depth(); }
  WordListsLease(const WordListsLease&) = delete;
  WordListsLease& operator=(const WordListsLease&) = delete;

  WordLists& lists() { return *lists_; }

 private:
  static std::vector<std::unique_ptr<WordLists>>& Pool() {
    static std::vector<std::unique_ptr<WordLists>> pool;
    return pool;
  }
  static std::size_t& Depth() {
    static std::size_t depth = 0;
    return depth;
  }

  WordLists* lists_ = nullptr;
};

// Counts a running level for as long as it lives, also when a command
// throws on its way out.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace

void TMUDForm::ExecuteCommand(const std::string& line) {
  PipelineState& g = ProgramPipelineState();
  // The evaluation and expansion budgets are the chain's as well.
  LineBudgetScope budgets(ProgramExpressionState());
  if (g.ExecuteDepth == 0) {
    // A new chain: fresh budgets and no remembered focus.
    g.FocusList.clear();
    g.FocusSwitch = true;
    g.ParseBudget = kParseBudget;
    g.LoopReported = false;
    g.Spent = false;
    {
      DepthGuard depth(g.ExecuteDepth);
      ParseCommandLine(line);
    }
    g.Retired.clear();
    TellSettingsChanges();
    return;
  }
  // Nested inside a running line: the nested line starts without a focus of
  // its own, spends the chain's budget, and the outer line goes on with the
  // focus and budget it had.
  std::string focusList = std::exchange(g.FocusList, std::string());
  bool focusSwitch = std::exchange(g.FocusSwitch, true);
  int budget = g.ParseBudget;
  {
    DepthGuard depth(g.ExecuteDepth);
    ParseCommandLine(line);
  }
  g.ParseBudget = budget;
  g.FocusList = std::move(focusList);
  g.FocusSwitch = focusSwitch;
}

void KeepUntilLineEnds(std::shared_ptr<void> object) {
  if (object) ProgramPipelineState().Retired.push_back(std::move(object));
}

void TMUDForm::QueueCommand(const std::string& line) {
  CommandQueue().AddCommand(this, TypedInput ? 1 : 0, line);
  if (auto target = Frame().FrameTarget()) target->Post(FrameMsg::RunQueued);
}

void TMUDForm::ParseCommandLine(const std::string& line) {
  if (!Prefs().ParseCommands && TypedInput) {
    SendCommand(line);
    return;
  }
  PipelineState& g = ProgramPipelineState();
  if (g.Spent) return;
  if (--g.ParseBudget <= 0) {
    // Once per line, however many paths of a runaway alias get this deep;
    // and the runaway stops here instead of trying every other path.
    if (!g.LoopReported) {
      g.LoopReported = true;
      if (services_.prompts) services_.prompts->MessageBox(kParseLoopMessage);
    }
    g.Spent = true;
    return;
  }

  std::string copy = line;
  PushSysVar(kSysLastIn2, 0, kSysLastInput, copy, Prefs());
  EncodeEscapes(copy, Prefs().EffectiveChars());
  FrameServices& frame = Frame();
  LineLevel level(frame);
  const bool outermost = g.ParseDepth == 1;
  // A command may close this session; the rest of its line dies with it.
  std::weak_ptr<void> alive = AliveToken();
  while (!copy.empty()) {
    // The characters are read again for every command: a command may
    // change them.
    std::string command = TakeFirstCommand(copy, Prefs().EffectiveChars(), &RestOfLine);
    int budget = g.ParseBudget;
    RouteCommand(command);
    g.ParseBudget = budget;
    if (alive.expired() || frame.Abort()) break;
    // Back in the outermost line: its next command has the budget again.
    if (outermost) g.Spent = false;
  }
}

void TMUDForm::RouteCommand(const std::string& command) {
  PipelineState& g = ProgramPipelineState();
  const char focus = Prefs().FocusChar;
  std::string_view rest = command;
  bool switching = true;
  if (!rest.empty() && rest[0] == focus) {
    switching = false;
    rest.remove_prefix(1);
  }
  // A list is the text before the next FocusChar, when that comes before
  // the first blank or quote.
  std::optional<std::string> list;
  std::size_t focusAt = rest.find(focus);
  std::size_t blankAt = rest.find_first_of(" '\"");
  if (focusAt != std::string::npos && (blankAt == std::string::npos || focusAt < blankAt)) {
    list = std::string(rest.substr(0, focusAt));
    rest.remove_prefix(focusAt + 1);
  }
  // The command itself when nothing was taken off its front.
  std::string cut;
  if (rest.size() != command.size()) cut.assign(rest);
  const std::string& text = rest.size() == command.size() ? command : cut;
  bool nonSwitching = !switching;
  if (switching && !list) {
    list = g.FocusList;
    nonSwitching = g.FocusSwitch;
  }
  if (nonSwitching && !list) list = "*";
  if (list && *list == "*") {
    std::string numbers;
    std::vector<TMUDForm*> sessions = Frame().Sessions();
    for (std::size_t i = 0; i < sessions.size(); ++i) {
      if (sessions[i]->MainWindow) continue;
      if (!numbers.empty()) numbers += ',';
      numbers += std::to_string(i + 1);
    }
    *list = numbers;
  }

  if (nonSwitching) {
    if (list->empty()) {
      g.FocusList.clear();
      g.FocusSwitch = true;
      RunCommand(nullptr, text);
      return;
    }
    FrameServices& frame = Frame();
    std::weak_ptr<void> alive = AliveToken();
    for (const std::string& name : SplitNames(*list)) {
      if (TMUDForm* found = frame.FindMUD(name)) found->RunCommand(this, text);
      if (alive.expired()) return;
    }
    return;
  }
  if (list->empty()) {
    RunCommand(this, text);
    return;
  }
  g.FocusSwitch = false;
  FrameServices& frame = Frame();
  std::weak_ptr<void> alive = AliveToken();
  for (const std::string& name : SplitNames(*list)) {
    g.FocusList = name;
    if (TMUDForm* found = frame.FindMUD(name)) {
      found->View().ShowAndRaise();
      found->RunCommand(this, text);
    }
    if (alive.expired()) return;
  }
}

std::string TMUDForm::NextWord(const std::string& text, int& position) {
  WordBounds bounds;
  std::string word = tessel::NextWord(text, position, Prefs().SepChar, &bounds);
  WordStart = bounds.start;
  WordEnd = bounds.end;
  return word;
}

TMUDForm::ParseState TMUDForm::SaveParseState() {
  ParseState state{RecordOn, TypedInput};
  RecordOn = false;
  TypedInput = false;
  return state;
}

void TMUDForm::RestoreParseState(const ParseState& state) {
  RecordOn = state.recordOn;
  TypedInput = state.typedInput;
}

void TMUDForm::RunEventAlias(const std::string& name) {
  Found<AliasRec> alias = Prefs().FindAlias(name);
  if (!alias.item || alias.item->Value.empty()) return;
  std::string value = alias.item->Value;
  bool typed = std::exchange(TypedInput, false);
  std::weak_ptr<void> alive = AliveToken();
  ExecuteCommand(value);
  if (!alive.expired()) TypedInput = typed;
}

void TMUDForm::MacroCommand(const std::string& keyName, const std::string& command) {
  PrefData& prefs = Prefs();
  if (!keyName.empty()) {
    std::string text = command;
    StripOneQuotePair(text);
    int code = KeyCode(keyName);
    int found = prefs.FindMacro(code, kModifiersInKeyWord);
    if (found == kKeyRefusedModifier) return;
    // An unknown key name gives code 0, which no key sends.
    if (found == kKeyRefusedPlain || code == 0) {
      if (services_.prompts) services_.prompts->MessageBox("Cannot assign a macro to this key");
      return;
    }
    prefs.SetMacro(code, kModifiersInKeyWord, std::move(text));
    ListChanges().Changed(kMacroList);
    return;
  }
  bool held = std::exchange(TriggersHeld, true);
  const std::uint8_t color = prefs.InfoColor;
  EchoText(prefs.MacroKeys.Count() > 0 ? "Macros:" : "no macros", color);
  for (int i = 0; i < Prefs().MacroKeys.Count(); ++i) EchoText(MacroLine(i, Prefs()), color);
  TriggersHeld = held;
}

void TMUDForm::RunCommand(TMUDForm* origin, const std::string& command) {
  SpecialChars chars = Prefs().EffectiveChars();
  const char com = chars[kComChar];
  if (command.size() >= 2 && command[0] == com && command[1] == com) return;

  {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, RandomBelow(services_, 100));
    SetSysVarText(kSysRandom,
                  std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                  Prefs());
  }
  // What the command runs may close this session.
  std::weak_ptr<void> alive = AliveToken();

  // While the game echoes, a typed line may be a password: it is not kept;
  // nor is a command that holds the character's password, which the alias
  // it is saved into would keep in the clear.
  const std::string& password = Character().Password;
  const bool holdsPassword = !password.empty() && command.find(password) != std::string::npos;
  if (RecordOn && !(ServerEcho && TypedInput) && !holdsPassword &&
      UpperAscii(command).rfind(std::string(1, com) + "REC", 0) != 0) {
    if (!RecordedText.empty()) RecordedText += chars[kSepChar];
    RecordedText += command.empty() ? std::string(1, com) + "CR" : RestoreEscapes(command, chars);
  }

  std::string working = command;
  if (Prefs().LegacySyntax && !TypedInput) working = ExpandText(command, kExpandNames);

  int position = 1;
  std::string first = NextWord(working, position);
  const char lead = first.empty() ? 0 : first[0];

  // "hp=100" reads as "hp= 100": the name, then the equals sign as word 1.
  if (Prefs().AssignSyntax) {
    std::size_t eq = first.find('=');
    if (eq != std::string::npos && eq >= 1 && lead != '"' && lead != '\'') {
      bool name = true;
      for (std::size_t i = 0; i < eq; ++i) name = name && IsNameChar(first[i]);
      if (name) {
        std::size_t at = static_cast<std::size_t>(WordStart - 1) + eq;
        working.insert(at + 1, " ");
        first.erase(eq);
        position = static_cast<int>(at) + 1;
      }
    }
  }

  // Word 0 is the rest of the command after the first word; tail k is the
  // text from word k on. The lists are this level's, kept with their room.
  WordListsLease lease;
  WordLists& lists = lease.lists();
  std::vector<std::string>& words = lists.words;
  std::vector<std::string>& tails = lists.tails;
  std::size_t count = 0;
  auto next = [&count, &lists](std::vector<std::string>& list) -> std::string& {
    if (count < list.size()) return list[count];
    if (lists.spare.empty()) return list.emplace_back();
    list.push_back(std::move(lists.spare.back()));
    lists.spare.pop_back();
    return list.back();
  };
  next(words).assign(working, static_cast<std::size_t>(position - 1), std::string::npos);
  next(tails) = words[0];
  ++count;
  const char sep = Prefs().SepChar;
  while (true) {
    WordBounds bounds;
    const std::string_view found = NextWordView(working, position, sep, &bounds);
    WordStart = bounds.start;
    WordEnd = bounds.end;
    if (found.empty()) break;
    std::string& word = next(words);
    std::string& tail = next(tails);
    word.assign(found);
    tail.assign(working, static_cast<std::size_t>(WordStart - 1), std::string::npos);
    StripBraces(word);
    StripBraces(tail);
    ++count;
  }
  // Texts of a longer command before keep their room for the next one.
  for (std::vector<std::string>* list : {&words, &tails}) {
    while (list->size() > count) {
      lists.spare.push_back(std::move(list->back()));
      list->pop_back();
    }
  }
  const int n = static_cast<int>(words.size()) - 1;
  auto word = [&](int k) -> const std::string& {
    static const std::string none;
    return k <= n ? words[static_cast<std::size_t>(k)] : none;
  };
  auto tail = [&](int k) -> const std::string& {
    static const std::string none;
    return k <= n ? tails[static_cast<std::size_t>(k)] : none;
  };

  const bool assignment = Prefs().AssignSyntax && n >= 1 && !word(1).empty() && word(1)[0] == '=';
  if (lead == '\'' || lead == '"') {
    std::string text = working;
    StripOneQuotePair(text);
    if (DecodeEscapes(text, chars)) NoLineEnd = true;
    SendCommand(text);
  } else if (lead != 0 && lead == chars[kHistChar]) {
    std::string which = UpperAscii(first.substr(1));
    std::optional<std::string> entry;
    if (which == std::string(1, chars[kHistChar]))
      entry = Frame().HistoryEntry(0);
    else if (IsAllDigits(which))
      entry = Frame().HistoryEntry(StrToIntLooseOr(which.substr(0, 9)) - 1);
    else if (!which.empty())
      entry = Frame().MatchHistory(which);
    if (entry) ParseCommandLine(*entry);
  } else if (lead != 0 && lead == com) {
    std::string name = LowerAscii(first.substr(1));
    if (name.size() <= 2 && IsAllDigits(name)) {
      RunRepeat(std::stoi(name), tail(1));
    } else {
      RunCommandWord(origin, name, words);
    }
  } else if (!assignment) {
    if (first.size() > 1 && working[0] == chars[kMoveChar]) {
      Speedwalk(working, first);
    } else {
      std::string expanded = ExpandText(first, TypedInput ? kExpandTyped : kExpandValues);
      Found<AliasRec> alias;
      if (!(TypedInput && !expanded.empty() && expanded[0] == chars[kVarChar]))
        alias = Prefs().FindAlias(expanded);
      if (!alias.item) {
        if (!working.empty() && working[0] == chars[kQuoteChar]) working.erase(0, 1);
        std::string text = ExpandText(working, TypedInput ? kExpandTyped : kExpandValues);
        if (DecodeEscapes(working, chars)) NoLineEnd = true;
        if (DecodeEscapes(text, chars)) NoLineEnd = true;
        TMUDForm* sender = this;
        if (MainWindow && Frame().CurMUD() == this && !origin) sender = MainWindow;
        sender->SendCommand(text);
      } else {
        if (DecodeEscapes(working, chars)) NoLineEnd = true;
        std::string body = SubstituteParams(alias.item->Value, words, tails, true);
        ParseState state = SaveParseState();
        ParseCommandLine(body);
        if (alive.expired()) return;
        RestoreParseState(state);
      }
    }
  } else if (lead == '<') {
    std::string key = first.size() >= 2 ? first.substr(1, first.size() - 2) : std::string();
    MacroCommand(key, tail(2));
  } else if (!first.empty()) {
    // Stored as command text, escapes written out: what was escaped (text
    // captured from the game) stays plain text when the value is expanded.
    std::string value = Prefs().LegacySyntax ? EvaluateExpression(tail(2), false)
                                             : ExpandText(tail(2), kExpandValues);
    DefineAlias(std::string(1, chars[kVarChar]) + first, RestoreEscapes(value, chars),
                KeepClassMarker);
  }

  if (alive.expired()) return;
  PushSysVar(kSysLastCom3, kSysLastCom2, kSysLastCom, working, Prefs());
}

void TMUDForm::RunRepeat(int count, const std::string& body) {
  PipelineState& g = ProgramPipelineState();
  ParseState state = SaveParseState();
  bool inLoop = std::exchange(Prefs().InLoop, true);
  // Every round gets the depth the repeat itself had, so a repeat inside a
  // runaway alias still ends with the chain's budget.
  const int budget = g.ParseBudget;
  std::weak_ptr<void> alive = AliveToken();
  for (int i = 1; i <= count; ++i) {
    SetSysVar(kSysRepeatNum, std::to_string(i), Prefs());
    ParseCommandLine(body);
    if (alive.expired()) return;
    g.ParseBudget = budget;
    if (Frame().Abort()) break;
  }
  Prefs().InLoop = inLoop;
  RestoreParseState(state);
}

namespace {

// Commands that store their value words as a variable's value. The value
// keeps its escapes written out, as an alias body does, so that what was
// escaped in it (text captured from the game above all) stays plain text
// wherever the variable is expanded later.
bool StoresValue(int number) {
  const std::string_view name = ProgramCommands().Name(number);
  return name == "variable" || name == "set";
}

}  // namespace

void TMUDForm::RunCommandWord(TMUDForm* origin, const std::string& name,
                              const std::vector<std::string>& words) {
  ComDefMatch match = FindComDef(KindCommand, name);
  SpecialChars chars = Prefs().EffectiveChars();
  std::vector<std::string> prepared(words.begin() + 1, words.end());
  if (match.number != 0 && !Prefs().LegacySyntax) {
    const bool storesValue = StoresValue(match.number);
    for (std::size_t k = 0; k < prepared.size(); ++k) {
      std::string& w = prepared[k];
      int type = match.argTypes[k < 2 ? k : 2];
      bool decode = true;
      switch (type) {
        case ArgExpression:
        case ArgFileNumber:
        case ArgRange:
          w = EvaluateExpression(w, true);
          break;
        case ArgString:
        case ArgColor:
          w = ExpandText(w, kExpandValues);
          break;
        case ArgWindowName:
        case ArgFileName:
        case ArgTriggerClass:
        case ArgName:
          w = ExpandText(w, kExpandNames);
          break;
        case ArgPattern:
          w = ExpandText(w, kExpandPatterns);
          decode = false;
          break;
        default:
          decode = false;
          break;
      }
      if (decode && !(k >= 1 && storesValue)) {
        if (DecodeEscapes(w, chars)) NoLineEnd = true;
      } else {
        w = RestoreEscapes(w, chars);
      }
    }
  }
  CommandContext context(*this);
  context.origin = origin;
  context.number = match.number;
  context.name = name;
  context.argTypes = match.argTypes;
  context.preExpanded = match.preExpanded;
  SetCommandWords(context, words[0], std::move(prepared));
  DispatchCommand(context);
}

}  // namespace tessel
