#pragma once
// The four sounds through QSoundEffect: played without waiting; a missing or
// unreadable file is silence, and nothing is reported.

#include <QSoundEffect>
#include <map>
#include <memory>

#include "platform/sound_player.h"

namespace orlavin::widgets {

class QtSoundPlayer final : public platform::SoundPlayer {
  public:
    void play(const std::string& path) override;

  private:
    // An effect plays on while the program goes on, so each is kept.
    std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace orlavin::widgets
