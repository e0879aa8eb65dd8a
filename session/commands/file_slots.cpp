/*
 * Turns the file names scripts give into paths inside the user folder, and keeps a session's open
 * text and record files. A non-empty name is what marks a slot as open, and the routines at the
 * end test it before they touch a stream. A text slot either reads or appends, never both: a write
 * closes its reader, and the next ReadFileLine or ReadFileAll starts again at the first line. A
 * record slot has one stream for both, so each access seeks first.
 */
#include "session/commands/file_slots.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "core/matcher.h"
#include "core/path_context.h"
#include "core/pref_data.h"
#include "core/strings.h"
#include "platform/messages.h"
#include "session/mud_form.h"

namespace tessel {

namespace fs = std::filesystem;

namespace {

// Compares whole components, so /data/users is not inside /data/user although the text begins
// alike. The folder itself counts as inside, which is why ResolveSlotFile tests for it separately.
bool Inside(const fs::path& path, const fs::path& folder) {
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return f == folder.end();
}

// The entry of the folder whose name is the part ignoring letter case, or the
// part itself when the folder has none.
fs::path MatchComponent(const fs::path& folder, const fs::path& part) {
  std::error_code error;
  if (fs::exists(folder / part, error)) return folder / part;
  if (!fs::is_directory(folder, error)) return folder / part;
  const std::string wanted = part.string();
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (SameText(entry.path().filename().string(), wanted)) return entry.path();
  }
  return folder / part;
}

}  // namespace

std::optional<fs::path> ResolveSlotFile(const std::string& name, std::string& problem) {
  problem.clear();
  std::string text = name;
  std::replace(text.begin(), text.end(), '\\', '/');
  const bool drive = text.size() >= 2 && text[1] == ':' &&
                     ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
  // Set before the tests below, so each refusal from here on carries the message; an empty name
  // has already returned with problem empty.
  problem = "Not in the user folder, not used: " + name;
  if (drive) return std::nullopt;
  std::error_code error;
  const fs::path user = fs::weakly_canonical(PathContext::Process().UserFolder(), error);
  fs::path relative;
  const fs::path given(text);
  if (given.is_absolute()) {
    const fs::path full = fs::weakly_canonical(given, error);
    if (error || !Inside(full, user)) return std::nullopt;
    relative = full.lexically_relative(user);
  } else {
    relative = given.lexically_normal();
  }
  // Normal form leaves ".." only at the front: "a/../b" has become "b" and passes, "a/../../b" has
  // become "../b" and is refused. A lone "." would be the user folder itself.
  if (relative.empty() || *relative.begin() == ".." || relative == ".") return std::nullopt;
  fs::path result = user;
  for (const fs::path& part : relative) {
    if (part == "." || part.empty()) continue;
    result = MatchComponent(result, part);
  }
  // A symbolic link on the way may lead elsewhere.
  const fs::path real = fs::weakly_canonical(result, error);
  if (error || !Inside(real, user) || real == user) return std::nullopt;
  problem.clear();
  return result;
}

FileSlots::TextSlot* FileSlots::Text(int n) {
  return n >= 1 && n <= 6 ? &text_[n - 1] : nullptr;
}

FileSlots::RecordSlot* FileSlots::Record(int n) {
  return n >= 6 && n <= 10 ? &records_[n - 6] : nullptr;
}

// The slot's old file is closed first, so a failed open leaves the slot closed. The name is set
// last, once a stream is known to be open.
bool FileSlots::OpenText(int n, const std::string& name, const fs::path& path, bool createMissing) {
  TextSlot* slot = Text(n);
  if (!slot) return false;
  CloseText(n);
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    slot->path = path;
    ReopenForReading(*slot);
    if (!slot->in.is_open()) return false;
  } else {
    if (!createMissing) return false;
    slot->out.open(path, std::ios::binary | std::ios::trunc);
    if (!slot->out.is_open()) return false;
    slot->path = path;
    slot->reading = false;
  }
  slot->name = name;
  return true;
}

bool FileSlots::OpenRecord(int n, const std::string& name, const fs::path& path) {
  RecordSlot* slot = Record(n);
  if (!slot) return false;
  CloseRecord(n);
  std::error_code error;
  if (!fs::exists(path, error)) {
    // Opening for both in and out fails on a missing file, so an empty one is made first; this
    // stream closes with the block, before the file is opened again.
    std::ofstream create(path, std::ios::binary);
    if (!create) return false;
  }
  slot->file.open(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!slot->file.is_open()) return false;
  slot->path = path;
  slot->name = name;
  return true;
}

void FileSlots::CloseText(int n) {
  TextSlot* slot = Text(n);
  if (!slot) return;
  slot->in.close();
  slot->out.close();
  slot->in.clear();
  slot->out.clear();
  slot->reading = false;
  slot->name.clear();
}

void FileSlots::CloseRecord(int n) {
  RecordSlot* slot = Record(n);
  if (!slot) return;
  slot->file.close();
  slot->file.clear();
  slot->name.clear();
}

void FileSlots::ReopenForReading(TextSlot& slot) {
  slot.out.close();
  slot.out.clear();
  slot.in.close();
  slot.in.clear();
  slot.in.open(slot.path, std::ios::binary);
  slot.reading = slot.in.is_open();
}

bool FileSlots::AtEnd(TextSlot& slot) {
  if (!slot.reading) return true;
  return slot.in.peek() == std::char_traits<char>::eof();
}

