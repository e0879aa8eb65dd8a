#pragma once

// The command editor's logic: cutting the editor's text into the pieces it
// sends (all of it, the selection or the cursor's line; whole logical lines
// or buffer lines), shaping each piece (prefix, blank-line replacement,
// colour syntax) and handing it to the session parsed or raw; its options in
// the program's INI file; the prefix lists; the capture count; the options
// dialog's wrap settings; and the editor's text files.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "terminal/term_model.h"

namespace tessel {

class IniServices;

// The session the editor sends to.
class EditorTarget {
 public:
  virtual ~EditorTarget() = default;
  virtual char ComChar() const = 0;
  // ANSI colour codes into the session's colour syntax.
  virtual std::string ConvertAnsi(const std::string& text) = 0;
  // Expanded as typed text, then run as a command line.
  virtual void ExpandAndExecute(const std::string& text) = 0;
  // Sent as it is (no parsing).
  virtual void SendCommand(const std::string& text) = 0;
  virtual void RepaintOutput() = 0;
};

struct EditorOptions {
  bool Parse = true;
  bool Prefix = true;
  bool Syntax = false;
  bool EditColor = true;
  bool SendFull = true;
  bool AutoClear = false;
  bool EditorTop = false;
  int EditWrap = -1;
  std::string Blankline;
  std::vector<std::string> PrefixList;
};

// The options as section "Settings" of the program's INI file keeps them.
EditorOptions ReadEditorOptions(IniServices& ini);
// A switch of section "Settings": "1"/"0" (any other number: on), "true"/"false".
bool ReadIniBool(IniServices& ini, const char* key, bool fallback);
// One option written at once (what the toggles do).
void WriteEditorOption(IniServices& ini, const std::string& key, bool on);
// "PrefixStr": the items joined by "|" inside double quotes.
std::string JoinPrefixList(const std::vector<std::string>& items);
std::vector<std::string> SplitPrefixList(std::string value);

enum class SendMode { kAll = 0, kSelection = 1, kLine = 2 };

// The pieces of text a send takes from the editor, before shaping.
std::vector<std::string> CutEditorText(TermModel& editor, SendMode mode, bool sendFull, bool ansi);
// One piece as it goes out; parse tells which way.
std::string ShapePiece(std::string piece, const EditorOptions& options, const std::string& prefix,
                       EditorTarget& target);
// Sends text of the editor to the session (nothing without one).
void SendEditorText(TermModel& editor, SendMode mode, const EditorOptions& options,
                    const std::string& prefix, EditorTarget* target);

// The prefix list after leaving the combo: a changed, non-empty text moves to
// the top (an equal item taken out first).
void CommitPrefix(std::vector<std::string>& items, const std::string& before,
                  const std::string& text);

// The capture dialog's answer: -1 for all lines; the number when the text
// starts with a digit (an error message when the rest is no number); else 0.
std::optional<int> CaptureCount(const std::string& text, bool allLines, std::string* error);

// The options dialog's wrap settings.
struct WrapOptions {
  bool Wrap = false;
  bool AutoWrap = false;
  bool AutoWrapEnabled = false;
  bool WrapColEnabled = false;
  std::string WrapCol = "0";

  static WrapOptions FromColumn(int column);
  void WrapClick(bool checked);
  void AutoWrapClick(bool checked);
  // 0 without wrap, -1 with automatic wrap, else the column typed.
  int Column() const;
};

// Every logical line with its colours as ANSI codes, one line each (ending
// in LF), the whole line however long. Throws std::runtime_error when the
// file cannot be written.
void SaveEditorFile(TermModel& editor, const std::filesystem::path& file);
// Reads the file's lines into the editor at its cursor through the
// terminal's interpreter (ANSI codes become colours). A line longer than
// 16000 characters goes in as several. progress gets the line count and
// may cancel (false). Throws std::runtime_error when the file cannot be read.
int LoadEditorFile(TermModel& editor, const std::filesystem::path& file,
                   const std::function<bool(int lines)>& progress = {});

}  // namespace tessel
