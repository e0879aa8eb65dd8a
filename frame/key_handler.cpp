// The frame's key handling: what Enter, Tab, Escape, the history keys and the
// macro keys do in the input line (and, forwarded, in a session's terminal).

#include <QKeyEvent>
#include <QMdiArea>

#include "core/key_names.h"
#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "platform/cp1252.h"
#include "session/net/connection.h"
#include "terminal/term_keys.h"
#include "terminal/view/term_keymap.h"
#include "terminal/view/tterm.h"

namespace tessel {

// There is one pending slot: a second call before the posted message is handled replaces the first
// text, so the last call wins. UMSetInput does the actual write.
void TParentForm::SetInputLater(const std::string& text, bool selectAll) {
  pendingInput_ = text;
  pendingSelectAll_ = selectAll;
  Post(FrameMsg::PendingInput);
}

// Handles the message posted by SetInputLater and RunMacro. With the flag set the whole line ends
// up selected, so the next typed character replaces it.
void TParentForm::UMSetInput() {
  userIn_->SetTextBytes(pendingInput_);
  userIn_->end(false);
  if (pendingSelectAll_) userIn_->selectAll();
}

// Returns what replaces the word before Tab; an empty result removes the word from the line. The
// checks run from the most specific form to the loosest: history character, focus character, exact
// alias name, then tab words or history.
std::string TParentForm::CompleteWord(TMUDForm& session, const std::string& word) {
  PrefData& prefs = session.Prefs();
  const SpecialChars chars = prefs.EffectiveChars();
  const char hist = chars[kHistChar];
  const char focus = chars[kFocusChar];
  if (!word.empty() && word[0] == hist) {
    const std::string rest = word.substr(1);
    // The history character typed twice recalls entry 0.
    if (!rest.empty() && rest[0] == hist) return history_.RecallHist(0);
    if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') {
      int n = 0;
      // Numbers count from 1 and entries from 0, so 12 after the history character recalls entry
      // 11. Reading stops at the first non-digit ("3x" gives entry 2), and the limit keeps n from
      // overflowing on a long run of digits.
      for (char c : rest) {
        if (c < '0' || c > '9' || n > 100000) break;
        n = n * 10 + (c - '0');
      }
      return history_.RecallHist(n - 1);
    }
    if (history_.UserTyped) {
      std::optional<std::string> found = history_.MatchHist(rest);
      completionCycling_ = false;
      // Keeps the prefix without the history character; once UserTyped is off, a further Tab on a
      // plain word searches the history with it at the end of this method.
      completionPrefix_ = rest;
      return found.value_or(std::string());
    }
    return {};
  }
  // A word ending in the focus character names a session to bring forward. With ':' as that
  // character, both "bob:" and ":bob:" look for "bob". The word then leaves the input line,
  // whether or not a session was found.
  if (!word.empty() && word.back() == focus) {
    std::string name = word.substr(0, word.size() - 1);
    if (!name.empty() && name[0] == focus) name.erase(0, 1);
    if (!name.empty() && name[0] == chars[kVarChar] && prefs.FindAlias(name).item)
      name = prefs.AliasValue(name);
    if (TMUDForm* target = FindMUD(name))
      if (SessionWindow* w = WindowOf(target)) w->ShowAndRaise();
    return {};
  }
  if (prefs.FindAlias(word).item) return prefs.AliasValue(word);
  bool restart = false;
  if (history_.UserTyped) {
    // First Tab since typing: the typed word is saved as the prefix. Later Tabs must search with
    // it, because by then the input line holds the previous completion instead.
    history_.UserTyped = false;
    completionPrefix_ = word;
    completionCycling_ = true;
    restart = true;
    return prefs.NextTabWord(word, restart);
  }
  if (completionCycling_) return prefs.NextTabWord(completionPrefix_, restart);
  // With cycling off, repeated Tabs go on through the history with the saved prefix.
  return history_.MatchHist(completionPrefix_).value_or(std::string());
}

