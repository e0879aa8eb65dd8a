#include "frame/desktop_sound.h"

#include <QApplication>

#include "platform/sound/system_sound.h"

namespace tessel {

std::unique_ptr<SoundPlayer> CreateDesktopSoundPlayer(RandomSource& random) {
  std::unique_ptr<SoundBackend> backend = CreateSystemSoundBackend();
  auto player = std::make_unique<SoundPlayer>(backend->CreateWavePlayer(),
                                              backend->CreateMediaPlayer(), random);
  // Every kind of beep is the desktop's one beep.
  player->OnBeep = [](int) { QApplication::beep(); };
  return player;
}

}  // namespace tessel
