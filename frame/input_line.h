#pragma once

// TMyEdit: the program's one-line edit control, used for the frame's input
// line. It takes Tab itself (Tab completes and switches windows rather than
// moving the focus); the frame's key handler decides what the special keys do.

#include <QLineEdit>
#include <string>

namespace tessel {

class TMyEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TMyEdit(QWidget* parent = nullptr);

  // The text as engine bytes (Windows-1252).
  std::string TextBytes() const;
  void SetTextBytes(const std::string& text);
  std::string SelectedBytes() const;

 protected:
  bool focusNextPrevChild(bool next) override;
};

}  // namespace tessel