// Completes from text already shown in the terminal, searching backwards. termSearchPos_ keeps the
// last hit between calls, so each repeat finds an earlier one; typing again restarts at the
// cursor.
std::string TParentForm::CompleteFromTerminal(TMUDForm& session, const std::string& word) {
  TermModel& term = session.UserOut();
  std::string search;
  if (history_.UserTyped || !completionCycling_) {
    search = word;
    termSearchPos_ = term.Cursor();
  } else {
    // The input line now holds the word found last time, so the search goes on with the saved
    // prefix. Without the step back below, the same hit would be found again.
    search = completionPrefix_;
    // One column further back; over the start of a line to the end of the
    // one before; past the first line back to where the writing is.
    if (termSearchPos_.col > 0) {
      --termSearchPos_.col;
    } else if (termSearchPos_.line > 0) {
      --termSearchPos_.line;
      termSearchPos_.col = kEndOfLine;
    } else {
      termSearchPos_ = term.Cursor();
    }
  }
  std::optional<TermPos> hit;
  if (!search.empty()) hit = term.FindText(termSearchPos_, false, search, true, false);
  if (!hit) {
    // A miss ends the walk, so the next call starts again from the terminal's cursor.
    completionCycling_ = false;
    return {};
  }
  termSearchPos_ = *hit;
  if (history_.UserTyped) {
    completionPrefix_ = search;
    completionCycling_ = true;
    history_.UserTyped = false;
  }
  // The caller gets the word at the hit, not just the searched text.
  return term.GetWordAt(*hit);
}

