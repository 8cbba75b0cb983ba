#pragma once

#include <string>

namespace orlavin::platform {

// Plays a sound file without waiting; a missing or unreadable file is silence.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& path) = 0;
};

class SilentSoundPlayer final : public SoundPlayer {
  public:
    void play(const std::string&) override {}
};

}  // namespace orlavin::platform
