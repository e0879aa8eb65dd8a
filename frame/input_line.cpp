#include "frame/input_line.h"

#include "platform/cp1252.h"

namespace tessel {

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

}  // namespace tessel
