#include "session/trigger_loop.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/colors.h"
#include "core/matcher.h"
#include "core/sys_vars.h"
#include "session/language/escapes.h"
#include "session/language/expansion.h"
#include "session/mud_form.h"
#include "session/net/connection.h"
#include "session/net/receive.h"
#include "session/session_log.h"

namespace tessel {

namespace {

constexpr int kParamVars = 11;  // param0 .. param10
// The most a kept line buffer holds on to between lines.
constexpr std::size_t kKeptBytes = 16384;

// A logical line of the terminal, given any of its buffer lines: its first
// buffer line.
int FirstOfLogical(TermModel& term, int line) {
  TermPos first, last;
  term.GetLogicalLine(line, first, last, true);
  return first.line;
}

// Visible characters of a line with colour codes before byte `index`.
int PlainColumn(std::string_view ansi, std::size_t index) {
  int column = 0;
  std::size_t i = 0;
  index = std::min(index, ansi.size());
  while (i < index) {
    if (ansi[i] == 27 && i + 1 < ansi.size() && ansi[i + 1] == '[') {
      i += 2;
      while (i < ansi.size() && !(ansi[i] >= 0x40 && ansi[i] <= 0x7E)) ++i;
      ++i;
    } else if (ansi[i] == 27 && i + 1 < ansi.size() && ansi[i + 1] == ']') {
      i += 3;
    } else {
      ++i;
      ++column;
    }
  }
  return column;
}

// A match in a subject made of `front` bytes of earlier lines followed by
// the line (with its colour codes when ansi), as 1-based first and last
// columns of the line's plain text. False when nothing matched lies on the
// line itself.
bool SpanOnLine(std::string_view subject, std::size_t front, bool ansi, int& start, int& end) {
  const int lead = static_cast<int>(front);
  int first = std::max(start - 1 - lead, 0);
  int stop = end - lead;
  if (stop <= 0 || stop < first) return false;
  if (ansi) {
    const std::string_view line = subject.substr(std::min(front, subject.size()));
    first = PlainColumn(line, static_cast<std::size_t>(first));
    stop = PlainColumn(line, static_cast<std::size_t>(stop));
    if (stop <= first) return false;
  }
  start = first + 1;
  end = stop;
  return true;
}

}  // namespace

TriggerLoop::TriggerLoop(TMUDForm& session) : session_(session) {}

TriggerLoop::~TriggerLoop() = default;

std::string TriggerLoop::EscapeCaptured(const std::string& text) const {
  std::string out;
  out.reserve(text.size() + 8);
  AppendEscaped(out, text);
  return out;
}

void TriggerLoop::AppendEscaped(std::string& out, std::string_view text) const {
  const PrefData& prefs = session_.Prefs();
  const SpecialChars chars = prefs.EffectiveChars();
  if (!escapedFor_ || *escapedFor_ != chars) {
    const std::array<char, 256> codes = CodeTable(chars);
    for (int c = 0; c < 256; ++c) escaped_[c] = codes[c] != 0;
    escapedFor_ = chars;
  }
  const auto& escaped = escaped_;
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!escaped[static_cast<unsigned char>(text[i])]) continue;
    out.append(text.data() + plain, i - plain);
    out += prefs.QuoteChar;
    plain = i;
  }
  out.append(text.data() + plain, text.size() - plain);
}

void TriggerLoop::SetCapture(TMUDForm* session, TermModel* term, bool toBlank) {
  CaptureSession = session;
  CaptureTerm = term;
  CaptureToBlank = toBlank;
  captureAlive_ = session ? session->AliveToken() : std::weak_ptr<void>();
}

