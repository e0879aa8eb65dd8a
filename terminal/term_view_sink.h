#pragma once

namespace tessel {

// What the model tells whoever shows it. The model is headless; the widget
// implements this to repaint, and tests record the calls they care about.
class TermViewSink {
 public:
  virtual ~TermViewSink() = default;
  virtual void InvalidateLine(int /*line*/) {}
  virtual void InvalidateAll() {}
  // The caret's position or shape may have changed.
  virtual void CaretChanged() {}
  // Repaint requests are held (off) or may go ahead again (on).
  virtual void UpdateScreenChanged(bool /*on*/) {}
};

}  // namespace tessel
