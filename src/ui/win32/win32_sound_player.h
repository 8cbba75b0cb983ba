#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sound_player.h"

namespace orlavin::win32 {

// PlaySoundW from winmm: without waiting, and silence (never the system's
// default sound) for a file that is missing or cannot be played. winmm is
// loaded by a thread of the player's own at the first sound, so that the
// libraries it brings (COM, the sound drivers) load beside start-up rather
// than before it; that thread plays the sounds in the order asked.
class Win32SoundPlayer final : public platform::SoundPlayer {
  public:
    Win32SoundPlayer() = default;
    ~Win32SoundPlayer() override;
    Win32SoundPlayer(const Win32SoundPlayer&) = delete;
    Win32SoundPlayer& operator=(const Win32SoundPlayer&) = delete;

    void play(const std::string& path) override;

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable asked_;
    std::deque<std::wstring> files_;  // what is still to be played, first first
    bool ending_ = false;
    std::thread thread_;  // started by the first sound
};

}  // namespace orlavin::win32