void TriggerLoop::UserOutNewLine(std::string_view text, bool lineEnd) {
  // Lines the commands below show come in again, one level deeper.
  const std::size_t depth = depth_++;
  struct DepthGuard {
    std::size_t& d;
    ~DepthGuard() { --d; }
  } depthGuard{depth_};
  if (scratch_.size() <= depth) scratch_.push_back(std::make_unique<Scratch>());
  Scratch& scratch = *scratch_[depth];
  // A line that goes on from the last one at this level (a prompt that grew
  // since the last read) needs only its new bytes looked up in the index.
  std::size_t known = std::string::npos;
  if (scratch.candidatesKnown && text.size() >= scratch.line.size() &&
      text.compare(0, scratch.line.size(), scratch.line) == 0) {
    known = scratch.line.size();
  }
  scratch.candidatesKnown = false;
  // The terminal's text is valid only during the call and the commands run
  // below write to the same terminal.
  scratch.line.assign(text);
  const std::string& line = scratch.line;
  TMUDForm& s = session_;
  TermModel& term = s.UserOut();
  SessionLog& log = s.Log();
  // The line's place follows the text while commands show more lines.
  TermPos linePos{0, term.GetCurrentLine()};
  TermModel::MarkerGuard lineMark(term, linePos);

  if (log.LogThis && !s.Prefs().LogAfterTriggers && lineEnd) {
    log.LogLine(s.Prefs().LogAnsi ? term.GetLogicalLineText(linePos.line, true, true) : line);
  }

  if (CaptureTerm &&
      ((CaptureToBlank && line.empty()) || (CaptureSession && captureAlive_.expired()))) {
    SetCapture(nullptr, nullptr, false);
  }
  if (CaptureTerm && (s.Prefs().CaptureCommands || s.Receive().NewServerText > 0)) {
    if (CaptureTerm->CaptureOn()) {
      CaptureTerm->Write(term.GetLogicalLineText(linePos.line, true, true));
      CaptureTerm->ClearLine();
    }
    if (CaptureSession) CaptureSession->Link().NoteNewText();
  }
  s.Receive().NewServerText = 0;

  const int savedGag = GagRequests;
  const int savedNoMap = NoMapRequests;
  const auto alive = s.AliveToken();

  std::size_t promptLength = 0;
  if (lineEnd && !promptAtSend_.empty()) {
    if (line.compare(0, promptAtSend_.size(), promptAtSend_) == 0)
      promptLength = promptAtSend_.size();
    promptAtSend_.clear();
  }

  if (!s.TriggersHeld && !TriggersOff) {
    RunTriggers(scratch, line, lineEnd, promptLength, known);
    if (alive.expired()) return;
  }

  if (log.LogThis && s.Prefs().LogAfterTriggers && lineEnd && GagRequests == 0) {
    log.LogLine(term.GetLogicalLineText(linePos.line, s.Prefs().LogAnsi, true));
  }
  if (GagLines > 0) --GagLines;
  GagRequests = savedGag;
  NoMapRequests = savedNoMap;
  // A very long line is no reason to hold its memory (nor its candidates,
  // which go with it).
  if (scratch.line.capacity() > kKeptBytes) {
    std::string().swap(scratch.line);
    scratch.candidatesKnown = false;
  }
  for (std::string* kept : {&scratch.ansi, &scratch.built}) {
    if (kept->capacity() > kKeptBytes) std::string().swap(*kept);
  }
}

void TriggerLoop::NoteCommandSent() {
  TermModel& term = session_.UserOut();
  promptAtSend_.clear();
  if (term.Cursor().col != 0)
    term.AppendLogicalLineText(promptAtSend_, term.GetCurrentLine(), false, true);
}

