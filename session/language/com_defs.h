#pragma once

// Command and function definitions ("TESSEL.DAT"): names, help topics,
// argument labels and argument types of the command language. The engine acts
// on numbers only; a number is the 1-based position of its definition in the
// file, and commands and functions share one number space.
//
// This unit is standard C++ only: the build-time generator that writes the
// file links it as well.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// Argument types. They decide how a command's or function's argument words
// are prepared before it runs (evaluated, expanded, or left as written).
enum ArgTypeValue : std::uint8_t {
  ArgEmpty = 0,
  ArgOther = 1,
  ArgNumber = 2,
  ArgString = 3,
  ArgCommand = 4,
  ArgPattern = 5,
  ArgExpression = 6,
  ArgID = 7,
  ArgAlarm = 8,
  ArgWindowName = 9,
  ArgColor = 10,
  ArgFileNumber = 11,
  ArgFileName = 12,
  ArgKey = 13,
  ArgDirection = 14,
  ArgMediaCommand = 15,
  ArgMenuItem = 16,
  ArgSession = 17,
  ArgTriggerClass = 18,
  ArgAliasID = 19,
  ArgMacroID = 20,
  ArgTriggerID = 21,
  ArgVariableID = 22,
  ArgRange = 23,
  ArgName = 24,
  ArgLiteral = 25,
  ArgBoolean = 26,
};
inline constexpr int ArgTypeCount = 27;

// The name shown for a type ("" for ArgEmpty); nullptr outside 0..26.
const char* ArgTypeName(int type);
// The type of a name (exact, case-sensitive), or -1.
int ArgTypeFromName(std::string_view name);
// How an argument word of a type is prepared before the command or function
// sees it.
enum class ArgPreparation {
  Evaluate,       // as an expression
  ExpandValues,   // text expansion, values expanded to full depth
  ExpandNames,    // text expansion, values inserted as they are
  ExpandPattern,  // text expansion for a pattern
  AsWritten,      // left as written
};
ArgPreparation PreparationOf(int type);
// True for the types whose words reach the command as written (apart from
// the escape codes being restored), so they can be read again later.
inline bool ArgTypeUnprepared(int type) {
  return PreparationOf(type) == ArgPreparation::AsWritten;
}
// The quotes an argument of a type is written in when a call is put
// together; 0 for none. Braces and parentheses only in a command's call,
// double quotes in a function's as well.
struct ParamQuotes {
  char open = 0;
  char close = 0;
};
ParamQuotes QuotesFor(int argType, bool commandMode);

enum ComDefKind : std::uint8_t { KindNone = 0, KindCommand = 1, KindFunction = 2 };

// One definition.
struct TComDef {
  std::uint8_t DefGroup = 0;
  std::string DefName;  // lower case, without ComChar or ParamChar
  std::string DefDescription;
  std::string DefHelp;  // help topic
  std::uint8_t DefKind = KindCommand;
  std::array<std::uint8_t, 3> ArgType{};
  std::array<std::string, 3> ArgLabel;  // empty: the argument does not exist
  std::array<std::uint8_t, 3> Required{};
  std::uint8_t ExactName = 0;
  std::uint8_t PreExpanded = 0;

  bool operator==(const TComDef&) const = default;
};

// What a lookup gives: the number (0 when nothing matched), the argument
// types and the pre-expanded flag of the definition found.
struct ComDefMatch {
  int number = 0;
  std::array<std::uint8_t, 3> argTypes{};
  bool preExpanded = false;
};

// The file's level byte that the program requires.
inline constexpr int ComDefRequiredLevel = 23;

class ComDefList {
 public:
  std::vector<TComDef> defs;
  // 0 when no file was read; 6 for files of version 1 to 4; the file's level
  // byte from version 5 on.
  int level = 0;

  // The first definition of this kind, in list order, whose name begins with
  // the word (of two or more letters), or equals it for an exact-name
  // definition. The word is lower-cased (A-Z only) first.
  ComDefMatch FindComDef(int kind, std::string_view word) const;
  // The definition of a number, or nullptr.
  const TComDef* Def(int number) const;
};

// A little-endian reader over a byte buffer. Reads past the end fail and
// leave the stream failed; they never read outside the buffer.
class ComDefStream {
 public:
  explicit ComDefStream(std::string_view bytes) : bytes_(bytes) {}
  bool ReadByte(std::uint8_t& value);
  bool ReadWord(std::uint16_t& value);
  bool ReadBytes(std::size_t count, std::string& out);
  bool failed() const { return failed_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// A text: a 16-bit length L, then L bytes and a zero byte (nothing at all
// when L is 0). Empty and nil are the same text.
bool ReadComDefText(ComDefStream& stream, std::string& text);
// One record in the layout of the file's version.
bool ReadComDef(int version, ComDefStream& stream, TComDef& def);

// Reads a whole file image. A short or damaged image gives level 0 and an
// empty list.
ComDefList ParseComDefs(std::string_view bytes);
// Reads a file; an absent, unreadable or damaged file gives level 0 and an
// empty list.
ComDefList LoadComDefFile(const std::filesystem::path& file);
// The file image of a list, in the layout of a version (1 to 6; the level
// byte is written from version 5 on). Texts longer than 65535 bytes cannot
// be stored: such a list throws std::length_error.
std::string WriteComDefs(int version, int level, const std::vector<TComDef>& defs);

// "TESSEL.DAT" in a folder, matched without regard to letter case; the
// plain name in the folder when there is no such file.
std::filesystem::path FindComDefFile(const std::filesystem::path& folder);
// The folder of the running program file.
std::filesystem::path ProgramFolder();

// The program's own list, loaded once at start-up.
ComDefList& ProgramComDefs();
// Loads the program's list from "TESSEL.DAT" in the given folder (the
// program folder when empty) and gives its level.
int LoadComDefs(const std::filesystem::path& folder = {});
// Lookup in the program's list.
ComDefMatch FindComDef(int kind, std::string_view word);

}  // namespace tessel
