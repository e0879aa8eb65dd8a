#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/colors.h"
#include "terminal/term_history.h"
#include "terminal/term_metrics.h"
#include "terminal/term_parser_state.h"
#include "terminal/term_screen.h"
#include "terminal/term_selection.h"
#include "terminal/term_types.h"
#include "terminal/term_view.h"
#include "terminal/term_view_sink.h"

namespace tessel {

// The terminal without a window: the scroll-back buffer with an attribute word
// per character, the cursor, the marks that follow the text as lines come and
// go, the view arithmetic, and the text access the session's triggers, logs and
// commands use. The widget that paints it owns one; the session engine, its
// tests and the benchmarks use it on its own.
//
// It is a facade over its parts, each with its own files:
//   TermHistory    the scroll-back lines (term_history.h)
//   TermScreen     line numbering over the scroll-back and the fixed rows of a
//                  scroll region, the cursor and the moving marks, the region,
//                  tab stops, the text attribute (term_screen.h)
//   TermView       font widths, window rows and columns, the scrolling area's
//                  top line, the split pane, the scroll bar (term_view.h)
//   TermSelection  the selection and the right-click position (term_selection.h)
//   FindInHistory  the search (term_search.h)
// The facade holds the switches and the events, and the operations that
// change several parts at once: storing and removing lines with every mark
// following, wrapping, range edits, the scroll-bar handler. The output
// interpreter (TermWriter, term_writer.h) works through the facade's and the
// parts' public operations.
class TermModel {
 public:
  TermModel();
  TermModel(const TermModel&) = delete;
  TermModel& operator=(const TermModel&) = delete;

  // ---- events
  // A line ended by CR (waitCR true) or a pending prompt (false). The text is
  // the plain logical line without line ends, valid only during the call.
  std::function<void(std::string_view text, bool waitCR)> OnNewLine;
  // Bytes for the host (answers, keys, window size); always with a length.
  std::function<void(std::string_view bytes)> OnSend;
  std::function<void(int x, int y, bool insMode, int split)> OnStatus;
  std::function<void()> OnBell;

  void SetViewSink(TermViewSink* sink) { sink_ = sink ? sink : &nullSink_; }

