/*
 * Lets commands work with ten numbered file slots, 1 to 5 for text and 6 to 10 for records, and
 * read, show or send files by name. A slot is filled by open, used by read, write and rewind, and
 * given up by close or erase; the slots belong to the session, so they last from one command to
 * the next. File names pass through UserFile, which gives a path or shows why the name was
 * refused. A line fetched by read is run as a command, which may end the session.
 */
#include "session/commands/file_commands.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/file_names.h"
#include "core/pref_data.h"
#include "core/strings.h"
#include "session/commands/dispatch.h"
#include "session/commands/file_slots.h"
#include "session/functions/functions.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

namespace fs = std::filesystem;

void Info(TMUDForm& s, const std::string& text) {
  s.EchoText(text, s.Prefs().InfoColor);
}

// A word that is no number becomes 0, which lies outside both slot ranges, so the range checks of
// the handlers also catch bad input.
int ValueOf(const std::string& word) {
  return StrToIntLooseOr(word, 0);
}

// The file a name stands for in the user folder; a refused name is said so.
std::optional<fs::path> UserFile(TMUDForm& s, const std::string& name) {
  std::string problem;
  std::optional<fs::path> path = ResolveSlotFile(name, problem);
  if (!path && !problem.empty()) Info(s, problem);
  return path;
}

// A slot's file name: the folders as given, the file's own name made a text
// file's name (".TXT" when it has no extension; empty for program, help and
// settings files, which cannot be slots).
std::string SlotFileName(const std::string& given) {
  // The cut is at the last separator of either kind, so "logs/day" is split into "logs/" and
  // "day", and the extension is added to "day" alone.
  const std::size_t cut = given.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? std::string() : given.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? given : given.substr(cut + 1);
  DefaultTxtName(name);
  return name.empty() ? std::string() : folder + name;
}

void OpenSlot(CommandContext& c) {
  TMUDForm& s = c.session;
  const int n = ValueOf(c.Word(1));
  if (n < 1 || n > 10) return;
  const std::string name = SlotFileName(c.Word(2));
  if (name.empty()) return;
  std::optional<fs::path> path = UserFile(s, name);
  if (!path) return;
  FileSlots& slots = s.Slots();
  const bool opened = n <= 5 ? slots.OpenText(n, name, *path) : slots.OpenRecord(n, name, *path);
  if (!opened) {
    Info(s, "Cannot open " + name);
    return;
  }
  Info(s, "Opened " + name + " as file " + std::to_string(n));
}

void CloseSlot(CommandContext& c) {
  TMUDForm& s = c.session;
  // Without this test a word that is no number would become 0 and be looked up below as a session
  // window.
  if (!IsNumber(c.Word(1))) return;
  const int n = ValueOf(c.Word(1));
  FileSlots& slots = s.Slots();
  if (n >= 1 && n <= 10) {
    std::string& name = n <= 5 ? slots.Text(n)->name : slots.Record(n)->name;
    if (name.empty()) return;
    // name refers to the slot itself, so the text for the message is copied before the slot is
    // closed.
    const std::string closed = name;
    if (n <= 5)
      slots.CloseText(n);
    else
      slots.CloseRecord(n);
    Info(s, "Closed " + closed + " on file " + std::to_string(n));
    return;
  }
  // Any other number is a session window's.
  if (TMUDForm* window = s.Frame().FindMUD(c.Word(1))) window->View().RequestClose();
}

void EraseSlot(CommandContext& c) {
  TMUDForm& s = c.session;
  const int n = ValueOf(c.Word(1));
  if (n < 1 || n > 10) return;
  FileSlots& slots = s.Slots();
  std::string name;
  fs::path path;
  if (n <= 5) {
    name = slots.Text(n)->name;
    path = slots.Text(n)->path;
    if (name.empty()) return;
    // Name and path were copied above, and the slot is closed before the file is removed, since
    // Windows may refuse to delete a file that is still open.
    slots.CloseText(n);
  } else {
    name = slots.Record(n)->name;
    path = slots.Record(n)->path;
    if (name.empty()) return;
    slots.CloseRecord(n);
  }
  std::error_code error;
  // With an error_code, remove does not throw when the file is missing or locked.
  fs::remove(path, error);
  Info(s, name + " erased.");
}

void RewindSlot(CommandContext& c) {
  const int n = ValueOf(c.Word(1));
  FileSlots& slots = c.session.Slots();
  if (n >= 1 && n <= 5) {
    // Text slots are rewound by opening them again, record slots by moving both the read and the
    // write position to the start.
    if (!slots.Text(n)->name.empty()) FileSlots::ReopenForReading(*slots.Text(n));
  } else if (FileSlots::RecordSlot* slot = slots.Record(n); slot && !slot->name.empty()) {
    // A read that ran past the end leaves the stream in a failed state in which seeking does
    // nothing, so the state is cleared first.
    slot->file.clear();
    slot->file.seekg(0);
    slot->file.seekp(0);
  }
}

