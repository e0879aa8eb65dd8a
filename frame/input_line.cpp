/*
 * Holds a command line as Qt text while giving and taking it as Windows-1252 bytes. A key press is
 * recorded, then offered to key capture, to the swallowed keys, to copy and paste and to the macro
 * check; what is left reaches QLineEdit. Pasted text is first made into one line, with its line
 * ends turned into the session's separator.
 */
#include "frame/input_line.h"

#include <QKeyEvent>

#include "core/ansi_convert.h"
#include "core/key_names.h"
#include "core/pref_data.h"
#include "platform/cp1252.h"
#include "terminal/view/term_clipboard.h"
#include "terminal/view/term_keymap.h"

namespace tessel {

// "\r\n", "\r" and "\n" each count as one line end: with ';' as separator, "a\r\nb\n" gives "a;b".
// Just one final line end is dropped, so "a\n\n" gives "a;".
std::string JoinPastedLines(const std::string& bytes, char sepChar) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n' && i > 0 && bytes[i - 1] == '\r') continue;
    if (c == '\r' || c == '\n') {
      // '\r' stands for a line end until the last step, so that a separator character already
      // ending the text is not mistaken for one and removed.
      out += '\r';
      continue;
    }
    out += c;
  }
  // A line end at the end ends the last line; it does not start another.
  if (!out.empty() && out.back() == '\r') out.pop_back();
  for (char& c : out)
    if (c == '\r') c = sepChar;
  return out;
}

TMyEdit::TMyEdit(QWidget* parent) : QLineEdit(parent) {
  setAccessibleName(QStringLiteral("Input line"));
  setFrame(true);
}

std::string TMyEdit::TextBytes() const {
  return QStringToCp1252(text());
}

void TMyEdit::SetTextBytes(const std::string& text) {
  setText(Cp1252ToQString(text));
}

std::string TMyEdit::SelectedBytes() const {
  return QStringToCp1252(selectedText());
}

bool TMyEdit::focusNextPrevChild(bool) {
  // Tab belongs to the input line (completion), never to focus movement.
  return false;
}

void TMyEdit::CopyText() {
  // When the hook returns true the copy is done, and the edit's own selection is left out of it.
  if (CopyTerminalSelection && CopyTerminalSelection()) return;
  copy();
}

void TMyEdit::PasteText() {
  const PrefData* prefs = SessionSettings ? SessionSettings() : nullptr;
  const ClipboardText clip = TakeClipboard();
  // Without settings there is no separator to join with, so Qt's own paste takes over.
  if (!prefs || clip.bytes.empty()) {
    paste();
    return;
  }
  std::string text = JoinPastedLines(clip.bytes, prefs->EffectiveChars()[kSepChar]);
  if (clip.isAnsi) text = ConvertAnsiText(text, DoColor, *prefs);
  del();
  insert(Cp1252ToQString(text));
  if (OnPasted) OnPasted(TextBytes());
}

void TMyEdit::keyPressEvent(QKeyEvent* event) {
  const VirtualKey v = VirtualKeyOf(*event);
  const int key = event->key();
  // The keypad flag is masked out because the exact comparisons below would otherwise miss keypad
  // keys, such as Shift+Insert there.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  LastKey = v.key;
  LastShift = v.shift;

  if (CaptureKeys) {
    // Keys not stopped below go on and edit the line as usual, even while being captured.
    if (v.key != 0 && OnCaptureKey) OnCaptureKey(v.key, v.shift);
    // F10 and Enter are recorded, not acted on; neither are Alt combinations
    // (they would open the menus).
    if (key == Qt::Key_F10 || key == Qt::Key_Return || key == Qt::Key_Enter ||
        (mods & Qt::AltModifier)) {
      event->accept();
      return;
    }
  }

  // Keys whose character the edit never types.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
      key == Qt::Key_Backtab || (key == Qt::Key_Escape && mods == Qt::NoModifier)) {
    // Accepting keeps the key from the parent widget; in a dialog, Escape would otherwise close
    // it.
    event->accept();
    return;
  }
  if (mods == Qt::ControlModifier && key == Qt::Key_C) {
    CopyText();
    event->accept();
    return;
  }
  if ((mods == Qt::ControlModifier && key == Qt::Key_V) ||
      (mods == Qt::ShiftModifier && key == Qt::Key_Insert)) {
    PasteText();
    event->accept();
    return;
  }
  const QString text = event->text();
  if (!text.isEmpty() && text[0].isPrint()) {
    // Called before the macro check, so a printable macro key counts as typing although its
    // character never enters the line.
    if (OnTyped) OnTyped();
    if (v.key != 0 && IsMacroKey && IsMacroKey(v.key, v.shift)) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace tessel
