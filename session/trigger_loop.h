#pragma once

// The trigger loop: the handler of the terminal's new-line event. For each
// line the terminal completes (and for a prompt, a line the received data
// left unfinished) it logs the line, copies it to a capture window, updates
// the line variables, tests the session's triggers against it, runs the
// commands of those that match with what they captured, applies the gag and
// no-map requests those commands made, and hands the line to the automapper.
//
// The text a trigger captured comes from the game, which means from other
// players: it goes into the trigger's command escaped, so that separators,
// command characters, variables and functions in it are plain text.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pref_data.h"
#include "core/trigger_index.h"

namespace tessel {

class TMUDForm;
class TermModel;
class TriggerLine;  // core/matcher.h (a function of the same name hides it: say "class")

class TriggerLoop {
 public:
  explicit TriggerLoop(TMUDForm& session);
  ~TriggerLoop();
  TriggerLoop(const TriggerLoop&) = delete;
  TriggerLoop& operator=(const TriggerLoop&) = delete;

  // The terminal's OnNewLine: the plain text of the logical line, and
  // whether it ended with a line end (false for a prompt).
  void UserOutNewLine(std::string_view line, bool lineEnd);

  // Colours the text the firing trigger matched, and every further match of
  // its pattern on the line.
  void ColorMatch(const std::string& colors);
  // Replaces the matched text, and every further match on the line, by the
  // replacement; afterwards the span is the first replacement, so that a
  // colour request that follows colours it.
  void SubstituteMatch(const std::string& replacement);

  // The captured text as it goes into a trigger's command: every character
  // that the command language would act on carries the escape character.
  std::string EscapeCaptured(const std::string& text) const;

  // The user switched triggers off.
  bool TriggersOff = false;
  // Lines meet only the triggers the index names (those that can match, in
  // their order); off, every trigger is tried on every line. The outcome is
  // the same either way.
  bool UseIndex = true;
  // Triggers that matched a line, since the session began.
  std::uint64_t TriggersFired = 0;
  const TriggerIndex& Index() const { return index_; }
  // Set while the triggers of a line run.
  bool InTriggers = false;
  // Gag and no-map requests for the current line, and received lines still
  // to gag counting the current one.
  int GagRequests = 0;
  int GagLines = 0;
  int NoMapRequests = 0;
  // Where captured lines go, and whether an empty line ends the capture.
  // Whoever sets the target clears it before the target goes away.
  TMUDForm* CaptureSession = nullptr;
  TermModel* CaptureTerm = nullptr;
  bool CaptureToBlank = false;
  // Sets the capture target (a session window, or only a terminal such as
  // the command editor's); a session that closes ends the capture.
  void SetCapture(TMUDForm* session, TermModel* term, bool toBlank);
  // A command went to the game: the text of the unfinished line on the
  // screen is the game's prompt, so the mapper does not read it as the
  // start of what the game answers on the same line.
  void NoteCommandSent();

  // The text matched by the firing trigger: 1-based first column and last
  // column (SpanStart < 0: none), the pattern and the text it was matched
  // against, and whether letter case counted. Valid while the triggers of a
  // line run.
  int SpanStart = -1;
  int SpanEnd = 0;
  std::string SpanPattern;
  std::string SpanText;
  bool SpanCase = false;

 private:
  struct Scratch;
  // promptLength: the leading part of the line that stood on the screen as
  // a prompt when a command was sent. known: how much of the line is the
  // text whose candidates the scratch holds (npos: none).
  void RunTriggers(Scratch& scratch, const std::string& line, bool lineEnd,
                   std::size_t promptLength, std::size_t known);
  // Appends text to out with the escape character before every character
  // the command language would act on.
  void AppendEscaped(std::string& out, std::string_view text) const;
  // The first buffer line of the logical line the triggers work on.
  int SpanLine() const;
  void ColorRange(int first, int start, int end, unsigned attr, unsigned flags);

  TMUDForm& session_;
  TriggerIndex index_;
  // What one line's pass over the triggers works in, per nesting level (a
  // trigger's command may show lines that run the triggers again). Kept from
  // line to line, so that a line costs no allocations once they have grown.
  struct Scratch {
    // The line with its letter pairs, made for the first trigger that needs
    // it (kept: it is too big to clear for every line).
    std::unique_ptr<class TriggerLine> prepared;
    // The index's candidates for the line, kept for a line that goes on
    // from it while the index stays the one they came from.
    std::vector<int> positions;
    bool candidatesKnown = false;
    std::uint64_t candidatesSerial = 0;
    std::vector<int> more;
    std::vector<int> merged;
    std::vector<std::uint32_t> hits;
    // The line as the terminal gave it: commands write to the same terminal.
    std::string line;
    // The line with its colour codes, for colour triggers.
    std::string ansi;
    // A pattern's earlier lines, nearest first, and the subject they make
    // with the line.
    std::vector<std::string> before;
    std::string built;
    std::vector<std::string> params;
    std::vector<std::string> words;
    // The span of the trigger loop this one runs inside.
    std::string savedPattern;
    std::string savedText;
  };
  std::vector<std::unique_ptr<Scratch>> scratch_;
  std::size_t depth_ = 0;
  std::weak_ptr<void> captureAlive_;
  // The prompt that stood in the unfinished line when the last command was
  // sent; cleared by the next line end.
  std::string promptAtSend_;
  // Which bytes EscapeCaptured escapes, for the special characters it was
  // worked out for.
  mutable std::array<bool, 256> escaped_{};
  mutable std::optional<SpecialChars> escapedFor_;
};

}  // namespace tessel
