#pragma once
// Every service of the operating system that the core uses, handed around as one.

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/file_system.h"
#include "platform/image_shrinker.h"
#include "platform/interruption.h"
#include "platform/launcher.h"
#include "platform/sound_player.h"
#include "platform/user_directories.h"

namespace orlavin::platform {

struct Platform {
    FileSystem& files;
    UserDirectories& directories;
    Clock& clock;
    Launcher& launcher;
    SoundPlayer& sound;
    Desktop& desktop;
    const StopSignal& stop;
    ImageShrinker& shrinker;
};

}  // namespace orlavin::platform
