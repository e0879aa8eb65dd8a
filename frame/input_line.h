#pragma once

// TMyEdit: the program's one-line edit control, used for the frame's input
// line. It takes Tab itself (Tab completes and switches windows rather than
// moving the focus); the frame's key handler decides what the special keys do.
// It remembers the last key pressed in it, copies the terminal's selection
// when there is one, pastes several lines as one command line, and can record
// key combinations for the macro editor (CaptureKeys).

#include <QLineEdit>
#include <functional>
#include <string>

namespace tessel {

class PrefData;

// What a paste puts into the input line: the clipboard's lines (CR, LF or
// CR LF ended) joined by the separator; a line end at the very end is
// dropped.
std::string JoinPastedLines(const std::string& bytes, char sepChar);

class TMyEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TMyEdit(QWidget* parent = nullptr);

  // The text as engine bytes (Windows-1252).
  std::string TextBytes() const;
  void SetTextBytes(const std::string& text);
  std::string SelectedBytes() const;

  // Set on the frame's input line; nothing depends on it.
  bool History = false;
  // Pasted text with colours keeps them as the session's colour escapes.
  bool DoColor = false;
  // Key combinations are recorded (OnCaptureKey) rather than acted on: F10
  // and Enter do not reach the menus or the default button.
  bool CaptureKeys = false;
  // The last key pressed while the edit had the focus and its shift state
  // (bit 0 Shift, bit 1 Alt, bit 2 Ctrl).
  int LastKey = 0;
  int LastShift = 0;

  // Wiring to the frame. The current session's settings (null without one);
  // copying the current terminal's selection (false when it has none); a
  // character was typed; a key with the shift state is a macro key of the
  // current session; the text a paste left (the frame's pending input); a key
  // recorded while CaptureKeys is on.
  std::function<const PrefData*()> SessionSettings;
  std::function<bool()> CopyTerminalSelection;
  std::function<void()> OnTyped;
  std::function<bool(int key, int shift)> IsMacroKey;
  std::function<void(const std::string& text)> OnPasted;
  std::function<void(int key, int shift)> OnCaptureKey;

  // Copies the terminal's selection when the current session has one,
  // otherwise the edit's own selection.
  void CopyText();
  // Pastes the clipboard: several lines become one line joined by the
  // session's separator; the colour form ("CF_ANSI") goes through the
  // session's colour conversion.
  void PasteText();

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tessel
