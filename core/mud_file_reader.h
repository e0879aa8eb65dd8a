#pragma once

// The settings-file reader, shared by the files that hold its parts: the
// items and the current list layouts (mudfile_read.cpp), and the list layouts
// of the old versions (mudfile_legacy.cpp). Not for use outside them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/bin_stream.h"
#include "core/pref_data.h"
#include "core/program_options.h"

namespace tessel::mudfile {

// Reads one file, item by item, into the settings. Every version test looks
// at version(): the version byte, or for a file without one its first byte
// (the command character), which makes such files take the oldest rules.
// Throws StreamError when the bytes run out.
class Reader {
 public:
  Reader(BinStream& in, PrefData& settings, const IProgramOptions* options)
      : in_(in), p_(settings), options_(options) {}

  void ReadAll();
  int version() const { return version_; }

 private:
  // --- Encodings, by version ---
  // A text of at most max characters: the 16-bit form from 114 on, a length
  // byte and the characters from 108 to 113, a fixed block before.
  std::string Text(std::size_t max = 256);
  // The font name form: a length byte and the characters, a fixed block up
  // to version 107.
  std::string ShortText(std::size_t max);
  // A counted string in a block of max bytes.
  std::string FixedBlock(std::size_t max);
  bool Bool() { return in_.ReadU8() != 0; }
  std::uint8_t Byte() { return in_.ReadU8(); }
  std::int16_t Int16() { return in_.ReadI16(); }
  std::int32_t Int32() { return in_.ReadI32(); }
  // A 16-bit count; a negative one counts as none.
  int Count();
  // A direction letter: one byte from 114 on, before a length byte followed
  // by the characters.
  char Letter();

  // --- Item groups, in file order ---
  void ReadHead();           // items 1-14
  void ReadLists();          // items 15-20
  void ReadColorsAndMore();  // items 21-41
  void ReadMapperAndMore();  // items 42-68
  void ReadTail();           // items 69-92
  void Correct();            // the corrections made after reading

  // --- List layouts of version 107 on ---
  void ReadMacros();
  void ReadAliases();
  void ReadTriggers();
  void ReadDirections();
  void ReadTabWords();
  void ReadWindows();
  void ReadSpeedMenu();
  void ReadAnsiTable();
  void ReadMapBlocked();
  void ReadSounds();

  // --- Layouts of the old versions (mudfile_legacy.cpp) ---
  // Macros, aliases, triggers and directions as parallel lists (106 and
  // older).
  void ReadParallelLists();
  // The buttons of every version.
  void ReadButtons();
  void ReadButtonRecord();

  BinStream& in_;
  PrefData& p_;
  const IProgramOptions* options_;
  int version_ = kFirstVersioned;

  static constexpr int kFirstVersioned = 101;
};

}  // namespace tessel::mudfile
