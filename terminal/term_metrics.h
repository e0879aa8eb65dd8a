#pragma once

#include <array>

namespace tessel {

// What the terminal needs to know about its font. The widget measures a real
// font; tests and headless sessions use the doubles below.
class TermMetrics {
 public:
  virtual ~TermMetrics() = default;
  // Advance of one character code in the regular or the bold face.
  virtual int CharWidth(unsigned char c, bool bold) const = 0;
  // Average character width of the regular or the bold face.
  virtual int AverageWidth(bool bold) const = 0;
  // Height of a text row (the font's height plus its external leading).
  virtual int LineHeight() const = 0;
  virtual bool FixedPitch() const = 0;
};

// Every character the same width, bold included.
class FixedMetrics : public TermMetrics {
 public:
  FixedMetrics(int width, int height) : width_(width), height_(height) {}
  int CharWidth(unsigned char, bool) const override { return width_; }
  int AverageWidth(bool) const override { return width_; }
  int LineHeight() const override { return height_; }
  bool FixedPitch() const override { return true; }

 private:
  int width_;
  int height_;
};

// A proportional face: 'i', 'l' and '.' narrow, 'm' and 'w' wide, the rest
// average; the bold face is one pixel wider for every character.
class PropMetrics : public TermMetrics {
 public:
  explicit PropMetrics(int height = 16) : height_(height) {}
  int CharWidth(unsigned char c, bool bold) const override {
    int w = 7;
    if (c == 'i' || c == 'l' || c == '.') w = 3;
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W') w = 11;
    return w + (bold ? 1 : 0);
  }
  int AverageWidth(bool bold) const override { return bold ? 8 : 7; }
  int LineHeight() const override { return height_; }
  bool FixedPitch() const override { return false; }

 private:
  int height_;
};

}  // namespace tessel