// True means the key is used up; false lets its character go on to KeyPress. The order of the
// tests sets priority: a key handled further up never reaches the macro lookup, so Tab, Enter and
// plain Escape cannot run a macro while a session is current.
bool TParentForm::KeyDown(QKeyEvent* event, bool fromTerminal) {
  // The flag is taken and cleared at once, so a macro's typed prefix counts only for the very next
  // key.
  const bool macroPrefix = macroPrefixPending_;
  macroPrefixPending_ = false;
  abort_ = false;
  const VirtualKey vk = VirtualKeyOf(*event);
  userIn_->LastKey = vk.key;
  userIn_->LastShift = vk.shift;
  const int key = event->key();
  // Keys on the keypad carry an extra modifier; without this mask they would fail the NoModifier
  // tests below.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  TMUDForm* session = CurMUD();
  SessionWindow* window = CurWindow();
  const bool inputFocused = !fromTerminal;
  const bool charMode = session && session->Prefs().CharMode;

  // Ctrl+Tab and Ctrl+Backspace work without a session.
  if (key == Qt::Key_Tab && mods == Qt::ControlModifier) {
    mdi_->activateNextSubWindow();
    return true;
  }
  if (key == Qt::Key_Backspace && mods == Qt::ControlModifier) {
    SetInputLater("", false);
    return true;
  }
  // Without a session Enter is still used up, and other keys pass through.
  if (!session) return key == Qt::Key_Return || key == Qt::Key_Enter;

  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    const std::string text = userIn_->TextBytes();
    CaptureLogin(text);
    // The current session is asked for again after the capture, so the line goes to whichever is
    // current by then, or nowhere if there is none.
    if (TMUDForm* now = CurMUD()) SendCommandLine(*now, text, inputFocused);
    return true;
  }
  // The word after the last blank is completed; the head stays.
  auto splitInput = [this](std::string& head, std::string& word) {
    // "kill the orc" gives the head "kill the " and the word "orc"; a line ending in a blank gives
    // an empty word.
    const std::string text = userIn_->TextBytes();
    const std::size_t blank = text.rfind(' ');
    head = blank == std::string::npos ? std::string() : text.substr(0, blank + 1);
    word = blank == std::string::npos ? text : text.substr(blank + 1);
  };
  const bool tabKey = key == Qt::Key_Tab || key == Qt::Key_Backtab;
  if (tabKey && mods == Qt::NoModifier && key == Qt::Key_Tab) {
    if (!inputFocused && charMode) {
      session->SendRaw("\t");
      return true;
    }
    std::string head, word;
    splitInput(head, word);
    SetInputLater(head + CompleteWord(*session, word), false);
    return true;
  }
  if (tabKey && mods == Qt::ShiftModifier) {
    std::string head, word;
    splitInput(head, word);
    SetInputLater(head + CompleteFromTerminal(*session, word), false);
    return true;
  }
  if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
    // Escape also cancels a waiting reconnect, whatever the focus or mode.
    if (window && window->ReconnectBar().isVisible()) session->Link().CancelReconnectClick();
    if (inputFocused || !charMode) {
      // The step under way counts as taken, then the walk stops (with its
      // message only when a walk was running).
      const bool walking = session->SlowWalking;
      session->PauseSlowWalk();
      // Tests the value read before the pause, so the result does not hang on what PauseSlowWalk
      // does to SlowWalking.
      if (walking) {
        session->StepOutstanding = true;
        session->AbortSlowWalk();
      }
    } else {
      session->SendRaw("\x1b");
    }
    // Stays set until the next KeyDown, which clears it first thing.
    abort_ = true;
    SetInputLater("", false);
    return true;
  }
  if (key == Qt::Key_ScrollLock) {
    // Toggles the split view: position 0 means it is closed.
    if (window) window->SetSplitScreen(session->UserOut().SplitPos() == 0);
    return true;
  }
  // Keys to the game: the cursor, keypad and first function keys become the
  // terminal's sequences while its window has the focus.
  if (!inputFocused && charMode && window && !session->UserOut().OverrideKey() &&
      ((vk.key >= vk::kLeft && vk.key <= vk::kDown) ||
       (vk.key >= vk::kNumpad0 && vk.key <= vk::kF4))) {
    int k = vk.key;
    window->UserOut().HandleKey(k, vk.shift);
    return true;
  }
  const bool pageKey = vk.key == vk::kPrior || vk.key == vk::kNext;
  // With the split view open the page keys scroll before macros are looked up. With it closed a
  // macro bound to them goes first, and only an unbound page key opens the split further down.
  if (pageKey && mods == Qt::NoModifier && window && session->UserOut().SplitPos() > 0) {
    int k = vk.key;
    window->UserOut().HandleKey(k, 0);
    return true;
  }

  // Macro keys.
  if (vk.key != 0) {
    const int macro = session->Prefs().FindMacro(vk.key, vk.shift);
    if (macro >= 0) {
      RunMacro(*session, session->Prefs().MacroCommands.Get(macro), macroPrefix);
      return true;
    }
  }

  // Page keys, and the keypad's 9 and 3 (its page keys), open the split view
  // and page the scroll-back; the keypad digit is not typed as well.
  const bool keypadPage = vk.key == vk::kNumpad9 || vk.key == vk::kNumpad0 + 3;
  if ((pageKey || keypadPage) && mods == Qt::NoModifier && window) {
    // A page key gets here with the split closed, but the keypad's 9 and 3 can arrive with it
    // open, so it is opened only when needed.
    if (session->UserOut().SplitPos() == 0) window->SetSplitScreen(true);
    int k = vk.key == vk::kNumpad9 ? vk::kPrior : vk.key == vk::kNumpad0 + 3 ? vk::kNext : vk.key;
    window->UserOut().HandleKey(k, 0);
    return true;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    const bool up = key == Qt::Key_Up;
    // With a modifier the arrows scroll the terminal instead of walking the history; the modifier
    // itself is not passed on.
    if (mods != Qt::NoModifier) {
      if (!window) return true;
      if (session->UserOut().SplitPos() == 0) window->SetSplitScreen(true);
      int k = vk.key;
      window->UserOut().HandleKey(k, 0);
      return true;
    }
    // With Index at 2, Up asks for entry 3 and Down for entry 1. No result leaves the input line
    // as it is.
    std::optional<std::string> text =
        history_.RecallHistTest(history_.Index + (up ? 1 : -1), userIn_->TextBytes());
    if (text) {
      userIn_->SetTextBytes(*text);
      userIn_->end(false);
    }
    return true;
  }
  if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
    OpenDialog("CommandWizard");
    return true;
  }
  return false;
}