// An empty line gives true with an empty text, so only the result tells the end. A line break that
// ends the file adds no further line: "a", LF, LF, "b", LF gives "a", the empty text and "b".
bool FileSlots::NextLine(TextSlot& slot, std::string& line) {
  line.clear();
  if (AtEnd(slot)) return false;
  // A line ends at CR LF, LF or CR.
  for (int c; (c = slot.in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') break;
    if (c == '\r') {
      if (slot.in.peek() == '\n') slot.in.get();
      break;
    }
    // The excess is still taken from the file, so the next call starts at the next line.
    if (line.size() < kMaxSlotLine) line += static_cast<char>(c);
  }
  return true;
}

void FileSlots::AppendLine(TextSlot& slot, const std::string& text) {
  slot.in.close();
  slot.in.clear();
  slot.reading = false;
  if (!slot.out.is_open()) {
    slot.out.clear();
    slot.out.open(slot.path, std::ios::binary | std::ios::app);
  }
  slot.out << text << '\n';
  slot.out.flush();
}

int FileSlots::RecordCount(RecordSlot& slot) {
  std::error_code error;
  // The size comes from the disk, so what the stream still buffers must be written first. An
  // incomplete block at the end is not counted: 600 bytes make 2 records.
  slot.file.flush();
  const auto size = fs::file_size(slot.path, error);
  return error ? 0 : static_cast<int>(std::min<std::uintmax_t>(size / kRecordSize, 1 << 30));
}

std::string FileSlots::ReadRecord(RecordSlot& slot, int index) {
  if (index < 0 || index >= RecordCount(slot)) return std::string();
  char record[kRecordSize] = {};
  slot.file.clear();
  slot.file.seekg(static_cast<std::streamoff>(index) * kRecordSize);
  slot.file.read(record, kRecordSize);
  if (!slot.file) {
    slot.file.clear();
    return std::string();
  }
  // Without the cast a length above 127 turns negative where char is signed: 200 would read as
  // -56.
  const auto length = static_cast<unsigned char>(record[0]);
  return std::string(record + 1, length);
}

// The block is written whole, so a shorter text leaves nothing of a longer one behind. Text is cut
// at 255 characters, the most the length byte can hold.
void FileSlots::WriteRecord(RecordSlot& slot, int index, const std::string& text) {
  char record[kRecordSize] = {};
  const std::size_t length = std::min<std::size_t>(text.size(), kRecordSize - 1);
  record[0] = static_cast<char>(length);
  std::copy_n(text.data(), length, record + 1);
  slot.file.clear();
  slot.file.seekp(static_cast<std::streamoff>(index) * kRecordSize);
  slot.file.write(record, kRecordSize);
  slot.file.flush();
}

std::optional<std::string> ReadFileLine(TMUDForm& session, int n, int position) {
  FileSlots& slots = session.Slots();
  if (n <= 0) return std::nullopt;
  if (n <= 5) {
    FileSlots::TextSlot& slot = *slots.Text(n);
    if (slot.name.empty()) return std::nullopt;
    std::string line;
    if (position != 0) {
      FileSlots::ReopenForReading(slot);
      // Position k is line k; a file that ends before it gives the empty text.
      int read = 0;
      while (read < position && FileSlots::NextLine(slot, line)) ++read;
      return read == position ? line : std::string();
    }
    // A slot that was written to is read from its start.
    if (!slot.reading) FileSlots::ReopenForReading(slot);
    if (!FileSlots::NextLine(slot, line)) return std::nullopt;
    return line;
  }
  FileSlots::RecordSlot* slot = slots.Record(n);
  if (!slot || slot->name.empty()) return std::nullopt;
  if (position < 0 || position > kMaxRecordPosition) return std::nullopt;
  return FileSlots::ReadRecord(*slot, position + 1);
}

// Starts where the last read stopped, or at the first line after a write. Without join the
// matching lines are echoed and the result is empty.
std::optional<std::string> ReadFileAll(TMUDForm& session, int n, const std::string& pattern,
                                       bool join) {
  if (n < 1 || n > 6) return std::nullopt;
  FileSlots::TextSlot& slot = *session.Slots().Text(n);
  if (slot.name.empty()) return std::nullopt;
  if (!slot.reading) FileSlots::ReopenForReading(slot);
  std::weak_ptr<void> alive = session.AliveToken();
  std::string result;
  bool first = true;
  std::string line;
  std::vector<std::string> params;
  while (!session.Frame().Abort() && FileSlots::NextLine(slot, line)) {
    int count = 0, end = 0;
    if (pattern.empty() || MatchPattern(pattern, line, params, count, end, false) > 0) {
      if (join) {
        // The flag is needed because the first line may itself be empty: an empty line and "a"
        // give "|a".
        if (!first) result += '|';
        result += line;
        first = false;
      } else {
        session.EchoText(line, session.Prefs().InfoColor);
      }
    }
    // Handling messages may close the session and the slot with it, so alive is tested before
    // either is used again.
    ProcessPendingMessages();
    if (alive.expired()) return std::nullopt;
  }
  session.Frame().SetAbort(false);
  // A message handled above may have closed the slot, which leaves its name empty. Otherwise it is
  // rewound for the next read.
  if (!slot.name.empty()) FileSlots::ReopenForReading(slot);
  return result;
}

void WriteFileLine(TMUDForm& session, int n, const std::string& text, int position) {
  FileSlots& slots = session.Slots();
  if (n <= 0) return;
  if (n <= 5) {
    FileSlots::TextSlot& slot = *slots.Text(n);
    if (!slot.name.empty()) FileSlots::AppendLine(slot, text);
    return;
  }
  FileSlots::RecordSlot* slot = slots.Record(n);
  if (!slot || slot->name.empty()) return;
  if (position == 0) position = FileSlots::RecordCount(*slot);
  if (position < 0 || position > kMaxRecordPosition) return;
  FileSlots::WriteRecord(*slot, position + 1, text);
}

}  // namespace tessel
