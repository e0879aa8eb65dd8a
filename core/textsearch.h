#pragma once

// Horspool search for the literal fragment of a trigger pattern. Every received
// line meets every enabled trigger, so the fragment search is what decides most
// lines: a trigger whose fragment does not occur never reaches the matcher.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessel {

// Shift per buffer byte. Entries are capped at 255: a shorter shift than the
// ideal one only costs a comparison, while a wrapped one would skip matches.
using SkipShifts = std::array<std::uint8_t, 256>;

// Windows-1252 upper case: a-z, the accented small letters 0xE0-0xFE (but not
// the division sign 0xF7), and the four letters whose capitals sit in 0x80-0x9F.
char AnsiUpperChar(char c);
// The whole table, for loops that fold byte by byte.
const std::array<unsigned char, 256>& AnsiUpperTable();

void BuildSkipTable(std::string_view fragment, SkipShifts& table);

// Leftmost occurrence of the fragment in buffer[0, length), its 0-based start
// in position. An empty fragment is never found. The table must have been
// built from the fragment.
bool SkipSearch(const char* buffer, std::size_t length, const SkipShifts& table,
                std::string_view fragment, std::size_t& position);

// As SkipSearch with every buffer byte upper-cased (AnsiUpperChar) before it is
// compared or looked up; the fragment and its table must be upper case.
bool SkipSearchNoCase(const char* buffer, std::size_t length, const SkipShifts& table,
                      std::string_view fragment, std::size_t& position);

}  // namespace tessel
