#pragma once

// The program's INI files: "[Section]" lines and "key=value" lines, as the
// user and older versions of the program wrote them.
//
// Section and key names compare without regard to letter case (A-Z/a-z).
// Everything else in the file (comments, blank lines, unknown lines, the order
// of sections and keys, the line-end style) is kept as it was; a write changes
// the one line it concerns, or appends the key at the end of its section (the
// section at the end of the file). Every write reaches the disk at once,
// through an atomic replace of the file.
//
// Names and values never carry line ends: a write cuts them at the first CR
// or LF, and refuses a key that is empty, contains "=" or starts with "[" or
// ";", and a section that is empty or contains "]" — so text from a script or
// the game cannot add sections or keys of its own.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class IniFile {
 public:
  // Reads the file when it exists; a missing file is an empty one, created
  // by the first write.
  explicit IniFile(std::filesystem::path file);

  const std::filesystem::path& FileName() const { return file_; }

  // The value with blanks around it removed; fallback when the key is absent.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // A decimal integer (an optional sign and digits, nothing else but
  // surrounding blanks); fallback when absent or malformed.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // An integer other than 0 is true; fallback when absent or malformed, so a
  // hand-written "true" reads as the fallback.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  bool KeyExists(std::string_view section, std::string_view key) const;

  // False when the name is refused or the file cannot be written (the file
  // and the lines in memory stay as they were).
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  // Written as "1" or "0".
  bool WriteBool(std::string_view section, std::string_view key, bool value);

  // Reads the file again from disk.
  void Reload();

 private:
  // The line index of a key in a section, or -1; sectionEnd is set to the
  // index after the section's last non-blank line (-1 when the section is
  // missing).
  int FindKey(std::string_view section, std::string_view key, int* sectionEnd) const;
  bool Save(const std::vector<std::string>& lines);

  std::filesystem::path file_;
  std::vector<std::string> lines_;
  std::string lineEnd_ = "\r\n";
  bool endsWithLineEnd_ = true;
};

// Cuts a text at its first CR or LF.
std::string CutAtLineEnd(std::string_view text);

}  // namespace tessel
