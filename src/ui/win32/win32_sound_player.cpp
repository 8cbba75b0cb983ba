#include "ui/win32/win32_sound_player.h"

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include "platform/windows_text.h"

namespace orlavin::win32 {

void Win32SoundPlayer::play(const std::string& path) {
    std::error_code ec;
    const std::wstring file = platform::windows::widePath(path, ec);
    if (ec || file.empty()) {
        return;  // names no file: silence
    }
    // The result is ignored: a sound that cannot be played is silence, not a message.
    PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_NODEFAULT | SND_FILENAME);
}

}  // namespace orlavin::win32
