#include "dialogs/model/tintin_import.h"

#include <array>
#include <cctype>

#include "core/file_io.h"
#include "core/strings.h"
#include "dialogs/model/command_list.h"
#include "session/language/com_defs.h"
#include "session/language/command_line.h"
#include "session/language/escapes.h"

namespace tessel {

namespace {

// The session's commands a translated line may use: those that define or
// remove settings items, and the two that only show a text.
constexpr std::array<std::string_view, 11> kSettingsCommands = {
    "action",  "alias", "variable",   "gag",  "highlite", "untrigger",
    "unalias", "say",   "unvariable", "show", "tickset"};

// TinTin++ names the session knows under other names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kRenamed = {{
    {"#showme ", "#say "},
    {"#show ", "#say "},
    {"#sh ", "#say "},
    {"#highlight ", "#highlite "},
    {"#unaction ", "#untrigger "},
    {"#ticksize ", "#tickset "},
}};

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Trimmed(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

}  // namespace

void ReplaceAllText(std::string& text, const std::string& oldText, const std::string& newText) {
  if (oldText.empty() || oldText == newText) return;
  std::string out;
  std::size_t from = 0, at;
  while ((at = text.find(oldText, from)) != std::string::npos) {
    out.append(text, from, at - from);
    out += newText;
    from = at + oldText.size();
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

std::filesystem::path TinTinErrorFile(const std::filesystem::path& script) {
  std::filesystem::path file = script;
  file.replace_extension(".ERR");
  return file;
}

void TinTinTranslator::Warn(TinTinLine& out, const std::string& text) {
  out.warnings.push_back(text);
  out.problem = true;
}

TinTinLine TinTinTranslator::TranslateLine(const std::string& line) {
  TinTinLine out;
  out.text = line;
  const std::string trimmed = LowerAscii(Trimmed(line));
  // Blank lines and comments hold nothing to convert.
  if (trimmed.empty() || trimmed.starts_with("#nop")) return out;

  const std::string lower = LowerAscii(line);
  if (Contains(lower, "#sys")) {
    Warn(out, "Cannot translate #system commands");
    Warn(out, "  Manually convert to file commands like #TYPE, #ERASE, etc if possible");
    return out;
  }
  if (Contains(lower, "#wri")) {
    Warn(out, "Too dangerous to translate #write commands.  Convert to #save manually");
    return out;
  }
  if (Contains(lower, "#rea")) {
    Warn(out, "Too dangerous to translate #read commands.  Convert to #read or #load manually");
    return out;
  }

  std::string& text = out.text;
  if (Contains(lower, "#act")) ConvertAction(text, out);
  if (Contains(LowerAscii(text), "#if")) ReplaceAllText(text, " = ", " == ");
  for (const auto& [from, to] : kRenamed) ReplaceAllText(text, std::string(from), std::string(to));
  ReplaceAllText(text, "#", std::string(1, chars_[kComChar]));
  ReplaceAllText(text, "%", std::string(1, chars_[kParamChar]));
  ReplaceAllText(text, ";", std::string(1, chars_[kSepChar]));
  ReplaceAllText(text, "$", std::string(1, chars_[kVarChar]));

  // Blanks and separators alone (what a line can become when the special
  // characters are blanks or letters) hold nothing to run.
  if (text.find_first_not_of(std::string(" \t") + chars_[kSepChar]) == std::string::npos)
    return out;
  std::string refusal = Refusal(text);
  if (!refusal.empty()) {
    Warn(out, refusal);
    return out;
  }
  out.run = true;
  return out;
}

void TinTinTranslator::ConvertAction(std::string& line, TinTinLine& out) {
  std::array<int, 10> capture;
  capture.fill(-1);
  int depth = 0, group = 0, count = 0;
  std::size_t lastClose = std::string::npos;
  std::size_t patternOpen = std::string::npos, patternClose = std::string::npos;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '{') {
      if (depth == 0) ++group;
      if (depth == 0 && group == 1) patternOpen = i;
      ++depth;
      // A third group (a priority) and whatever follows the commands go.
      if (group >= 3) {
        line.erase(lastClose == std::string::npos ? i : lastClose + 1);
        break;
      }
      continue;
    }
    if (c == '}') {
      --depth;
      lastClose = i;
      if (depth == 0 && group == 1) patternClose = i;
      continue;
    }
    const bool digitNext = i + 1 < line.size() && IsDigit(line[i + 1]);
    if (group == 1 && c == '%' && digitNext) {
      capture[static_cast<std::size_t>(line[i + 1] - '0')] = ++count;
      line[i] = '(';
      line[i + 1] = '*';
      line.insert(i + 2, ")");
      i += 2;
      if (!warnedPatterns_) {
        Warn(out, "You should examine all triggers and possibly replace");
        Warn(out, "   patterns (*) with (%w) or (%d)");
        // A warning to read, not a line to mend: it still runs.
        out.problem = false;
        warnedPatterns_ = true;
      }
    } else if (group == 2 && (c == '%' || c == '$') && digitNext) {
      const char digit = line[i + 1];
      const int number = capture[static_cast<std::size_t>(digit - '0')];
      if (number < 0) {
        // Nothing in the pattern gives it a value: kept as the parameter it
        // was, and the line goes to the error file to be looked at.
        Warn(out, std::string("%") + digit + " has no match in the pattern");
        line.replace(i, 2, std::string("%") + digit);
        i += 1;
      } else {
        const std::string replacement = "%" + std::to_string(number);
        line.replace(i, 2, replacement);
        i += replacement.size() - 1;
      }
    }
  }
  // A pattern wholly in parentheses would make an expression trigger (as
  // "%1 tells you %2" becomes "(*) tells you (*)"); quoted, it stays a
  // pattern.
  if (patternOpen != std::string::npos && patternClose != std::string::npos &&
      patternClose >= patternOpen + 3 && line[patternOpen + 1] == '(' &&
      line[patternClose - 1] == ')') {
    line.insert(patternClose, "\"");
    line.insert(patternOpen + 1, "\"");
  }
}