void WriteSlot(CommandContext& c) {
  // A text slot takes the rest of the line from the second word on. A record slot takes the second
  // word alone, as the third gives the record; when that is missing, 0 is passed.
  const int n = ValueOf(c.Word(1));
  if (n >= 1 && n <= 5)
    WriteFileLine(c.session, n, c.Tail(2), 0);
  else if (n >= 6 && n <= 10)
    WriteFileLine(c.session, n, c.Word(2), ValueOf(c.Word(3)));
}

void ReadCommand(CommandContext& c) {
  TMUDForm& s = c.session;
  // Outside the legacy syntax the first word may be an expression that yields the slot number. If
  // the result is no number, the word as typed is used as a file name.
  const std::string what =
      s.Prefs().LegacySyntax ? c.Word(1) : s.EvaluateExpression(c.Word(1), true);
  if (c.Word(1).empty()) return;
  if (IsNumber(what)) {
    const int n = ValueOf(what);
    if (n < 1 || n > 10) return;
    std::optional<std::string> line = ReadFileLine(s, n, ValueOf(c.Word(2)));
    if (!line) return;
    // The line may use the read command's own arguments as %1, %2 ...
    const std::string command = s.SubstituteParams(*line, c.words, c.tails, false);
    std::weak_ptr<void> alive = s.AliveToken();
    // The line runs as a command of its own, so the state of the parsing that led here is saved
    // and put back, provided the session still exists.
    TMUDForm::ParseState state = s.SaveParseState();
    s.ExecuteCommand(command);
    if (alive.expired()) return;
    s.RestoreParseState(state);
    return;
  }
  // Not a slot: a file name, as written (evaluating "script.txt" would cut
  // it at the dot).
  std::optional<fs::path> path = UserFile(s, c.Word(1));
  if (!path) return;
  s.ReadTextFile(path->string(), "", "", false, SameText(c.Word(2), "raw"));
}

void TypeCommand(CommandContext& c) {
  TMUDForm& s = c.session;
  const std::string& word = c.Word(1);
  if (word.empty()) return;
  FileSlots& slots = s.Slots();
  // Text slot 6 lies beyond the five that open hands out, so showing a file by name leaves the
  // user's own slots untouched.
  int n = 6;
  if (IsNumber(word)) {
    n = ValueOf(word);
  } else {
    const std::string name = SlotFileName(word);
    if (name.empty()) return;
    std::optional<fs::path> path = UserFile(s, name);
    // Showing a file that is not there creates nothing.
    if (!path || !slots.OpenText(6, name, *path, /*createMissing=*/false)) return;
  }
  ReadFileAll(s, n, c.Word(2), false);
  // Also runs after a numbered slot was shown; text slots 1 to 5 stay open, because it closes just
  // the extra one.
  slots.CloseText(6);
}

void SendFile(CommandContext& c) {
  TMUDForm& s = c.session;
  if (c.Word(1).empty()) return;
  // The name is passed on as given: unlike open and type, sendfile adds no extension.
  std::optional<fs::path> path = UserFile(s, c.Word(1));
  if (!path) return;
  s.ReadTextFile(path->string(), c.Word(2), c.Word(3), true, false);
}

// What a slot function gives, with %1, %2 ... taken from its own arguments.
std::string WithOwnArguments(FunctionContext& c, const std::optional<std::string>& text) {
  if (!text) return std::string();
  // The arguments serve as both the word list and the tail list, so a tail here is a single
  // argument and not the joined rest.
  return c.session.SubstituteParams(*text, c.args, c.args, false);
}

}  // namespace

// Each name must match a command row; one that does not goes into the table's Unbound list, and
// its handler is never run.
void InstallFileCommands(CommandTable& table) {
  table.Set("open", OpenSlot);
  table.Set("close", CloseSlot);
  table.Set("erase", EraseSlot);
  table.Set("rewind", RewindSlot);
  table.Set("write", WriteSlot);
  table.Set("read", ReadCommand);
  table.Set("type", TypeCommand);
  table.Set("sendfile", SendFile);
}

void InstallFileFunctions(FunctionTable& table) {
  // Unlike type, which passes false and drops the result, this passes true and returns the text as
  // the function's value.
  table.Set("readall", [](FunctionContext& c) {
    return WithOwnArguments(c, ReadFileAll(c.session, c.Value(1), c.Arg(2), true));
  });
  table.Set("readline", [](FunctionContext& c) {
    return WithOwnArguments(c, ReadFileLine(c.session, c.Value(1), c.Value(2)));
  });
}

}  // namespace tessel
