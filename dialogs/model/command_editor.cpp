/*
 * Cuts the command editor's text into pieces, shapes them and hands them to a session, and also
 * converts the editor's options and files. SendEditorText drives a send: CutEditorText takes the
 * pieces, ShapePiece finishes each one, and the target runs or sends the result. The functions
 * keep no state between calls; what they change lives in the editor, the INI services or the
 * structs passed in. WrapOptions turns one column number into dialog controls and back. Saving
 * writes ANSI codes, which loading feeds to the terminal again.
 */
#include "dialogs/model/command_editor.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "core/strings.h"
#include "session/services.h"

namespace tessel {

namespace {

void StripLineEnds(std::string& text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
}

}  // namespace

bool ReadIniBool(IniServices& ini, const char* key, bool fallback) {
  // The fallback is passed as a digit, so an absent key takes the same path as a stored one.
  const std::string v = ini.ReadString("Settings", key, fallback ? "1" : "0");
  if (v.empty()) return fallback;
  if (SameText(v, "true")) return true;
  if (SameText(v, "false")) return false;
  // Any non-zero number means on, so "2" gives true. Text that is no number gives the fallback.
  return StrToIntLooseOr(v, fallback ? 1 : 0) != 0;
}

EditorOptions ReadEditorOptions(IniServices& ini) {
  EditorOptions o;
  o.Blankline = ini.ReadString("Settings", "Blankline", "");
  o.AutoClear = ReadIniBool(ini, "EditClear", false);
  o.PrefixList = SplitPrefixList(ini.ReadString("Settings", "PrefixStr", ""));
  o.Parse = ReadIniBool(ini, "Parse", true);
  o.Prefix = ReadIniBool(ini, "Prefix", true);
  o.Syntax = ReadIniBool(ini, "Syntax", false);
  o.EditColor = ReadIniBool(ini, "EditColor", true);
  o.SendFull = ReadIniBool(ini, "SendFull", true);
  // Text that is no number ends up as -1 too, the same value the struct starts with.
  o.EditWrap = StrToIntLooseOr(ini.ReadString("Settings", "EditWrap", "-1"), -1);
  o.EditorTop = ReadIniBool(ini, "EditorTop", false);
  return o;
}

void WriteEditorOption(IniServices& ini, const std::string& key, bool on) {
  ini.WriteString("Settings", key, on ? "1" : "0");
}

// {"a", "b"} becomes "a|b" with the quotes included. An empty list becomes just the two quotes,
// which SplitPrefixList reads back as an empty list.
std::string JoinPrefixList(const std::vector<std::string>& items) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "|" : "") + items[i];
  return "\"" + joined + "\"";
}

