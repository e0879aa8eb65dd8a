#pragma once

#include <stdexcept>
#include <string>

namespace tessel {

// A text that should hold a number does not: a lone "-", or a value outside
// the 32-bit range. Code that converts text from outside (the server, files,
// captures) uses the non-throwing conversions instead.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& what) : std::runtime_error(what) {}
};

// A binary stream ran short, or a value does not fit its stream form.
class StreamError : public std::runtime_error {
 public:
  explicit StreamError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tessel
