#pragma once

// The sound backend of a desktop: wave and media files through Qt
// Multimedia, MIDI files through FluidSynth (MidiSynth) into a Qt audio
// output.

#include <memory>

#include "platform/sound.h"

namespace tessel {

// The real players, or the null ones when the machine has no audio output
// or $TESSEL_SOUND is "null".
std::unique_ptr<SoundBackend> CreateSystemSoundBackend();

// The real players whatever the machine has (a player that cannot reach an
// output then fails to play).
std::unique_ptr<SoundBackend> CreateQtSoundBackend();

}  // namespace tessel