std::vector<std::string> SplitPrefixList(std::string value) {
  // Quotes come off only as a pair. The size test keeps a single quote character from counting as
  // both ends.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  std::vector<std::string> items;
  if (value.empty()) return items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = value.find('|', start);
    // At the last item bar is npos, and substr clips the huge count to the end of the text. Empty
    // items are kept: "a||b" gives "a", "" and "b".
    items.push_back(value.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return items;
}

std::vector<std::string> CutEditorText(TermModel& editor, SendMode mode, bool sendFull, bool ansi) {
  std::vector<std::string> pieces;
  const int count = editor.GetLineCount();
  if (count == 0) return pieces;
  TermPos first, last;
  switch (mode) {
    case SendMode::kAll:
      for (int line = 0; line < count;) {
        editor.GetLogicalLine(line, first, last, sendFull);
        pieces.push_back(editor.GetRangeText(first, last, ansi));
        line = last.line + 1;
      }
      break;
    case SendMode::kSelection: {
      if (!editor.HasSelection()) break;
      TermPos from = editor.SelStart(), to = editor.SelEnd();
      // A selection can run backwards; the loop below needs from to be the earlier position.
      if (to.line < from.line || (to.line == from.line && to.col < from.col)) std::swap(from, to);
      while (from.line < count) {
        editor.GetLogicalLine(from.line, first, last, sendFull);
        if (to.line <= last.line) {
          pieces.push_back(editor.GetRangeText(from, to, ansi));
          break;
        }
        pieces.push_back(editor.GetRangeText(from, last, ansi));
        from = {0, last.line + 1};
      }
      break;
    }
    case SendMode::kLine:
      editor.GetLogicalLine(editor.Cursor().line, first, last, sendFull);
      pieces.push_back(editor.GetRangeText(first, last, ansi));
      break;
  }
  return pieces;
}

std::string ShapePiece(std::string piece, const EditorOptions& o, const std::string& prefix,
                       EditorTarget& target) {
  // Has to come before the empty test, so that a piece holding nothing but line ends counts as
  // blank.
  StripLineEnds(piece);
  if (piece.empty()) {
    // The replacement goes out without the prefix. The command character is looked at only when
    // parsing is on; raw text gets the prefix whatever it starts with.
    piece = o.Blankline;
  } else if (o.Prefix && !(o.Parse && piece[0] == target.ComChar())) {
    // Commands are not prefixed.
    piece = prefix + piece;
  }
  // Conversion comes last so that colour codes in the prefix or in the blank-line text are
  // converted as well.
  if (o.Syntax) piece = target.ConvertAnsi(piece);
  return piece;
}

void SendEditorText(TermModel& editor, SendMode mode, const EditorOptions& options,
                    const std::string& prefix, EditorTarget* target) {
  if (!target) return;
  // The pieces are all cut before the first one is sent, so a command that changes the editor
  // cannot alter what this send still has to deliver.
  for (std::string& piece : CutEditorText(editor, mode, options.SendFull, options.EditColor)) {
    const std::string text = ShapePiece(std::move(piece), options, prefix, *target);
    if (options.Parse)
      target->ExpandAndExecute(text);
    else
      target->SendCommand(text);
  }
  target->RepaintOutput();
}

// With {"a", "b", "c"} and the text "b" the list becomes {"b", "a", "c"}. The loop takes out every
// equal item, so the new top entry is the only one with that text.
void CommitPrefix(std::vector<std::string>& items, const std::string& before,
                  const std::string& text) {
  if (text.empty() || text == before) return;
  for (auto it = items.begin(); it != items.end();) {
    if (*it == text)
      it = items.erase(it);
    else
      ++it;
  }
  items.insert(items.begin(), text);
}

std::optional<int> CaptureCount(const std::string& text, bool allLines, std::string* error) {
  if (allLines) return -1;
  // Text without a leading digit is an answer of 0, not an error: "" and "abc" both end here.
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  std::optional<std::int32_t> n = TryStrToIntLoose(text);
  // Narrows the loose conversion to plain decimal digits, so "12" gives 12 while "12x" gives the
  // error and no value. The caller must tell "no value" from 0.
  bool digits = true;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (!n || !digits) {
    if (error) *error = "'" + text + "' is not a valid integer value";
    return std::nullopt;
  }
  return *n;
}

// 0 leaves everything off, -1 selects automatic wrap, and 80 enables the column field with "80" in
// it. Column() gives each of these numbers back.
WrapOptions WrapOptions::FromColumn(int column) {
  WrapOptions w;
  w.Wrap = column != 0;
  w.AutoWrapEnabled = w.Wrap;
  if (column == -1) {
    w.AutoWrap = true;
  } else if (column != 0) {
    w.WrapColEnabled = true;
    w.WrapCol = std::to_string(column);
  }
  return w;
}

// AutoWrap keeps its value while wrap is off, so switching wrap on again brings back the earlier
// choice and enables the column field to match.
void WrapOptions::WrapClick(bool checked) {
  Wrap = checked;
  AutoWrapEnabled = Wrap;
  WrapColEnabled = Wrap && !AutoWrap;
}

void WrapOptions::AutoWrapClick(bool checked) {
  AutoWrap = checked;
  WrapColEnabled = !AutoWrap;
}

// Wrap is tested first because AutoWrap may still be set while wrap is off. A typed column that is
// no number counts as 0, the same as no wrap.
int WrapOptions::Column() const {
  if (!Wrap) return 0;
  if (AutoWrap) return -1;
  return StrToIntLooseOr(WrapCol, 0);
}

void SaveEditorFile(TermModel& editor, const std::filesystem::path& file) {
  // Binary mode keeps each '\n' a single LF on every platform. An existing file is emptied as soon
  // as it is opened.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot create file " + file.string());
  const int count = editor.GetLineCount();
  TermPos first, last;
  std::string text;
  for (int line = 0; line < count;) {
    editor.GetLogicalLine(line, first, last, true);
    text.clear();
    editor.AppendRangeText(text, first, last, true);
    // A last empty line is where the cursor waits, not a line of the text.
    if (last.line + 1 >= count && text.empty()) break;
    out << text << '\n';
    line = last.line + 1;
  }
  // Buffered text may reach the disk only on closing, so the stream is checked after close to
  // catch a late write error.
  out.close();
  if (!out) throw std::runtime_error("Cannot write file " + file.string());
}

int LoadEditorFile(TermModel& editor, const std::filesystem::path& file,
                   const std::function<bool(int lines)>& progress) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file " + file.string());
  constexpr std::size_t kPiece = 16000;
  // The earlier setting is remembered and put back, so a caller that had already switched updates
  // off keeps them off.
  const bool updates = editor.UpdateScreen();
  editor.SetUpdateScreen(false);
  int lines = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The start == 0 test lets an empty line through once. A line of 40000 characters goes in at
    // 0, 16000 and 32000 and counts as three; one of exactly 16000 counts as one.
    for (std::size_t start = 0; start == 0 || start < line.size(); start += kPiece) {
      editor.WriteBuf(std::string_view(line).substr(start, kPiece));
      editor.Write("\x1b[K\r");
      ++lines;
      if (start + kPiece >= line.size()) break;
    }
    // Asked once per file line, after all its pieces. Cancelling keeps what was already written,
    // and the count returned covers just that.
    if (progress && !progress(lines)) break;
  }
  editor.SetUpdateScreen(updates);
  return lines;
}

}  // namespace tessel