void TriggerLoop::RunTriggers(Scratch& scratch, const std::string& line, bool lineEnd,
                              std::size_t promptLength, std::size_t known) {
  TMUDForm& s = session_;
  TermModel& term = s.UserOut();
  // A trigger that fires on text its own command shows ends when the chain
  // of nested command lines runs out of its parse budget.
  const auto alive = s.AliveToken();

  // The span of a loop around this one waits in the scratch strings, which
  // give theirs to this line: the storage goes back and forth instead of
  // being made anew. An empty span (no loop around) needs no saving.
  const int savedStart = SpanStart;
  const int savedEnd = SpanEnd;
  const bool spanSaved = !SpanPattern.empty() || !SpanText.empty();
  if (spanSaved) {
    SpanPattern.swap(scratch.savedPattern);
    SpanText.swap(scratch.savedText);
  }
  const bool savedCase = SpanCase;
  SpanStart = -1;
  SpanPattern.clear();
  SpanText.clear();

  term.PushPosition({0, term.GetCurrentLine()});
  // The line's place on the position stack, which follows the text.
  auto lineAt = [&term] {
    const auto& stack = term.PositionStack();
    return stack.empty() ? term.GetCurrentLine() : stack.back().line;
  };
  GagRequests = GagLines > 0 ? 1 : 0;
  NoMapRequests = 0;

  if (!line.empty()) {
    PrefData& prefs = s.Prefs();
    // The line variables move down one; the oldest one's storage takes the
    // new line, so a line costs no allocation here.
    PushSysVar(kSysLine3, kSysLine2, kSysLine, line, prefs);
  }
  const bool savedIn = InTriggers;
  InTriggers = true;

  // The line with its colour codes, made for the first colour trigger.
  bool ansiDone = false;
  std::vector<std::string>& params = scratch.params;
  params.clear();

  // The triggers to try. With the index: those whose literal the line holds
  // and those the index cannot decide, in list order. Without it, or once a
  // command has changed the list, every trigger from the next one on.
  // Prepared once, for the first trigger that needs it: the letter pairs of
  // the line turn most triggers away.
  bool preparedDone = false;
  auto prepared = [&]() -> const TriggerLine& {
    if (!scratch.prepared) scratch.prepared = std::make_unique<TriggerLine>();
    if (!preparedDone) scratch.prepared->Reset(line);
    preparedDone = true;
    return *scratch.prepared;
  };
  bool indexed = UseIndex;
  std::uint64_t serial = 0;
  if (indexed) {
    const pList<TriggerRec>& list = s.Prefs().Triggers;
    const char quote = PatternConfig().PatternQuoteChar;
    if (!index_.Fresh(list, quote)) index_.Build(list, quote);
    if (known != std::string::npos && scratch.candidatesSerial == index_.Serial()) {
      // The candidates of the text before are known: those of the new bytes,
      // with the few before them that a key ending in them can start in,
      // join them.
      constexpr std::size_t kBack = LiteralIndex::kMaxKeyLength - 1;
      const std::size_t from = known >= kBack ? known - kBack : 0;
      index_.Candidates(std::string_view(line).substr(from), scratch.more, scratch.hits);
      scratch.merged.clear();
      std::set_union(scratch.positions.begin(), scratch.positions.end(), scratch.more.begin(),
                     scratch.more.end(), std::back_inserter(scratch.merged));
      scratch.positions.swap(scratch.merged);
    } else {
      index_.Candidates(line, scratch.positions, scratch.hits);
    }
    serial = index_.Serial();
    scratch.candidatesKnown = true;
    scratch.candidatesSerial = serial;
  }
  std::size_t candidate = 0;
  auto next = [&](int i) {
    if (indexed) {
      const pList<TriggerRec>& list = s.Prefs().Triggers;
      const char quote = PatternConfig().PatternQuoteChar;
      if (index_.Serial() == serial && index_.Current(list, quote)) {
        // A trigger compiled on this line joins the index from the next.
        if (index_.Pending(i)) {
          const TriggerRec* t = list.Get(i);
          if (t && TriggerIndex::Indexable(*t, quote)) index_.MarkStale();
        }
        const std::vector<int>& positions = scratch.positions;
        while (candidate < positions.size() && positions[candidate] <= i) ++candidate;
        return candidate < positions.size() ? positions[candidate] : -1;
      }
      indexed = false;
    }
    return i + 1;
  };

  for (int i = next(-1); i >= 0; i = next(i)) {
    // A command may load other settings or change the list: read both anew.
    PrefData& prefs = s.Prefs();
    if (i >= prefs.Triggers.Count()) break;
    TriggerRec* t = prefs.TriggerAt(i);
    if (!t || !t->Enabled || t->Pattern.empty() || t->Command.empty() || t->IsAlarm) continue;
    if (lineEnd ? !t->OnNewline : !t->OnPrompt) continue;

    int start = 0;
    int end = 0;
    int count = 0;
    bool spanUsable = false;
    int spanStart = 0;
    int spanEnd = 0;
    std::string_view pattern;
    // The text matched: the line itself unless the trigger asks for its
    // colour codes or the lines before it.
    std::string_view subject = line;
    bool subjectIsLine = true;
    // Bytes of earlier lines in front of the line in the subject.
    std::size_t front = 0;
    if (t->IsExpression) {
      start = s.EvaluateCondition(t->Pattern) ? 1 : 0;
      for (std::string& p : params) p.clear();
      if (start > 0) t = s.Prefs().TriggerAt(i);
      if (!t) continue;
    } else if (t->Pattern == "$") {
      if (!line.empty()) continue;
      start = 1;
      for (std::string& p : params) p.clear();
    } else {
      if (line.empty()) continue;
      if (t->Verbatim) {
        if (!t->Cache.verbatim) {
          CompileVerbatim(t->Pattern, t->Cache);
          // A verbatim pattern compares letter case, and says so from now on.
          t->CaseSensitive = true;
        }
        pattern = t->Pattern;
      } else {
        if (t->Expanded.empty() || t->Cache.HasVars) {
          // Patterns may name variables; those are expanded again for every
          // line, so that the next line meets the variable's new value. A
          // reference to a variable that does not exist yet expands to
          // itself, so the test looks at the pattern, not only the result.
          // Escaped text (server text a command stored) names nothing.
          bool namesVariables = false;
          std::string expanded = s.ExpandPattern(t->Pattern, &namesVariables);
          t = s.Prefs().TriggerAt(i);
          if (!t) continue;
          const bool hasVars = expanded != t->Pattern || namesVariables;
          if (expanded != t->Expanded || !t->Cache.Compiled()) {
            t->Expanded = std::move(expanded);
            t->Cache.Invalidate();
          }
          t->Cache.HasVars = hasVars;
        }
        pattern = t->Expanded;
        CompileTrigger(pattern, t->Cache, t->CaseSensitive);
      }
      const int lines = std::max<int>(1, t->Cache.Lines);
      if (t->IsColor) {
        if (!ansiDone) {
          scratch.ansi.clear();
          term.AppendLogicalLineText(scratch.ansi, lineAt(), true, true);
          ansiDone = true;
        }
        subject = scratch.ansi;
        subjectIsLine = false;
      }
      if (lines > 1) {
        // The lines before this one, each followed by CR, in front: read
        // nearest first, then put together oldest first.
        int first = FirstOfLogical(term, lineAt());
        std::vector<std::string>& before = scratch.before;
        std::size_t taken = 0;
        for (int n = 1; n < lines && first > 0; ++n) {
          const int previous = first - 1;
          if (before.size() <= taken) before.emplace_back();
          std::string& text = before[taken++];
          text.clear();
          term.AppendLogicalLineText(text, previous, t->IsColor, true);
          first = FirstOfLogical(term, previous);
        }
        if (taken > 0) {
          std::string& built = scratch.built;
          built.clear();
          for (std::size_t k = taken; k-- > 0;) {
            built += before[k];
            built += '\r';
          }
          front = built.size();
          built += subject;
          subject = built;
          subjectIsLine = false;
        }
      }
      const bool cs = t->CaseSensitive;
      start = subjectIsLine ? MatchTriggerFastPath(pattern, prepared(), t->Cache, count, end, cs)
                            : MatchTriggerFastPath(pattern, subject, t->Cache, count, end, cs);
      if (start == kUndecided) {
        start = MatchPattern(pattern, subject, params, count, end, cs);
      } else if (start > 0) {
        for (std::string& p : params) p.clear();
      }
      // Colour codes and the lines in front take up no columns of the line
      // on screen: the span is what the match covers of the line's text.
      if (start > 0) {
        spanStart = start;
        spanEnd = end;
        spanUsable = subjectIsLine || SpanOnLine(subject, front, t->IsColor, spanStart, spanEnd);
      }
    }
    if (start <= 0) continue;
    ++TriggersFired;

    if (spanUsable) {
      SpanStart = spanStart;
      SpanEnd = spanEnd;
      SpanPattern.assign(pattern);
      SpanText.assign(line);
      SpanCase = t->CaseSensitive;
    }
    // The control bytes that stand for escaped characters inside the
    // command language would come out as those characters: captured text
    // carries no words in them, and they go.
    for (std::string& p : params) {
      std::erase_if(p, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 1 && u <= kEscapeCodeCount && c != '\n' && c != '\r';
      });
    }
    std::vector<std::string>& words = scratch.words;
    words.resize(params.size());
    for (std::size_t k = 0; k < params.size(); ++k) {
      words[k].clear();
      AppendEscaped(words[k], params[k]);
    }
    const std::string command = s.SubstituteParams(t->Command, words, {}, false);
    const bool trigOnTrig = t->TrigOnTrig;
    const bool autoLogin = t->AutoLogin;
    const bool echo = s.Prefs().EchoTriggers;
    std::string echoText;
    if (echo) echoText = "[" + t->Pattern + "-> " + command + "]";

    const bool savedHeld = s.TriggersHeld;
    s.TriggersHeld = true;
    if (echo) s.EchoText(echoText, s.Prefs().InfoColor);
    {
      // Stored into the variables' own storage, which they keep from line
      // to line.
      PrefData& p = s.Prefs();
      for (int k = 0; k < kParamVars; ++k) {
        const auto at = static_cast<std::size_t>(k);
        SetSysVarText(kSysParam0 + k, at < params.size() ? std::string_view(params[at]) : "", p);
      }
      SetSysVarText(kSysTrigger, line, p);
      SetSysVarText(kSysAction, command, p);
    }
    s.CapturedParams = params;
    const TMUDForm::ParseState parseState = s.SaveParseState();
    s.TriggersHeld = !trigOnTrig;
    if (!autoLogin || !s.ExpandText(command, kExpandValues).empty()) s.ExecuteCommand(command);
    if (alive.expired()) return;
    s.RestoreParseState(parseState);
    s.TriggersHeld = savedHeld;
    for (std::string& p : params) p.clear();
  }

  InTriggers = savedIn;
  const int at = lineAt();
  if (GagRequests > 0)
    term.DeleteLine(at, true);
  else
    s.Link().NoteNewText();
  {
    const PrefData& prefs = s.Prefs();
    MapWindowServices* map = s.MapWindow();
    // A line that began as the prompt the game showed before a command was
    // sent reaches the mapper without the prompt; one that is only the
    // prompt does not reach it.
    if (prefs.MapperOn && map && lineEnd == !map->ExitsInPrompt() && GagRequests == 0 &&
        NoMapRequests == 0 && (promptLength == 0 || promptLength < line.size())) {
      map->MapParseLine(promptLength == 0 ? line : line.substr(promptLength));
    }
  }
  term.PopPosition();
  SpanStart = savedStart;
  SpanEnd = savedEnd;
  if (spanSaved) {
    SpanPattern.swap(scratch.savedPattern);
    SpanText.swap(scratch.savedText);
  } else {
    SpanPattern.clear();
    SpanText.clear();
  }
  SpanCase = savedCase;
}

