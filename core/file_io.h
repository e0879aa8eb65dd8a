#pragma once

// Whole-file reading and writing for the program's own files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// The whole content of a file; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Replaces a file's content atomically: the bytes go to a temporary file in
// the same folder, which then takes the file's place. When anything fails the
// old file stays as it was and the temporary file is removed; the result is
// then false and error (when given) says why. ownerOnly makes the new file
// readable and writable by its owner alone (files that hold passwords).
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                     bool ownerOnly = false, std::string* error = nullptr);

}  // namespace tessel
