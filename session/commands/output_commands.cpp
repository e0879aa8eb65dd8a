/*
 * Puts messages, colours, captures and information in front of the user by binding command names
 * to functions in a CommandTable. Handlers read their arguments from a CommandContext, as single
 * words or as the tail from a word on, and act on the session's terminal, its frame or its
 * TriggerLoop. Several line commands have two forms: with a pattern they define a trigger, and
 * that trigger's command is the form without a pattern, which comes back through the same table
 * when the trigger fires. Gag, ungag and nomap leave counts in the TriggerLoop while triggers run,
 * so these handlers depend on InTriggers being right.
 */
#include "session/commands/output_commands.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "core/colors.h"
#include "core/strings.h"
#include "session/commands/dispatch.h"
#include "session/commands/item_commands.h"
#include "session/language/com_defs.h"
#include "session/language/escapes.h"
#include "session/language/expansion.h"
#include "session/mud_form.h"
#include "session/net/connection.h"
#include "session/trigger_loop.h"

namespace tessel {

namespace {

// Enabled, enabled on load, fires on a new line, its output fires triggers.
constexpr int kTriggerFlags = 519;

constexpr int kDefaultMessageSeconds = 10;

constexpr char kAboutAuthors[] =
    "Tessel, a client for text games, written by the Tessel developers";
constexpr char kWebPage[] = "https://tessel.invalid/";

std::uint8_t InfoColor(TMUDForm& s) {
  return s.Prefs().InfoColor;
}

// Shows a message with EchoMessages on for that one message.
void ShowAlways(TMUDForm& target, const std::string& text) {
  PrefData& prefs = target.Prefs();
  // The old switch is kept so that a session with messages turned off is quiet again afterwards.
  const bool saved = std::exchange(prefs.EchoMessages, true);
  target.EchoText(text, prefs.InfoColor);
  // The message may have run triggers that loaded other settings.
  target.Prefs().EchoMessages = saved;
}

// Tail 1 without one pair of braces, or else one pair of quotes or brackets.
std::string UnwrappedText(TMUDForm& s, const std::string& tail, bool legacyExpand) {
  // Braced text can have its names expanded, but only under LegacySyntax and when the caller asks;
  // text without a leading brace just loses its quotes and is never expanded here.
  std::string text = tail;
  if (!text.empty() && text[0] == '{') {
    StripBraces(text);
    if (legacyExpand && s.Prefs().LegacySyntax) text = s.ExpandText(text, kExpandNames);
  } else {
    StripQuotes(text);
  }
  return text;
}

// ParseColorNames returns the attribute and fills flags; both are put on the current line of the
// output.
void ColorLine(TMUDForm& s, const std::string& colors) {
  std::uint16_t flags = 0;
  const Attr attr = ParseColorNames(colors, s.Prefs().DefaultColor, flags);
  TermModel& term = s.UserOut();
  term.SetLineAttr(term.GetCurrentLine(), attr, flags, true);
}

// Builds command text for a trigger with the session's present command character, so with '#' the
// word "gag" gives "#gag". The character becomes part of the stored trigger.
std::string Keyword(TMUDForm& s, const char* word) {
  return std::string(1, s.Prefs().ComChar) + word;
}

// A word that is not a number is a pattern: the trigger defined for it runs the bare command,
// which returns here with an empty word and takes the path below.
void Gag(CommandContext& c) {
  TMUDForm& s = c.session;
  const std::string& word = c.Word(1);
  if (!word.empty() && !IsNumber(word)) {
    DefineOutputTrigger(s, word, Keyword(s, "gag"));
    return;
  }
  TriggerLoop& loop = s.Triggers();
  // No number, zero or a negative number still means one line.
  loop.GagLines = std::max(1, StrToIntLoose(word));
  // While triggers run, the line is still being worked on, so the request is only counted and
  // ungag can take it back.
  if (loop.InTriggers) {
    ++loop.GagRequests;
    return;
  }
  TermModel& term = s.UserOut();
  term.DeleteLine(term.GetCurrentLine(), true);
  // The line just deleted counts as one of those asked for: with 3, one goes now and GagLines
  // stays at 2.
  if (loop.GagLines > 0) --loop.GagLines;
}

// The window a capture goes to: the command editor when no name is given,
// else the session of that name or a new window of this session.
struct CaptureTarget {
  // Null when the target is the command editor, which belongs to no session; term is set in every
  // target that FindCaptureTarget returns.
  TMUDForm* session = nullptr;
  TermModel* term = nullptr;
};

// A session already open under the name wins over opening a new window, so repeated captures to
// one name can share it. Gives nullopt when neither the editor nor a window can be had.
std::optional<CaptureTarget> FindCaptureTarget(TMUDForm& s, const std::string& name) {
  FrameServices& frame = s.Frame();
  CaptureTarget target;
  if (name.empty()) {
    target.term = frame.ShowCommandEditor();
    if (!target.term) return std::nullopt;
    return target;
  }
  target.session = frame.FindMUD(name);
  if (!target.session) target.session = frame.NewWindow(s, name, false);
  if (!target.session) return std::nullopt;
  target.term = &target.session->UserOut();
  return target;
}

void CaptureOn(CommandContext& c) {
  TMUDForm& s = c.session;
  // Echoed before the new target is set, while endcapture clears the target before its own
  // message, so neither notice is written under the capture being switched.
  s.EchoText("Capture text ON", InfoColor(s));
  std::optional<CaptureTarget> target = FindCaptureTarget(s, c.Word(1));
  if (!target) {
    ServiceMissing(s, "capture");
    return;
  }
  s.Triggers().SetCapture(target->session, target->term, false);
}

// The count may be left out: "5 chat" copies five lines to chat, "chat" copies one there, and "5"
// alone copies five to the command editor. Any running capture is ended first, even if no target
// is found afterwards.
void CaptureLines(CommandContext& c) {
  TMUDForm& s = c.session;
  s.Triggers().SetCapture(nullptr, nullptr, false);
  int count = 1;
  std::string window = c.Word(2);
  if (IsNumber(c.Word(1)))
    count = StrToIntLoose(c.Word(1));
  else
    window = c.Word(1);
  std::optional<CaptureTarget> target = FindCaptureTarget(s, window);
  if (!target) {
    ServiceMissing(s, "caplines");
    return;
  }
  // Zero copies nothing now but sets a capture on the target, with the last argument true where
  // the capture command passes false.
  if (count == 0) {
    s.Triggers().SetCapture(target->session, target->term, true);
    return;
  }
  target->term->CaptureLines(s.UserOut(), count);
  // The lines went straight into the other terminal, so its session is told of them here; the
  // command editor has no session to tell.
  if (target->session) target->session->Link().NoteNewText();
}

// A number opens the split when it is not 0 and closes it when it is; anything else, or no word,
// toggles the present state.
void Split(CommandContext& c) {
  TMUDForm& s = c.session;
  TermModel& term = s.UserOut();
  bool open;
  if (IsNumber(c.Word(1)))
    open = StrToIntLoose(c.Word(1)) != 0;
  else
    open = term.SplitPos() == 0;
  term.SetSplitPos(open ? -1 : 0);
  // The position is read back, so the button shows what the terminal holds and not what was asked
  // for.
  s.View().SetSplitButton(term.SplitPos() != 0);
}

// A leading number is taken as the seconds and dropped from the text: "5 Hello there" shows "Hello
// there" for 5 seconds, "Hello there" alone for 10.
void MessageWindow(CommandContext& c) {
  int seconds = kDefaultMessageSeconds;
  std::string text = c.Tail(1);
  if (IsNumber(c.Word(1))) {
    seconds = StrToIntLoose(c.Word(1));
    text = c.Tail(2);
  }
  c.session.Frame().ShowMessageWindow(seconds, text);
}

void Help(CommandContext& c) {
  TMUDForm& s = c.session;
  HelpServices* help = s.Services().help;
  if (!help) {
    ServiceMissing(s, "help");
    return;
  }
  if (c.Word(1).empty()) {
    help->ShowContents();
    return;
  }
  // Number 0 means that no command matched, and then nothing is shown.
  ComDefMatch match = FindComDef(KindCommand, c.Word(1));
  if (match.number == 0) return;
  if (const TComDef* def = ProgramComDefs().Def(match.number)) help->ShowTopic(def->DefHelp);
}

// Only the schemes a browser or mail program should be asked to open: an
// address from a trigger is text from the game.
bool OpenableAddress(const std::string& address) {
  // Lower case makes the test ignore the case of the scheme. The scheme must stand at the very
  // start, so an address without one is refused.
  const std::string lower = LowerAscii(address);
  for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"}) {
    if (lower.compare(0, std::char_traits<char>::length(scheme), scheme) == 0) return true;
  }
  return false;
}

void WebAddress(CommandContext& c) {
  TMUDForm& s = c.session;
  const std::string& address = c.Word(1);
  if (address.empty()) return;
  if (!OpenableAddress(address)) {
    s.EchoText("url: only http, https, ftp and mailto addresses are opened", InfoColor(s));
    return;
  }
  s.Frame().OpenURL(address);
}

// Echoes whole logical lines that contain the text, from the top of the output down, at most limit
// of them; a limit of 0 or less sets no bound.
void SearchOutput(CommandContext& c) {
  TMUDForm& s = c.session;
  const std::string& text = c.Word(1);
  if (text.empty()) return;
  TermModel& term = s.UserOut();
  // The lines echoed below are not searched again; they start on the empty
  // line after the last one written.
  const int range = term.GetCurrentLine() + 1;
  const int limit = StrToIntLoose(c.Word(2));
  int found = 0;
  TermPos at{0, 0};
  // Echoing can end the session, so the token is tested after each echo and before s is used
  // again.
  const auto alive = s.AliveToken();
  while (true) {
    std::optional<TermPos> hit = s.UserOut().FindText(at, true, text, false, false);
    if (!hit || hit->line >= range) break;
    TermPos first, last;
    s.UserOut().GetLogicalLine(hit->line, first, last, true);
    std::string line = s.UserOut().GetLogicalLineText(first.line, true, true);
    s.EchoPChar(line, s.Prefs().DefaultColor);
    if (alive.expired()) return;
    ++found;
    // Continues below the whole logical line, so that several hits in it list it once: a hit on
    // row 12 of a line covering rows 11 to 13 resumes at row 14, column 0.
    at = TermPos{0, last.line + 1};
    if (limit > 0 && found >= limit) break;
    if (at.line >= range) break;
  }
}

void ShowArguments(CommandContext& c) {
  TMUDForm& s = c.session;
  // The bound is inclusive: word 0 is shown as well as word n, each beside the tail that starts at
  // it.
  for (int k = 0; k <= c.n; ++k) {
    s.EchoText(std::to_string(k) + ": <" + c.Word(k) + "> <" + c.Tail(k) + ">", InfoColor(s));
  }
}

// Free memory as the system counts it available to programs.
std::optional<long long> AvailableBytes() {
  // On a system without this file the stream fails at once, the loop does not run and the result
  // is nullopt.
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long value = 0;
  std::string unit;
  while (in >> key >> value) {
    // Takes the rest of the line, with its unit if there is one, so that the next read starts at a
    // key.
    std::getline(in, unit);
    // The file counts in units of 1024 bytes: 2048 becomes 2097152.
    if (key == "MemAvailable:") return value * 1024;
  }
  return std::nullopt;
}

void Memory(CommandContext& c) {
  TMUDForm& s = c.session;
  std::optional<long long> bytes = AvailableBytes();
  if (!bytes) {
    ServiceMissing(s, "memory");
    return;
  }
  s.EchoText(std::to_string(*bytes) + " bytes available", InfoColor(s));
}

void Version(CommandContext& c) {
  TMUDForm& s = c.session;
  std::string version = s.Frame().VersionText();
  // Keeps what stands before the first '|'; without one, find gives npos and the whole text stays.
  version = version.substr(0, version.find('|'));
  s.EchoText("Tessel Version: " + version, InfoColor(s));
}

void About(CommandContext& c) {
  TMUDForm& s = c.session;
  s.EchoText(kAboutAuthors, InfoColor(s));
  s.EchoText(std::string("Tessel on the web: ") + kWebPage, InfoColor(s));
}

}  // namespace

