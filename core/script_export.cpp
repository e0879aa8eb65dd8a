/*
 * Turns a session's settings into command lines and writes them to a file. ExportScript collects
 * the wanted kinds, lets ExportScriptText run one Exporter over the settings, and writes the
 * finished text in one go. For each kind the Exporter walks a list, builds a line through Keyword
 * and Braced, and hands it to Emit together with an ok flag. Emit appends the line to the shared
 * text or drops it with a warning, so one entry that cannot be written does not stop the rest.
 */
#include "core/script_export.h"

#include <optional>

#include "core/file_io.h"
#include "core/file_names.h"
#include "core/key_names.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "core/warnings.h"

namespace tessel {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A lone CR or a lone LF counts as well as the pair.
bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// The value as it goes between braces: unchanged when its braces pair up,
// else every brace escaped, and an escape character doubled where it would otherwise escape the
// brace after it (its own, escaped one or the closing one). None when it holds a line break. True
// when the value's braces pair up by themselves (an escape character and the character after it
// aside, and no escape character at the end that would take the closing brace): between braces it
// reads back exactly as it stands, so it is written unchanged.
bool ReadsBackUnchanged(const std::string& value, char quote) {
  // Counts the open braces. With '~' as escape character, "{a}" ends at 0 and passes, "a}b{" fails
  // at its '}' although it has one brace of each kind, and "~{" passes because the escaped brace
  // is stepped over.
  int depth = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == quote && quote != '\0') {
      if (i + 1 == value.size()) return false;
      ++i;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth < 0) {
      return false;
    }
  }
  return depth == 0;
}

std::optional<std::string> BracedText(const std::string& value, char quote) {
  if (HasLineBreak(value)) return std::nullopt;
  if (ReadsBackUnchanged(value, quote)) return "{" + value + "}";
  // With '~' as escape character, "a}b" arrives here and leaves as "{a~}b}".
  std::string out;
  out.reserve(value.size() + 2);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '{' || c == '}') {
      out += quote;
      out += c;
    } else if (c == quote && quote != '\0') {
      const bool beforeBrace = i + 1 == value.size() || value[i + 1] == '{' || value[i + 1] == '}';
      out += c;
      if (beforeBrace) out += c;
    } else {
      out += c;
    }
  }
  return "{" + out + "}";
}

class Exporter {
 public:
  // Holds only a reference, so the settings must outlive the exporter.
  explicit Exporter(const PrefData& settings) : s_(settings) {}