  // ---- properties
  bool LazyScroll() const { return lazyScroll_; }
  void SetLazyScroll(bool v) { lazyScroll_ = v; }
  bool InsMode() const { return insMode_; }
  void SetInsMode(bool v);
  Attr TextAttr() const { return screen_.TextAttr(); }
  void SetTextAttr(Attr v) { screen_.SetTextAttr(v); }
  Attr HighlightAttr() const { return highlightAttr_; }
  void SetHighlightAttr(Attr v) { highlightAttr_ = v; }
  Attr DefColor() const { return defColor_; }
  void SetDefColor(Attr v);
  int WordWrap() const { return view_.WordWrap(); }
  // Stores the wrap column; re-wrapping the buffer belongs to the wrapping code.
  void SetWordWrap(int v);
  int WrapIndent() const { return view_.WrapIndent(); }
  void SetWrapIndent(int v) { view_.SetWrapIndent(v); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool EnableBackground() const { return enableBackground_; }
  void SetEnableBackground(bool v) { enableBackground_ = v; }
  bool LockBackground() const { return lockBackground_; }
  void SetLockBackground(bool v) { lockBackground_ = v; }
  // Kept for the settings; they change nothing.
  bool EnableBold() const { return enableBold_; }
  void SetEnableBold(bool v) { enableBold_ = v; }
  bool UseBold() const { return useBold_; }
  void SetUseBold(bool v) { useBold_ = v; }
  bool AllowSelect() const { return allowSelect_; }
  void SetAllowSelect(bool v) { allowSelect_ = v; }
  int Margin() const { return view_.Margin(); }
  void SetMargin(int v);
  bool Ansi() const { return ansi_; }
  void SetAnsi(bool v) { ansi_ = v; }
  bool Vt100() const { return vt100_; }
  void SetVt100(bool v) { vt100_ = v; }
  bool Emulate() const { return emulate_; }
  void SetEmulate(bool v) { emulate_ = v; }
  bool Telnet() const { return telnet_; }
  void SetTelnet(bool v) { telnet_ = v; }
  bool CursorMode() const { return cursorMode_; }
  void SetCursorMode(bool v) { cursorMode_ = v; }
  bool Keypad() const { return keypad_; }
  void SetKeypad(bool v) { keypad_ = v; }
  bool OverrideKey() const { return overrideKey_; }
  void SetOverrideKey(bool v) { overrideKey_ = v; }
  bool MrTerm() const { return mrTerm_; }
  void SetMrTerm(bool v) { mrTerm_ = v; }
  bool AllowSplit() const { return allowSplit_; }
  void SetAllowSplit(bool v) { allowSplit_ = v; }
  bool CursorOn() const { return cursorOn_; }
  void SetCursorOn(bool v) { cursorOn_ = v; }
  bool UpdateScreen() const { return updateScreen_; }
  // Off: repaint requests are kept until it is switched on again.
  void SetUpdateScreen(bool v) {
    if (v == updateScreen_) return;
    updateScreen_ = v;
    sink_->UpdateScreenChanged(v);
  }
  bool CaptureOn() const { return captureOn_; }
  void SetCaptureOn(bool v) { captureOn_ = v; }
  bool NawsOn() const { return nawsOn_; }
  void SetNawsOn(bool v) { nawsOn_ = v; }
  int VertSpace() const { return view_.VertSpace(); }
  // Changes the row height: the font is measured again when metrics are set.
  void SetVertSpace(int v);

  // Maximum lines of the main buffer, kept within 2..16384. Lines already
  // beyond a smaller maximum stay until lines are added.
  int MaxSize() const { return maxSize_; }
  void SetMaxSize(int v);

  // Height of the split (history) pane in pixels; -1 opens it at its default
  // share of the window, 0 closes it.
  int SplitPos() const { return view_.SplitPos(); }
  void SetSplitPos(int value);
  int SplitPercent() const { return view_.SplitPercent(); }
  void SetSplitPercent(int v) { view_.SetSplitPercent(v); }

  const std::string& PrintTitle() const { return printTitle_; }
  void SetPrintTitle(std::string_view v) { printTitle_ = v.substr(0, 80); }
  const std::string& PrintSubtitle() const { return printSubtitle_; }
  void SetPrintSubtitle(std::string_view v) { printSubtitle_ = v.substr(0, 80); }

  // ---- font and widths
  // Takes the widths of a font (regular and bold tables, averages, row height)
  // and recomputes the view; every cached line width is dropped.
  void UpdateFontMetrics(const TermMetrics& metrics);
  int CharWidth() const { return view_.CharWidth(); }
  int BoldCharWidth() const { return view_.BoldCharWidth(); }
  int MaxCharWidth() const { return view_.MaxCharWidth(); }
  int LineHeight() const { return view_.LineHeight(); }
  bool FixedPitch() const { return view_.FixedPitch(); }
  // How each attribute bit is shown (0-6; 3 = bold face, which has its own
  // widths). Changing them drops the cached widths when the bold face use
  // changes.
  void SetEffects(int bold, int underline, int blink, int reverse);
  std::array<int, 4> Effects() const { return view_.Effects(); }

  int CharPixelWidth(unsigned char c, Attr attr) const { return view_.CharPixelWidth(c, attr); }
  int TextPixelWidth(std::string_view text, const Attr* attrs) const {
    return view_.TextPixelWidth(text, attrs, defColor_);
  }
  // The width of a stored line, measured once and then cached in the store.
  int LinePixelWidth(int line);

  // ---- view
  // Client size changed (or the font): rows, columns and the visible area.
  void ResizeTerm(int clientWidth, int clientHeight);
  int ClientWidth() const { return view_.ClientWidth(); }
  int ClientHeight() const { return view_.ClientHeight(); }
  int Rows() const { return view_.Rows(); }
  int Cols() const { return view_.Cols(); }
  int VisibleRows() const { return view_.VisibleRows(); }
  void SetVisibleRows(int v) { view_.SetVisibleRows(v); }
  int TopRows() const { return screen_.TopRows(); }
  int BottomRows() const { return screen_.BottomRows(); }
  void SetFixedRows(int top, int bottom) { screen_.SetFixedRows(top, bottom); }
  int TopLine() const { return view_.TopLine(); }
  void SetTopLine(int v) { view_.SetTopLine(v); }
  int PaintedTop() const { return view_.PaintedTop(); }
  void SetPaintedTop(int v) { view_.SetPaintedTop(v); }
  int SplitTop() const { return view_.SplitTop(); }
  void SetSplitTop(int v) { view_.SetSplitTop(v); }
  int SplitRows() const { return view_.SplitRows(); }
  int HOffset() const { return view_.HOffset(); }
  void SetHOffset(int v) { view_.SetHOffset(v); }
  int WrapCol() const { return view_.WrapCol(); }
  // A continuation line follows a line that ends with a wrap break.
  bool IsContinuation(int line) const { return screen_.IsContinuation(line); }

  // ---- scroll bars, the frozen view and the window-size report (term_view.cpp)
  // The vertical bar as the model sees it: with the split pane open it moves
  // the pane (position SplitTop), otherwise the scrolling area (TopLine).
  // `page` is the bar's step for a page; the widget copies all of it onto its
  // real bar, a headless session reads it directly.
  using ScrollState = TermView::ScrollState;
  enum class ScrollCode {
    kLineUp,
    kLineDown,
    kPageUp,
    kPageDown,
    kTrack,
    kPosition,
    kTop,
    kBottom,
    kEndScroll
  };
  ScrollState VScrollState() const { return view_.VScrollState(GetLineCount(), MainFull()); }
  // The bar was moved to pos by code (keys and the widget's bar come here).
  // Scrolling back opens the split view, or moves TopLine when splitting is
  // not allowed; the end of a scroll at the bottom closes the split again.
  // Returns the position the bar should show now.
  int VScrollEvent(ScrollCode code, int pos);
  // The horizontal bar: the first shown column.
  void HScrollEvent(int pos);
  // While a mouse selection in the live pane is under way the view stands
  // still: ViewTop keeps the line shown at the top while TopLine follows the
  // output; thawing shows the end again.
  void FreezeView();
  void ThawView();
  bool ViewFrozen() const { return view_.Frozen(); }
  int ViewTop() const { return view_.ViewTop(); }
  // Tells the host the window's columns and rows (telnet window-size
  // subnegotiation, a 255 doubled) once it has agreed to hear them; from then
  // on the emulated screen is as high as the window.
  void SendWindowSize();
  // The wrap indent of a line in columns: continuation lines are indented.
  int IndentOf(int line) const { return IsContinuation(line) ? ContinuationIndent() : 0; }
  int ContinuationIndent() const { return std::max(0, view_.WrapIndent() - view_.HOffset()); }
  bool TabStop(int col) const { return screen_.TabStop(col); }
  void SetTabStop(int col, bool on) { screen_.SetTabStop(col, on); }
  static constexpr int kTabColumns = TermScreen::kTabColumns;

  // ---- buffer
  int GetLineCount() const { return history_.Count(); }
  bool MainFull() const { return history_.Full(); }
  // The last output line: the cursor's, or the one before when the cursor
  // stands at column 0 (in a fixed area, the one before in that area).
  int GetCurrentLine() const { return screen_.GetCurrentLine(); }
  // Any line number, mapped to its store; lines outside every store read empty.
  const TermLine& Line(int line) const { return screen_.Line(line); }
  // Stores a line (its cached width dropped, or the one given for a main
  // buffer line below the maximum). Lines at or past the main buffer's
  // maximum drop the oldest line first.
  void StoreLine(int line, const LineBuffer& buffer, int width = -1);
  void LoadLine(int line, LineBuffer& buffer) const { Line(line).LoadInto(buffer, defColor_); }
  // Removes one buffer line with its line end, or its whole logical line.
  void DeleteLine(int line, bool whole);
  // Inserts an empty main-buffer line; the marks follow. line may change
  // when the buffer is full.
  void InsertLine(int& line);
  // Drops the oldest main-buffer line because a line is added at `line` (at
  // or past the maximum); the marks before it move up with the text.
  void DropOldestLine(int line);
  void SetLineAttr(int line, Attr attr, std::uint16_t flags, bool whole);
  void ClearBuffer();
  // With ReadOnly the view goes to the end of the buffer; then repaint.
  void UpdateScrollPos();

  // ---- cursor and marks
  TermPos Cursor() const { return screen_.Cursor(); }
  // Sets the cursor and keeps it in view (the line and the column).
  void SetCursorPos(int col, int line);
  TermPos WrapAnchor() const { return screen_.WrapAnchor(); }
  void SetWrapAnchor(TermPos p) { screen_.SetWrapAnchor(p); }
  TermPos RightClickPos() const { return selection_.RightClick(); }
  void SetRightClickPos(TermPos p) { selection_.SetRightClick(p); }
  void PushPosition(TermPos p) { screen_.PushPosition(p); }
  TermPos PopPosition() { return screen_.PopPosition(); }
  const std::vector<TermPos>& PositionStack() const { return screen_.PositionStack(); }

  // Moves the marks after line was removed (deleted) or added. A line added
  // while the main buffer is full means the oldest line was dropped.
  void ShiftMarkers(int line, bool repaint, bool deleted);

  // A position an operation in progress keeps (a cursor record, a saved
  // position) and that must follow the text like the built-in marks. The
  // registration lasts as long as the object.
  class MarkerGuard {
   public:
    MarkerGuard(TermModel& model, TermPos& pos);
    ~MarkerGuard();
    MarkerGuard(const MarkerGuard&) = delete;
    MarkerGuard& operator=(const MarkerGuard&) = delete;

   private:
    TermModel& model_;
    TermPos* pos_;
  };

  // ---- selection
  TermPos SelStart() const { return selection_.Start(); }
  TermPos SelEnd() const { return selection_.End(); }
  TermPos SelAnchor() const { return selection_.Anchor(); }
  bool HasSelection() const { return selection_.Has(); }
  void StartSelection(TermPos p);
  void ExtendSelection(TermPos p);
  void ClearSelection();
  void SelectAll();
  // The selected plain text, at most 255 characters.
  std::string GetSelText() const;

  // ---- text access
  // The text from one position to another (to's column excluded; -1 = the end
  // of its line without the line end). Wrap breaks contribute nothing; a hard
  // line end gives CR LF, or CR alone with SGR codes (ansi).
  std::string GetRangeText(TermPos from, TermPos to, bool ansi) const;
  // The same, appended to out (which keeps its storage from call to call).
  void AppendRangeText(std::string& out, TermPos from, TermPos to, bool ansi) const;
  // The first and last buffer lines of the logical line holding line (byCR),
  // or line itself. A negative or too large line means the last line. The
  // lines found are remembered for capturing.
  void GetLogicalLine(int line, TermPos& first, TermPos& last, bool byCR);
  // The text of a line (-1 = the last) or of its whole logical line, plain
  // or with SGR codes, without line ends; empty past the end.
  std::string GetLogicalLineText(int line, bool ansi, bool whole);
  void AppendLogicalLineText(std::string& out, int line, bool ansi, bool whole);
  std::pair<TermPos, TermPos> LastLogicalLine() const { return lastLogical_; }
  void SetLastLogicalLine(TermPos first, TermPos last) { lastLogical_ = {first, last}; }
  // The word of letters, digits and "_" around a position (empty when the
  // position is not on one), and its bounds.
  std::string GetWordAt(TermPos p) const;
  std::pair<TermPos, TermPos> GetWordBounds(TermPos p) const;
  std::string GetLineText(TermPos p) const;
  // The attribute of the character at a position; columns may run on over
  // wrap breaks when withinLogicalLine.
  Attr GetAttrAt(TermPos p, bool withinLogicalLine) const;
  // Maps a column counted within a logical line onto the buffer line that
  // holds it: while the column is at or past the text of a line that ends
  // with a wrap break, it moves on to the next line.
  TermPos WithinLogical(TermPos p) const;

  // ---- range edits
  // Removes the characters from `from` up to, not including, `to`; lines
  // that lose their line end join the next one.
  void DeleteRange(TermPos from, TermPos to, bool withinLogicalLine);
  // Applies a colour specification to a range: 0x2000 replaces the attribute,
  // otherwise 0x8000 the foreground, 0x4000 the background, and each effect
  // bit set in attr is inverted. Line ends are not touched.
  void SetRangeAttr(TermPos from, TermPos to, Attr attr, std::uint16_t flags);

  // ---- find
  // Case-insensitive search from start (a negative line: the start of the
  // buffer forwards, the end of the last line backwards; column -1: the end
  // of the start line). With show the hit is brought into view and selected.
  std::optional<TermPos> FindText(TermPos start, bool forward, std::string_view text,
                                  bool wholeWord, bool show);

  // ---- output interpreter (term_output.cpp, term_writer.cpp, term_finals.cpp)
  // Interprets text at a position (column, line) and leaves the new cursor
  // there: the one routine every character shown goes through.
  void WriteText(TermPos& pos, std::string_view text);
  // Text at the terminal's own cursor; Write stops at a NUL byte as a
  // zero-terminated text would, WriteBuf takes every byte (received data).
  void Write(std::string_view text);
  void WriteBuf(std::string_view bytes);
  // Empties the line under the cursor and ends it: ESC [ K CR.
  void ClearLine();
  // Writes text at a position in insert mode; with withinLogicalLine the
  // column counts from the start of the logical line.
  void InsertText(std::string_view text, TermPos pos, bool withinLogicalLine);
  // Splits the line at a position: one CR written there in insert mode.
  void InsertLineBreak(TermPos pos);
  // Pushes the screen up into the scroll-back: VisibleRows + 1 cleared lines,
  // then the cursor at column 0 of TopLine.
  void ClearScreen();
  // Reports an unfinished line (a prompt) to OnNewLine with waitCR false.
  void FlushPromptLine();
  // Copies lines of another terminal with their colours: every line (count
  // < 0), the current one (1) or the last count logical lines.
  void CaptureLines(TermModel& source, int count);
  // The parser state for a writer that interleaves its text with others'
  // (the session's receive path); saving leaves the parser in the ground state.
  TermParserState SaveParserState() {
    TermParserState saved = parser_;
    parser_.state = TermParserState::kGround;
    return saved;
  }
  void RestoreParserState(const TermParserState& state);
  // Back to one scrolling area; the cursor goes to column 0 of the last line.
  void ResetView();
  // Re-wraps from a line up to the first line that ends with CR (fromLine >=
  // 0) or the whole buffer (< 0) at a wrap column (-1 window, 0 none, n).
  void WrapLines(int column, int fromLine);
  // The output interpreter's wrap of the line it is appending to: `line`
  // (a main-buffer line the store holds) has the text of `b`, not stored
  // yet, without a line end. In the usual case (uniform widths, no control
  // bytes, one break, the rest fits the next line) this does what storing b
  // and WrapLines(WordWrap(), line) would do, except that the rest's line is
  // left empty for the caller to store, and returns true with the rest's
  // line, the cut and the rest's width; otherwise it changes nothing and
  // returns false.
  struct AppendedBreak {
    int next = 0;
    int cut = 0;
    int restWidth = 0;
  };
  bool BreakAppendedLine(int line, const LineBuffer& b, AppendedBreak& out);
  // The pixel width a line may take before it wraps, and what is left of it
  // for a line indented by `indent` columns (at least one column's worth
  // unless the limit itself is smaller).
  int WrapPixelLimit() const;
  int WrapAvail(int indent) const;
  // The cursor's 1-based screen column and row, and the reverse.
  TermPos GetScreenPos(TermPos p) const;
  TermPos ScreenToBuffer(int col, int row) const;
  // Puts the cursor on a 1-based screen position (SetCursorPos, so the view
  // follows).
  void SetScreenPos(int col, int row);

  // ---- interpreter state (used by the output interpreter)
  TermParserState& Parser() { return parser_; }
  const TermParserState& Parser() const { return parser_; }
  int ScrollTop() const { return screen_.ScrollTop(); }
  int ScrollBottom() const { return screen_.ScrollBottom(); }
  void SetScrollRegion(int top, int bottom) { screen_.SetScrollRegion(top, bottom); }
  int ScreenRows() const { return screen_.ScreenRows(); }
  void SetScreenRows(int v) { screen_.SetScreenRows(v); }
  bool OriginMode() const { return screen_.OriginMode(); }
  void SetOriginMode(bool v) { screen_.SetOriginMode(v); }
  TermPos SavedCursor() const { return screen_.SavedCursor(); }
  void SetSavedCursor(TermPos p) { screen_.SetSavedCursor(p); }
  std::string_view LastLine() const { return screen_.LastLine(); }
  void SetLastLine(std::string_view s) { screen_.SetLastLine(s); }
  // The output interpreter's note of the empty main-buffer line it loaded
  // last (one the store holds): while the scroll-back is unchanged since
  // (the same Edits count) and so is the continuation indent, that line is
  // still empty with that indent, and a write that goes on there need not
  // load it again, nor compare it with the store before storing it.
  struct EmptyLineNote {
    int line = -1;
    std::uint64_t edits = 0;
    int continuationIndent = 0;
    int indent = 0;
  };
  EmptyLineNote& WriterNote() { return writerNote_; }
  const EmptyLineNote& WriterNote() const { return writerNote_; }
  void RaiseStatus();
  // Raises OnStatus when the cursor, InsMode, the split or the scroll state
  // changed since it was last raised.
  void NoteStatus();

  // ---- palette (for the painter)
  std::array<std::uint32_t, 16>& FgPalette() { return view_.FgPalette(); }
  std::array<std::uint32_t, 8>& BgPalette() { return view_.BgPalette(); }

  // ---- the parts, and the operations the output interpreter builds on
  TermHistory& History() { return history_; }
  const TermHistory& History() const { return history_; }
  TermScreen& Screen() { return screen_; }
  const TermScreen& Screen() const { return screen_; }
  TermView& View() { return view_; }
  const TermView& View() const { return view_; }
  TermSelection& Selection() { return selection_; }
  const TermSelection& Selection() const { return selection_; }
  TermViewSink& Sink() { return *sink_; }
  void Repaint() { sink_->InvalidateAll(); }
  // The screen coordinates' view of the scrolling area.
  TermScreen::Window ScreenWindow() const {
    return {view_.TopLine(), view_.VisibleRows(), maxSize_};
  }
  // Moves every mark that follows the text (the selection ends and the
  // moving marks) that stands on `line` at or after `col`: by `shift`
  // columns, or onto `toLine` with the column reduced by `col` (not below 0).
  void ShiftMarksRight(int line, int col, int shift);
  void MoveMarksDown(int line, int col, int toLine);
  // Inserts an empty main-buffer line after `line`, the marks following as
  // a line inserted there must (the oldest line may be dropped, in which
  // case `line` steps back one, to -1 when it was the oldest itself).
  // Returns the new line's number.
  int InsertLineAfter(int& line);
  // A scroll region of screen rows top..bottom (1-based, 0 = not set) with
  // topRows and bottomRows fixed rows above and below it: the fixed areas
  // start empty, the scrolling area keeps at least one row and shows the
  // end of the buffer.
  void SetScrollArea(int top, int bottom, int topRows, int bottomRows);

 private:
  // ShiftMarkers with the drop known rather than guessed from the count: a
  // line inserted into a store that it fills up dropped nothing.
  void ShiftMarks(int line, bool repaint, bool deleted, bool dropped);
  void LogicalBounds(int line, int& first, int& last) const {
    history_.LogicalBounds(line, first, last);
  }
  void RemoveLine(int line);
  // Moves the marks (the selection's ends too) for a join of the text from
  // `from` up to (tailCol, tailLine): the lines in between go, the tail line's
  // text comes to `from`.
  void JoinMarks(TermPos from, int tailLine, int tailCol);
  // Applies f to every mark that moves with the text (not TopLine and
  // SplitTop, whose rules differ, nor the selection's ends).
  template <typename F>
  void ForEachMovingMark(F f) {
    selection_.ForEachMark(f);
    screen_.ForEachMark(f);
  }
  bool SelectionVisible() const { return selection_.Within(view_.TopLine(), view_.VisibleRows()); }
  void RecomputeVisibleRows() {
    view_.RecomputeVisibleRows(screen_.TopRows() + screen_.BottomRows());
  }
  // Re-wraps the whole buffer at the wrap column in force, after the widths
  // changed under it.
  void RewrapAll();
  void DropWidthCache() { history_.DropWidths(); }
  struct StatusSnapshot {
    TermPos cursor;
    bool insMode = false;
    int split = 0;
    ScrollState scroll;
    friend bool operator==(const StatusSnapshot&, const StatusSnapshot&) = default;
  };
  StatusSnapshot CurrentStatus() const {
    return {screen_.Cursor(), insMode_, view_.SplitPos(), VScrollState()};
  }
  int LineLengthForSel(int line) const;

  TermHistory history_;
  TermScreen screen_{history_};
  TermView view_;
  TermSelection selection_;

  TermViewSink nullSink_;
  TermViewSink* sink_ = &nullSink_;

  bool lazyScroll_ = true;
  bool insMode_ = true;
  Attr highlightAttr_ = 112;
  Attr defColor_ = 2;
  bool readOnly_ = true;
  bool enableBackground_ = true;
  bool lockBackground_ = false;
  bool enableBold_ = true;
  bool useBold_ = false;
  bool allowSelect_ = true;
  bool ansi_ = true;
  bool vt100_ = true;
  bool emulate_ = true;
  bool telnet_ = false;
  bool cursorMode_ = false;
  bool keypad_ = false;
  bool overrideKey_ = false;
  bool mrTerm_ = false;
  bool allowSplit_ = true;
  int maxSize_ = 1000;
  bool cursorOn_ = false;
  bool updateScreen_ = true;
  bool captureOn_ = true;
  bool nawsOn_ = false;
  std::string printTitle_;
  std::string printSubtitle_ = "Tessel";

  StatusSnapshot lastStatus_;
  std::pair<TermPos, TermPos> lastLogical_;
  // FlushPromptLine's text, kept from prompt to prompt.
  std::string promptText_;
  TermParserState parser_;
  EmptyLineNote writerNote_;
};

}  // namespace tessel
