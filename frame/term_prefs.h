#pragma once

// Copies a session's display settings into a terminal window.

namespace tessel {

struct PrefData;
class TTerm;

// Font, switches, palette, colours, wrap, cursor, attribute rendering and
// split share of the settings; printBlackWhite prints without colours.
void ApplyTermPrefs(const PrefData& settings, TTerm& terminal, bool printBlackWhite);

}  // namespace tessel