// Goes through ShowAlways, so the user learns why nothing happened even with EchoMessages off.
void ServiceMissing(TMUDForm& session, const std::string& name) {
  ShowAlways(session, name + ": not available yet");
}

// The class is empty. The pattern must not be, because TriggerCommand would then list the
// triggers; the commands here check their word before calling.
void DefineOutputTrigger(TMUDForm& session, std::string pattern, std::string command) {
  TriggerCommand(session, std::move(pattern), std::move(command), std::string(), kTriggerFlags);
}

void InstallOutputCommands(CommandTable& table) {
  auto say = [](CommandContext& c) { c.session.EchoText(c.Tail(1), InfoColor(c.session)); };
  table.Set("say", say);
  table.Set("echo", say);
  table.Set("show", [](CommandContext& c) {
    ShowAlways(c.session, UnwrappedText(c.session, c.Tail(1), true));
  });
  table.Set("active", [](CommandContext& c) {
    TMUDForm* target = c.session.Frame().CurMUD();
    // Falls back to the calling session when the frame has no current one.
    if (!target) target = &c.session;
    // Shown with the active session's own switches and colour.
    ShowAlways(*target, UnwrappedText(c.session, c.Tail(1), false));
  });
  table.Set("gametext", [](CommandContext& c) {
    TMUDForm& s = c.session;
    std::string text = c.Tail(1);
    if (s.Prefs().LegacySyntax) text = s.ExpandText(text, kExpandNames);
    s.EchoText(text, s.Prefs().DefaultColor);
  });

  // The pattern form defines a cw trigger: "red foe" makes a trigger on foe that runs "cw red".
  // Without a pattern, color paints the whole current line, whereas cw goes to ColorMatch.
  table.Set("color", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (!c.Word(2).empty())
      DefineOutputTrigger(s, c.Word(2), Keyword(s, "cw ") + c.Word(1));
    else
      ColorLine(s, c.Word(1));
  });
  table.Set("cw", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (!c.Word(2).empty())
      DefineOutputTrigger(s, c.Word(2), Keyword(s, "cw ") + c.Word(1));
    else
      s.Triggers().ColorMatch(c.Word(1));
  });
  // No word marks the current line, one word is a pattern whose trigger runs the bare command, and
  // two words are a colour and a pattern, handled as cw does.
  table.Set("highlite", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (c.Word(1).empty()) {
      TermModel& term = s.UserOut();
      term.SetLineAttr(term.GetCurrentLine(), 128, 0, true);
    } else if (c.Word(2).empty()) {
      DefineOutputTrigger(s, c.Word(1), Keyword(s, "highlite"));
    } else {
      DefineOutputTrigger(s, c.Word(2), Keyword(s, "cw ") + c.Word(1));
    }
  });
  table.Set("substitute", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (!c.Word(2).empty()) {
      // Braced, so that a replacement of several words stays one word.
      DefineOutputTrigger(s, c.Word(2), Keyword(s, "sub {") + c.Word(1) + "}");
    } else {
      // The replacement comes with its escapes written out (captured text
      // among them); the line shows the characters.
      std::string replacement = c.Tail(1);
      const SpecialChars chars = s.Prefs().EffectiveChars();
      EncodeEscapes(replacement, chars);
      DecodeEscapes(replacement, chars);
      s.Triggers().SubstituteMatch(replacement);
    }
  });

  table.Set("gag", Gag);
  table.Set("ungag", [](CommandContext& c) {
    TriggerLoop& loop = c.session.Triggers();
    // Takes back one request of the current trigger run and never brings the count below zero.
    if (loop.InTriggers && loop.GagRequests > 0) --loop.GagRequests;
  });
  table.Set("nomap", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (!c.Word(1).empty()) {
      DefineOutputTrigger(s, c.Word(1), Keyword(s, "nomap"));
    } else if (s.Triggers().InTriggers) {
      ++s.Triggers().NoMapRequests;
    }
  });

  table.Set("capture", CaptureOn);
  table.Set("endcapture", [](CommandContext& c) {
    c.session.Triggers().SetCapture(nullptr, nullptr, false);
    c.session.EchoText("Capture text OFF", InfoColor(c.session));
  });
  table.Set("caplines", CaptureLines);

  table.Set("split", Split);
  table.Set("wrap", [](CommandContext& c) {
    const std::string& w = c.Word(1);
    // Anything but a number, an empty word included, is passed on as -1.
    c.session.UserOut().SetWordWrap(IsNumber(w) ? StrToIntLoose(w) : -1);
  });
  table.Set("message", MessageWindow);
  table.Set("input", [](CommandContext& c) { c.session.Frame().SetInputText(c.Tail(1)); });
  table.Set("histnext", [](CommandContext& c) {
    FrameServices& frame = c.session.Frame();
    // Later entries have lower indexes, so next counts down and histprev counts up.
    frame.RecallHistory(frame.HistoryIndex() - 1);
  });
  table.Set("histprev", [](CommandContext& c) {
    FrameServices& frame = c.session.Frame();
    frame.RecallHistory(frame.HistoryIndex() + 1);
  });
  table.Set("history", [](CommandContext& c) {
    if (c.Word(1).empty())
      c.session.Frame().ShowHistoryMenu();
    else
      c.session.Frame().OpenHistoryWindow();
  });
  table.Set("help", Help);
  table.Set("url", WebAddress);
  table.Set("search", SearchOutput);
  table.Set("args", ShowArguments);
  table.Set("memory", Memory);
  table.Set("version", Version);
  table.Set("about", About);
}

}  // namespace tessel
