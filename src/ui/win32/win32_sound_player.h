#pragma once

#include "platform/sound_player.h"

namespace orlavin::win32 {

// PlaySoundW from winmm: without waiting, and silence (never the system's
// default sound) for a file that is missing or cannot be played.
class Win32SoundPlayer final : public platform::SoundPlayer {
  public:
    void play(const std::string& path) override;
};

}  // namespace orlavin::win32