int TriggerLoop::SpanLine() const {
  TermModel& term = session_.UserOut();
  const auto& stack = term.PositionStack();
  const int line = stack.empty() ? term.GetCurrentLine() : stack.back().line;
  return FirstOfLogical(term, line);
}

void TriggerLoop::ColorRange(int first, int start, int end, unsigned attr, unsigned flags) {
  TermModel& term = session_.UserOut();
  const TermPos from = term.WithinLogical({start, first});
  const TermPos to = term.WithinLogical({end, first});
  term.SetRangeAttr(from, to, static_cast<Attr>(attr), static_cast<std::uint16_t>(flags));
}

void TriggerLoop::ColorMatch(const std::string& colors) {
  if (SpanStart < 0 || SpanPattern.empty()) return;
  std::uint16_t flags = 0;
  const Attr attr = ParseColorNames(colors, session_.Prefs().DefaultColor, flags);
  const int first = SpanLine();
  const int keptStart = SpanStart;
  const int keptEnd = SpanEnd;
  ColorRange(first, SpanStart - 1, SpanEnd, attr, flags);
  std::vector<std::string> params;
  std::size_t offset = static_cast<std::size_t>(std::max(SpanEnd, 0));
  while (offset < SpanText.size()) {
    int count = 0;
    int end = 0;
    const int col = MatchPattern(SpanPattern, std::string_view(SpanText).substr(offset), params,
                                 count, end, SpanCase);
    if (col <= 0) break;
    SpanStart = static_cast<int>(offset) + col;
    SpanEnd = static_cast<int>(offset) + end;
    ColorRange(first, SpanStart - 1, SpanEnd, attr, flags);
    // An empty match still moves on.
    offset = std::max(offset + 1, static_cast<std::size_t>(SpanEnd));
  }
  SpanStart = keptStart;
  SpanEnd = keptEnd;
}