// Returns false even after sending a character to the game, because TerminalKey relies on that to
// type the same character into the input line.
bool TParentForm::KeyPress(QKeyEvent* event, bool fromTerminal) {
  const QString text = event->text();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Ctrl+L clears the window by scrolling.
  if (event->key() == Qt::Key_L && mods == Qt::ControlModifier) {
    Clear1Click();
    return true;
  }
  if (text.isEmpty()) return false;
  TMUDForm* session = CurMUD();
  const int c = UnicodeToCp1252(text.at(0).unicode());
  if (fromTerminal && session && session->Prefs().CharMode && c >= 0 && c != '\r')
    session->SendRaw(std::string(1, static_cast<char>(c)));
  return false;
}

// Takes a key pressed in the terminal through the same two steps as the input line, then types
// what is left into that line.
bool TParentForm::TerminalKey(QKeyEvent* event) {
  if (KeyDown(event, true)) return true;
  if (KeyPress(event, true)) return true;
  // The character types into the input line as well (so Enter in keys-to-
  // terminal mode keeps the line in the history).
  const QString text = event->text();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (!text.isEmpty() && text[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    TMUDForm* session = CurMUD();
    // In character mode the focus stays in the terminal, so that following keys still go to the
    // game.
    if (!session || !session->Prefs().CharMode) userIn_->setFocus();
    // insert() does not pass through the edit's key handling, so the typing is marked here;
    // otherwise the next Tab would continue an old completion.
    history_.UserTyped = true;
    userIn_->insert(text);
    return true;
  }
  return false;
}

void TParentForm::Clear1Click() {
  if (SessionWindow* w = CurWindow()) w->Session().UserOut().ClearScreen();
}

// Runs a macro in one of four ways, chosen by a quote character at its end or start and by whether
// the previous key was a macro that typed a prefix. Whichever is taken, the input line is
// rewritten through the posted message.
void TParentForm::RunMacro(TMUDForm& session, const std::string& command, bool macroPrefix) {
  const SpecialChars chars = session.Prefs().EffectiveChars();
  const std::string input = userIn_->TextBytes();
  // The default result: the line stays as it is but selected, so that typing replaces it.
  pendingInput_ = input;
  pendingSelectAll_ = true;
  if (command.empty()) return;
  auto expand = [&](const std::string& c) {
    // Text starting with the command character is passed on unexpanded.
    if (c.empty() || c[0] == chars[kComChar]) return c;
    return session.ExpandText(c, 0);
  };
  std::string t = expand(command);
  const char quote = chars[kQuoteChar];
  if (command.size() > 1 && command.back() == quote) {
    // The macro types its text into the input line.
    if (!t.empty()) t.pop_back();
    // Removes a selected line left by an earlier command before the macro's text is added at the
    // end.
    userIn_->del();
    pendingInput_ = userIn_->TextBytes() + t;
    // Makes the next macro complete this text. With '"' as the quote character, a macro kill "
    // leaves "kill " in the line, and a following macro orc then sends "kill orc".
    macroPrefixPending_ = true;
    pendingSelectAll_ = false;
  } else if (command.size() > 1 && command[0] == quote && !input.empty() && input.back() == ' ') {
    t = expand(command.substr(1));
    // A fully selected line counts as left over from an earlier command, so the macro is sent
    // alone; otherwise it is joined to what was typed.
    if (input.empty() || userIn_->selectedText() == userIn_->text()) {
      session.QueueCommand(t);
    } else {
      pendingInput_ = input + t;
      session.QueueCommand(pendingInput_);
    }
  } else if (macroPrefix) {
    pendingInput_ = input + t;
    SendCommandLine(session, pendingInput_);
  } else {
    session.QueueCommand(t);
  }
  Post(FrameMsg::PendingInput);
}

}  // namespace tessel