std::string TinTinTranslator::Refusal(const std::string& text) const {
  std::string rest = text;
  EncodeEscapes(rest, chars_);
  while (!rest.empty()) {
    std::string command = TakeFirstCommand(rest, chars_);
    int position = 1;
    const std::string first = NextWord(command, position, chars_[kSepChar]);
    // A command without a first word (blank, or beginning with the
    // separator, which does not split there) is text for the game: an empty
    // line at least. A line of nothing else was not run at all.
    if (first.empty()) return "Text for the game is not sent during an import";
    if (first[0] != chars_[kComChar] || first.size() < 2 || first[1] == chars_[kComChar])
      return "Text for the game is not sent during an import";
    const ComDefMatch match = ProgramComDefs().FindComDef(KindCommand, first.substr(1));
    const TComDef* def = ProgramComDefs().Def(match.number);
    bool allowed = false;
    for (std::string_view name : kSettingsCommands)
      allowed = allowed || (def && def->DefName == name);
    const std::string shown = RestoreEscapes(first, chars_);
    if (!allowed) return "Cannot translate " + shown + " commands";
    // The words a command expands at once may not call functions: those
    // reach files, other programs and dialogs.
    for (int k = 0;; ++k) {
      std::string word = NextWord(command, position, chars_[kSepChar]);
      if (word.empty()) break;
      const int type = match.argTypes[static_cast<std::size_t>(k < 2 ? k : 2)];
      if (!legacySyntax_ && ArgTypeUnprepared(type)) continue;
      for (std::size_t i = 0; i + 1 < word.size(); ++i)
        if (word[i] == chars_[kParamChar] && IsLetter(word[i + 1]))
          return "Function calls are not translated";
    }
  }
  return {};
}

void TinTinImport::AddWarning(const std::string& text) {
  std::string warning = "Line " + std::to_string(line_) + ": " + text;
  warnings_.push_back(warning);
  if (OnWarning) OnWarning(warning);
}

bool TinTinImport::ImportFile(const std::filesystem::path& script) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(script, error)) return false;
  const std::filesystem::path errorFile = TinTinErrorFile(script);
  fileName_ = script.filename().string();
  errorFileName_ = errorFile.filename().string();
  line_ = 0;
  warnings_.clear();
  writeError_.clear();
  if (OnLine) OnLine(0);

  std::optional<std::string> bytes = ReadWholeFile(script);
  if (!bytes) {
    writeError_ = "Cannot read " + fileName_;
    return true;
  }
  TinTinTranslator translator(prefs_.EffectiveChars(), prefs_.LegacySyntax);
  std::string offending;
  for (const std::string& line : TextLines(*bytes)) {
    ++line_;
    if (OnLine) OnLine(line_);
    TinTinLine result = translator.TranslateLine(line);
    for (const std::string& w : result.warnings) AddWarning(w);
    if (result.run && execute_) execute_(result.text);
    if (result.problem) offending += line + "\n";
  }
  if (prefs_.Triggers.Count() > 20)
    AddWarning("You should consolidate your triggers to speed up operation");
  std::string why;
  if (!WriteFileAtomic(errorFile, offending, false, &why))
    writeError_ = "Cannot write " + errorFileName_ + ": " + why;
  return true;
}

}  // namespace tessel
