#pragma once

// A session's numbered file slots, through which scripts read and write
// files: slots 1 to 5 hold text files (a line per entry), slots 6 to 10
// record files (fixed records of 256 bytes: a length byte, the text, zero
// padding). Text slot 6 is a scratch slot of its own, used only to show a
// file; it has nothing to do with record slot 6.
//
// File names come from scripts, and so from anything a script was given:
// they are confined to the user folder and its subfolders (ResolveSlotFile).

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tessel {

class TMUDForm;

inline constexpr int kRecordSize = 256;
// Record positions past this are ignored, so a script cannot make a giant
// file with one write.
inline constexpr int kMaxRecordPosition = 65535;
// Longer lines are cut when read.
inline constexpr std::size_t kMaxSlotLine = 16000;

// The file a script names, in the user folder: "\" and "/" both separate,
// each component is matched on disk ignoring letter case. Names that would
// lie outside the user folder (absolute ones elsewhere, drive letters, ".."
// reaching above it, symbolic links leading out) give none and the reason in
// problem.
std::optional<std::filesystem::path> ResolveSlotFile(const std::string& name, std::string& problem);

class FileSlots {
 public:
  struct TextSlot {
    std::string name;  // empty: not open
    std::filesystem::path path;
    bool reading = false;
    std::ifstream in;
    std::ofstream out;
  };
  struct RecordSlot {
    std::string name;
    std::filesystem::path path;
    std::fstream file;
  };

  // 1..6 and 6..10; null outside.
  TextSlot* Text(int n);
  RecordSlot* Record(int n);

  // Opens a text slot: for reading when the file exists, else created empty.
  bool OpenText(int n, const std::string& name, const std::filesystem::path& path,
                bool createMissing = true);
  bool OpenRecord(int n, const std::string& name, const std::filesystem::path& path);
  void CloseText(int n);
  void CloseRecord(int n);
  // Reading from the start again.
  static void ReopenForReading(TextSlot& slot);
  // The next line; false at the end.
  static bool NextLine(TextSlot& slot, std::string& line);
  static bool AtEnd(TextSlot& slot);
  static void AppendLine(TextSlot& slot, const std::string& text);
  static int RecordCount(RecordSlot& slot);
  static std::string ReadRecord(RecordSlot& slot, int index);
  static void WriteRecord(RecordSlot& slot, int index, const std::string& text);

 private:
  TextSlot text_[6];
  RecordSlot records_[5];
};

// The slot routines shared by the file commands and functions.
std::optional<std::string> ReadFileLine(TMUDForm& session, int slot, int position);
std::optional<std::string> ReadFileAll(TMUDForm& session, int slot, const std::string& pattern,
                                       bool join);
void WriteFileLine(TMUDForm& session, int slot, const std::string& text, int position);

}  // namespace tessel
