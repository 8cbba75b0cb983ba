#include "ui/win32/win32_sound_player.h"

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include <system_error>

#include "platform/windows_library.h"
#include "platform/windows_text.h"

namespace orlavin::win32 {

Win32SoundPlayer::~Win32SoundPlayer() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    asked_.notify_one();
    if (thread_.joinable()) {
        thread_.join();  // the sounds asked for are started first, as before
    }
}

void Win32SoundPlayer::play(const std::string& path) {
    std::error_code ec;
    std::wstring file = platform::windows::widePath(path, ec);
    if (ec || file.empty()) {
        return;  // names no file: silence
    }
    {
        const std::lock_guard lock(mutex_);
        files_.push_back(std::move(file));
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                files_.clear();  // no thread to play them: silence
            }
        }
    }
    asked_.notify_one();
}

void Win32SoundPlayer::run() {
    const auto playSound =
        platform::windows::systemFunction<decltype(&::PlaySoundW)>(L"winmm.dll", "PlaySoundW");
    std::unique_lock lock(mutex_);
    for (;;) {
        asked_.wait(lock, [this] { return ending_ || !files_.empty(); });
        if (files_.empty()) {
            return;  // ending, with nothing left to start
        }
        const std::wstring file = std::move(files_.front());
        files_.pop_front();
        lock.unlock();
        // The result is ignored: a sound that cannot be played is silence, not a message.
        if (playSound) {
            playSound(file.c_str(), nullptr, SND_ASYNC | SND_NODEFAULT | SND_FILENAME);
        }
        lock.lock();
    }
}

}  // namespace orlavin::win32
