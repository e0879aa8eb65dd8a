#pragma once

// The format routine behind the format function: a format text with
// directives "%" [index ":"] ["-"] [width] ["." precision] type, applied to
// values that are either texts or floating-point numbers.
//
// Format texts come from scripts and so, indirectly, from the game: they are
// parsed here and never handed to the C library's printf family. Widths and
// precisions are clamped so that no format can make the result large.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessel {

using FormatValue = std::variant<double, std::string>;

// The formatted text, or nothing when the format is faulty: a directive
// whose type does not suit its value (numbers print only with e, f, g, n and
// m, texts only with s), a directive past the last value, a "*" width or
// precision (there are no integer values to take it from), an unknown type
// letter or a "%" at the very end.
std::optional<std::string> FormatRoutine(std::string_view format,
                                         const std::vector<FormatValue>& values);

// The longest width or precision a directive may ask for.
inline constexpr int kFormatFieldLimit = 255;

}  // namespace tessel
