#pragma once

// The program's sound player on a desktop: the system's players (silent
// ones on a machine without audio output), the desktop's beep.

#include <memory>

#include "frame/sound_player.h"

namespace tessel {

std::unique_ptr<SoundPlayer> CreateDesktopSoundPlayer(RandomSource& random);

}  // namespace tessel