  // A name written outside braces ends at a blank and must not split the line.
  bool BareNameOk(const std::string& name) const {
    for (char c : name) {
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}' ||
          c == s_.SepChar || c == s_.QuoteChar) {
        return false;
      }
    }
    // A variable or path named by its prefix character alone has an empty name once the prefix is
    // cut off, and is refused here.
    return !name.empty();
  }

  // Appends the fields as " {a} {b}..." or reports the entry as left out.
  bool Braced(std::string& line, const std::string& value) const {
    std::optional<std::string> text = BracedText(value, s_.QuoteChar);
    if (!text) return false;
    line += *text;
    return true;
  }

  // When ok is false the line may be half built, because the callers stop adding fields at the
  // first failure; nothing of it reaches the text.
  void Emit(std::string line, bool ok, const std::string& what) {
    if (!ok) {
      Warn("Not exported: " + what + " holds a line break or a name that cannot be written.");
      return;
    }
    out_ += line;
    out_ += kLineEnd;
  }

  // '#' stands in when the settings have no command character, as a NUL would otherwise open the
  // line.
  std::string Keyword(const char* word) const {
    const char com = s_.ComChar != '\0' ? s_.ComChar : '#';
    return std::string(1, com) + word;
  }

  // Aliases, variables and paths share one list, so this method, Variables and Paths each walk all
  // of it from the same inherited count and pick their entries by the first character of the name.
  // The test for an empty name must come before the look at Name[0].
  void Aliases(bool all) {
    for (int i = all ? 0 : s_.InheritedAliases; i < s_.Aliases.Count(); ++i) {
      const AliasRec* a = s_.Aliases.Get(i);
      if (!a || a->Name.empty() || a->Name[0] == s_.VarChar || a->Name[0] == s_.MoveChar) {
        continue;
      }
      std::string line = Keyword("ALIAS") + " " + a->Name + " ";
      bool ok = BareNameOk(a->Name) && Braced(line, a->Value);
      Emit(line, ok, "the alias " + a->Name);
    }
  }

  // With the default characters, "@hp" with the value "10" and the class "stats" becomes "#FUNC hp
  // {10} {stats}". The class is the last field, so it can be left off when empty.
  void Variables(bool all) {
    for (int i = all ? 0 : s_.InheritedAliases; i < s_.Aliases.Count(); ++i) {
      const AliasRec* a = s_.Aliases.Get(i);
      if (!a || a->Name.empty() || a->Name[0] != s_.VarChar) continue;
      const std::string name = a->Name.substr(1);
      std::string line = Keyword("FUNC") + " " + name + " ";
      bool ok = BareNameOk(name) && Braced(line, a->Value);
      if (ok && !a->Class.empty()) {
        line += " ";
        ok = Braced(line, a->Class);
      }
      Emit(line, ok, "the variable " + a->Name);
    }
  }

  // The movement character is cut from the front of both name and value: ".home" with the value
  // ".3n" becomes "#PATH home {3n}". An empty value is tested first because substr(1) throws on an
  // empty string.
  void Paths(bool all) {
    for (int i = all ? 0 : s_.InheritedAliases; i < s_.Aliases.Count(); ++i) {
      const AliasRec* a = s_.Aliases.Get(i);
      if (!a || a->Name.empty() || a->Name[0] != s_.MoveChar) continue;
      const std::string name = a->Name.substr(1);
      std::string line = Keyword("PATH") + " " + name + " ";
      bool ok = BareNameOk(name) && Braced(line, a->Value.empty() ? "" : a->Value.substr(1));
      Emit(line, ok, "the path " + a->Name);
    }
  }

  // A plain trigger "hi" with the command "wave", no class and default flags becomes "#TRIGGER
  // {hi} {wave} {} 519". The empty class is still written as "{}" to keep the option number in
  // fourth place. An alarm is tested first, so the alarm form wins when IsExpression is set too.
  void Triggers(bool all) {
    for (int i = all ? 0 : s_.InheritedTriggers; i < s_.Triggers.Count(); ++i) {
      const TriggerRec* t = s_.Triggers.Get(i);
      if (!t) continue;
      std::string line;
      bool ok = !HasLineBreak(t->Pattern);
      if (t->IsAlarm) {
        line = Keyword("ALARM") + " ";
        ok = ok && Braced(line, t->Pattern);
      } else if (t->IsExpression) {
        // The expression stands in parentheses; its braces are still escaped
        // so that it cannot open or close a brace of the line.
        std::optional<std::string> braced = BracedText(t->Pattern, s_.QuoteChar);
        ok = ok && braced.has_value();
        // The substr takes off the outer braces that BracedText added. Without a text the
        // parentheses stay empty, but ok is already false and the line is dropped.
        line =
            Keyword("TRIGGER") + " (" + (braced ? braced->substr(1, braced->size() - 2) : "") + ")";
      } else {
        line = Keyword("TRIGGER") + " ";
        ok = ok && Braced(line, t->Pattern);
      }
      line += " ";
      ok = ok && Braced(line, t->Command);
      line += " ";
      ok = ok && Braced(line, t->Class);
      line += " " + std::to_string(TriggerOptionNumber(*t));
      Emit(line, ok, "the trigger " + t->Pattern);
    }
  }

  // Key codes and commands are parallel lists, so one index serves both. Only the command can make
  // the entry fail; the key text is not checked.
  void Macros(bool all) {
    for (int i = all ? 0 : s_.InheritedMacros; i < s_.MacroKeys.Count(); ++i) {
      const int code = s_.MacroCode(i);
      std::string line = Keyword("KEY") + " " + ExportKeyText(code) + " ";
      bool ok = Braced(line, s_.MacroCommands.Get(i));
      Emit(line, ok, "the macro " + KeyName(code));
    }
  }

  // The 17 fields are told apart by position alone, so one that does not apply is written as "{}"
  // rather than left out. The button number is the place in the whole list, counted from 1: with
  // three inherited buttons and all off, the first line written is button 4.
  void Buttons(bool all) {
    for (int i = all ? 0 : s_.InheritedButtons; i < s_.Buttons.Count(); ++i) {
      const ButtonRec* b = s_.Buttons.Get(i);
      if (!b) continue;
      std::string line = Keyword("BUTTON") + " " + std::to_string(i + 1) + " ";
      bool ok = true;
      // Once ok is false the remaining calls add only blanks; last keeps a blank from trailing the
      // line.
      auto field = [&](const std::string& text, bool last = false) {
        ok = ok && Braced(line, text);
        if (!last) line += " ";
      };
      auto number = [](int n) { return std::to_string(n); };
      field(b->OffCaption);
      field(b->OnCommand);
      field(b->OnCaption);
      field(b->OffCommand);
      field(b->Value);
      field(b->Variable);
      field(b->Bitmap);
      field(b->AutoSize ? "" : "Size");
      field(b->AutoSize ? "" : number(b->Width));
      field(b->AutoSize ? "" : number(b->Height));
      field(b->AutoPos ? "" : "Pos");
      field(b->AutoPos ? "" : number(b->Top));
      field(b->AutoPos ? "" : number(b->Left));
      field(b->OffColor == 0 ? "" : number(b->OffColor));
      field(b->OnColor == 0 ? "" : number(b->OnColor));
      field(b->Separator ? "Separ" : "");
      // -1 is the margin of a new button and is written as an empty field, as colour 0 is above.
      field(b->Margin == -1 ? "" : number(b->Margin), true);
      Emit(line, ok, "button " + std::to_string(i + 1));
    }
  }

  // Moves the text out, so it is the last call on an exporter.
  std::string Take() { return std::move(out_); }

 private:
  const PrefData& s_;
  std::string out_;
};

}  // namespace

