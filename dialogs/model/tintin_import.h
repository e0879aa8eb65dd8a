#pragma once

// Importing a TinTin++ script: each line is translated into the session's
// command syntax and run in the session, so that its aliases, actions and
// variables land in the settings as if typed. Only commands that define
// settings run; anything else (file and system commands, flow control, text
// for the game) is reported and copied to an error file beside the script,
// named like it with the extension ".ERR".

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/pref_data.h"

namespace tessel {

// One script line translated.
struct TinTinLine {
  std::string text;                   // the line in the session's syntax
  std::vector<std::string> warnings;  // without the "Line n: " in front
  bool run = false;                   // it goes to the session
  bool problem = false;               // it goes to the error file
};

// The translation of one script file's lines, in order. Holds what lasts
// from line to line: whether the file was warned about its patterns.
class TinTinTranslator {
 public:
  // The session's special characters; with legacySyntax the session expands
  // whole command lines before it reads them.
  explicit TinTinTranslator(const SpecialChars& chars, bool legacySyntax = false)
      : chars_(chars), legacySyntax_(legacySyntax) {}

  TinTinLine TranslateLine(const std::string& line);

 private:
  void Warn(TinTinLine& out, const std::string& text);
  // Renumbers an action's parameters by their order in the pattern and drops
  // what follows the commands group.
  void ConvertAction(std::string& line, TinTinLine& out);
  // Why the translated line may not run; empty when it may.
  std::string Refusal(const std::string& text) const;

  SpecialChars chars_;
  bool legacySyntax_;
  bool warnedPatterns_ = false;
};

// Every occurrence of old in text replaced by new, left to right; what was
// put in is not scanned again.
void ReplaceAllText(std::string& text, const std::string& oldText, const std::string& newText);

// The error file of a script: its name with the extension ".ERR".
std::filesystem::path TinTinErrorFile(const std::filesystem::path& script);

// A script's import into a session: translates and runs line by line, keeps
// the warnings for the dialog and writes the error file.
class TinTinImport {
 public:
  // The session's settings, and its entry that runs a command line at once.
  using Execute = std::function<void(const std::string& line)>;
  TinTinImport(PrefData& prefs, Execute execute) : prefs_(prefs), execute_(std::move(execute)) {}

  // Converts the file; false (and nothing happens) when it does not exist.
  bool ImportFile(const std::filesystem::path& script);

  // What the dialog shows: names without folders, the line being converted
  // and the warnings so far, each "Line n: text".
  std::string FileName() const { return fileName_; }
  std::string ErrorFileName() const { return errorFileName_; }
  int LineNumber() const { return line_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // Why the error file could not be written; empty when it was.
  const std::string& WriteError() const { return writeError_; }

  // Called as each line is taken and as each warning is added.
  std::function<void(int line)> OnLine;
  std::function<void(const std::string& warning)> OnWarning;

 private:
  void AddWarning(const std::string& text);

  PrefData& prefs_;
  Execute execute_;
  std::string fileName_;
  std::string errorFileName_;
  int line_ = 0;
  std::vector<std::string> warnings_;
  std::string writeError_;
};

}  // namespace tessel
