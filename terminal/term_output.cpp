// The terminal's writing entry points: everything shown goes through
// WriteText (term_writer.cpp).

#include <algorithm>
#include <string>
#include <vector>

#include "terminal/term_writer.h"

namespace tessel {

namespace {

// Forces a switch for the duration of a call.
class ForceFlag {
 public:
  ForceFlag(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~ForceFlag() { flag_ = saved_; }
  ForceFlag(const ForceFlag&) = delete;
  ForceFlag& operator=(const ForceFlag&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

void TermModel::WriteText(TermPos& pos, std::string_view text) {
  if (text.empty()) return;
  {
    TermWriter writer(*this, pos);
    writer.Run(text.data(), text.size());
  }
  // The session window follows the cursor and the view through OnStatus;
  // once per write is enough.
  NoteStatus();
}

void TermModel::Write(std::string_view text) {
  std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  WriteText(screen_.CursorRecord(), text);
}

void TermModel::WriteBuf(std::string_view bytes) {
  WriteText(screen_.CursorRecord(), bytes);
}

void TermModel::ClearLine() {
  // Fixed bytes with a fixed meaning: they must not join a sequence that
  // some other text left open.
  TermParserState saved = SaveParserState();
  {
    ForceFlag vt(vt100_, true);
    WriteText(screen_.CursorRecord(), "\x1b[K\r");
  }
  parser_ = saved;
}

void TermModel::InsertText(std::string_view text, TermPos pos, bool withinLogicalLine) {
  if (withinLogicalLine) pos = WithinLogical(pos);
  ForceFlag ins(insMode_, true);
  WriteText(pos, text);
}

void TermModel::InsertLineBreak(TermPos pos) {
  TermParserState saved = SaveParserState();
  {
    ForceFlag ins(insMode_, true);
    WriteText(pos, "\r");
  }
  parser_ = saved;
}

void TermModel::ClearScreen() {
  int times = view_.VisibleRows() + 1;
  for (int i = 0; i < times; ++i) ClearLine();
  screen_.SetCursor({0, view_.TopLine()});
  UpdateScrollPos();
  sink_->CaretChanged();
}

void TermModel::FlushPromptLine() {
  if (screen_.Cursor().col == 0 || !OnNewLine) return;
  // The text goes into a kept string, taken out while the handler runs so
  // that a prompt the handler flushes gets one of its own.
  std::string text = std::move(promptText_);
  text.clear();
  AppendLogicalLineText(text, GetCurrentLine(), false, true);
  TermParserState saved = SaveParserState();
  OnNewLine(text, false);
  parser_ = saved;
  // A very long line is no reason to hold its memory.
  if (text.capacity() <= 4096) promptText_ = std::move(text);
}

void TermModel::CaptureLines(TermModel& source, int count) {
  if (!captureOn_ || count == 0) return;
  int current = source.GetCurrentLine();
  int lines = source.GetLineCount();
  if (lines == 0) return;
  current = std::min(current, lines - 1);
  // The first buffer line of each logical line to copy, oldest first.
  std::vector<int> firsts;
  if (count < 0) {
    for (int line = 0; line <= current;) {
      int first = line, last = line;
      source.LogicalBounds(line, first, last);
      firsts.push_back(first);
      line = last + 1;
    }
  } else {
    int line = current;
    while (static_cast<int>(firsts.size()) < count && line >= 0) {
      int first = line, last = line;
      source.LogicalBounds(line, first, last);
      firsts.push_back(first);
      line = first - 1;
    }
    std::reverse(firsts.begin(), firsts.end());
  }
  // Fetched before anything is written: the source may be this terminal.
  std::vector<std::string> texts;
  texts.reserve(firsts.size());
  for (int first : firsts) texts.push_back(source.GetLogicalLineText(first, true, true));
  for (const std::string& text : texts) {
    Write(text);
    ClearLine();
  }
  SetCursorPos(screen_.Cursor().col, screen_.Cursor().line);
}

void TermModel::RestoreParserState(const TermParserState& state) {
  parser_ = state;
}

void TermModel::ResetView() {
  if (screen_.HasRegion()) {
    screen_.ResetRegion();
    RecomputeVisibleRows();
  }
  screen_.SetCursor({0, std::max(0, GetLineCount() - 1)});
  UpdateScrollPos();
  sink_->CaretChanged();
}

}  // namespace tessel