// Each flag has a bit of its own, so no two combinations give the same sum. A new trigger's
// defaults add up to 1 + 2 + 4 + 512 = 519.
int TriggerOptionNumber(const TriggerRec& t) {
  return (t.Enabled ? 1 : 0) + (t.EnableOnLoad ? 2 : 0) + (t.OnNewline ? 4 : 0) +
         (t.IsAlarm ? 8 : 0) + (t.IsExpression ? 16 : 0) + (t.DisableOnLoad ? 32 : 0) +
         (t.OnPrompt ? 64 : 0) + (t.CaseSensitive ? 128 : 0) + (t.Verbatim ? 256 : 0) +
         (t.TrigOnTrig ? 512 : 0);
}

std::string ExportScriptText(const PrefData& settings, bool all, const ScriptExportKinds& kinds) {
  Exporter e(settings);
  if (kinds.aliases) e.Aliases(all);
  if (kinds.variables) e.Variables(all);
  if (kinds.paths) e.Paths(all);
  if (kinds.triggers) e.Triggers(all);
  if (kinds.macros) e.Macros(all);
  if (kinds.buttons) e.Buttons(all);
  return e.Take();
}

// The six kinds are neighbouring bools, so a swapped pair in a call still compiles; paths come
// before variables here, though the script has them the other way round.
void ExportScript(const std::string& fileName, const std::string& settingsFolder, bool all,
                  bool aliases, bool paths, bool variables, bool triggers, bool macros,
                  bool buttons, const PrefData& settings, const SettingsDirectory& directory,
                  const PathContext& context) {
  ScriptExportKinds kinds;
  kinds.aliases = aliases;
  kinds.paths = paths;
  kinds.variables = variables;
  kinds.triggers = triggers;
  kinds.macros = macros;
  kinds.buttons = buttons;
  // The text is built before the file is touched, so warnings about left-out entries appear even
  // if the write then fails.
  const std::string text = ExportScriptText(settings, all, kinds);
  std::string name = fileName;
  const std::string file =
      ResolveFileName(name, directory.choice, settingsFolder, "", directory.other, context);
  std::string error;
  if (!WriteFileAtomic(file, text, false, &error)) {
    throw SettingsFileError(SettingsFileError::CreateError, file,
                            "Cannot write script file \"" + file + "\" (" + error + ").");
  }
}

}  // namespace tessel
