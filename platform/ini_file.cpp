/*
 * Keeps the file in memory as a list of lines without their line ends, and finds a section or key
 * by scanning that list on each call. Reload fills the list and notes the line-end style, which
 * Save needs to put the text together again. Reads locate a line with FindKey and split it with
 * KeyOf. The integer and bool writes hand their value as text to WriteString, which edits a copy
 * of the list, saves it and only then makes it the current one.
 */
#include "platform/ini_file.h"

#include <charconv>

#include "core/file_io.h"

namespace tessel {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The name of a "[name]" line, or false.
bool SectionName(std::string_view line, std::string_view& name) {
  std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  // The "[" at index 0 puts a found "]" at 1 or later, so close - 1 cannot wrap. "[]" gives an
  // empty name, and text after the "]" is ignored.
  std::size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// The key of a "key=value" line (not a comment), or false.
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  // Only the first "=" splits, so "a = b=c" gives the key "a" and the value "b=c".
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

}  // namespace

std::string CutAtLineEnd(std::string_view text) {
  std::size_t cut = text.find_first_of("\r\n");
  return std::string(text.substr(0, cut));
}

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {
  Reload();
}

void IniFile::Reload() {
  lines_.clear();
  // These defaults stay in force for a missing or empty file, so its first write uses CR LF and
  // ends the last line.
  lineEnd_ = "\r\n";
  endsWithLineEnd_ = true;
  std::optional<std::string> bytes = ReadWholeFile(file_);
  if (!bytes || bytes->empty()) return;
  const std::string& s = *bytes;
  // The first line end found sets the style the file is written back in.
  std::size_t firstEnd = s.find_first_of("\r\n");
  if (firstEnd != std::string::npos) {
    if (s[firstEnd] == '\n')
      lineEnd_ = "\n";
    else if (firstEnd + 1 < s.size() && s[firstEnd + 1] == '\n')
      lineEnd_ = "\r\n";
    else
      lineEnd_ = "\r";
  }
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t end = s.find_first_of("\r\n", pos);
    if (end == std::string::npos) {
      lines_.push_back(s.substr(pos));
      endsWithLineEnd_ = false;
      break;
    }
    lines_.push_back(s.substr(pos, end - pos));
    pos = end + 1;
    // CR LF counts as one line end: "a\r\n\r\nb" gives "a", "" and "b". Without this step each LF
    // would add an empty line of its own.
    if (s[end] == '\r' && pos < s.size() && s[pos] == '\n') ++pos;
  }
}

// The first match wins, and a section that appears twice is searched in both places. With the
// lines "[A]", "x=1", "; note", "[B]", a search in A moves *sectionEnd from 1 to 2 and leaves it
// there, so a new key lands right after "x=1".
int IniFile::FindKey(std::string_view section, std::string_view key, int* sectionEnd) const {
  bool inSection = false;
  int found = -1;
  if (sectionEnd) *sectionEnd = -1;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    std::string_view name;
    if (SectionName(lines_[i], name)) {
      inSection = SameName(name, section);
      if (inSection && sectionEnd && *sectionEnd < 0) *sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // New keys go after the section's last line that is not blank and not a
    // comment (a comment just before the next section belongs to that one).
    const std::string_view t = Trim(lines_[i]);
    if (sectionEnd && !t.empty() && t.front() != ';') *sectionEnd = i + 1;
    std::string_view k, v;
    if (found < 0 && KeyOf(lines_[i], k, v) && SameName(k, key)) found = i;
  }
  return found;
}

bool IniFile::KeyExists(std::string_view section, std::string_view key) const {
  return FindKey(section, key, nullptr) >= 0;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  int i = FindKey(section, key, nullptr);
  if (i < 0) return std::string(fallback);
  std::string_view k, v;
  // FindKey returned this line because KeyOf accepted it, so the result needs no check.
  KeyOf(lines_[i], k, v);
  return std::string(v);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  int i = FindKey(section, key, nullptr);
  if (i < 0) return fallback;
  std::string_view k, v;
  KeyOf(lines_[i], k, v);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // Trailing text ("12px") or a number that does not fit an int gives the fallback.
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return fallback;
  return value;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // Passed down as the fallback, this number marks an absent or malformed value, which keeps 0
  // free to mean false.
  constexpr int kAbsent = -0x7fffffff;
  int v = ReadInteger(section, key, kAbsent);
  return v == kAbsent ? fallback : v != 0;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string sec = std::string(Trim(CutAtLineEnd(section)));
  std::string k = std::string(Trim(CutAtLineEnd(key)));
  std::string v = std::string(Trim(CutAtLineEnd(value)));
  if (sec.empty() || sec.find(']') != std::string::npos) return false;
  // Such a key would not read back: KeyOf would take "a=b" as the key "a", and skips a line that
  // starts with "[" or ";".
  if (k.empty() || k.find('=') != std::string::npos || k.front() == '[' || k.front() == ';')
    return false;

  std::vector<std::string> lines = lines_;
  int sectionEnd = -1;
  // The copy still equals lines_ here, so the index and sectionEnd found in lines_ fit it too.
  int i = FindKey(sec, k, &sectionEnd);
  if (i >= 0) {
    // Keep the key as the file spells it.
    std::string_view oldKey, oldValue;
    KeyOf(lines[i], oldKey, oldValue);
    lines[i] = std::string(oldKey) + "=" + v;
  } else if (sectionEnd >= 0) {
    lines.insert(lines.begin() + sectionEnd, k + "=" + v);
  } else {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
    lines.push_back("[" + sec + "]");
    lines.push_back(k + "=" + v);
  }
  if (!Save(lines)) return false;
  lines_ = std::move(lines);
  return true;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::Save(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    // The last line gets a line end only if the file had one when read, or was missing or empty.
    if (i + 1 < lines.size() || endsWithLineEnd_) out += lineEnd_;
  }
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  return WriteFileAtomic(file_, out);
}

}  // namespace tessel