void TriggerLoop::SubstituteMatch(const std::string& replacement) {
  if (SpanStart < 0 || SpanPattern.empty()) return;
  TermModel& term = session_.UserOut();
  const int first = SpanLine();
  const Attr savedAttr = term.TextAttr();
  const int len = static_cast<int>(replacement.size());
  auto replace = [&](int start, int end) {
    // The replacement takes the colour of the text it replaces.
    term.SetTextAttr(term.GetAttrAt({start, first}, true));
    term.DeleteRange({start, first}, {end, first}, true);
    if (!replacement.empty()) term.InsertText(replacement, {start, first}, true);
    term.SetTextAttr(savedAttr);
  };
  const int firstStart = SpanStart;
  replace(SpanStart - 1, SpanEnd);
  int shift = len - (SpanEnd - (SpanStart - 1));
  std::vector<std::string> params;
  std::size_t offset = static_cast<std::size_t>(std::max(SpanEnd, 0));
  while (offset < SpanText.size()) {
    int count = 0;
    int end = 0;
    const int col = MatchPattern(SpanPattern, std::string_view(SpanText).substr(offset), params,
                                 count, end, SpanCase);
    if (col <= 0) break;
    const int start = static_cast<int>(offset) + col - 1;
    const int stop = static_cast<int>(offset) + end;
    replace(start + shift, stop + shift);
    shift += len - (stop - start);
    offset = std::max(offset + 1, static_cast<std::size_t>(stop));
  }
  SpanPattern = replacement;
  SpanStart = firstStart;
  SpanEnd = firstStart + len - 1;
  // Further matches (a colour request after this) are looked for in the
  // line as it reads now.
  SpanText = term.GetLogicalLineText(first, false, true);
}

}  // namespace tessel
