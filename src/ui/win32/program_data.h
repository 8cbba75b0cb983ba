#pragma once
// The files the program ships with, compiled into orlavin.exe as resources:
// the four sounds, each under its file name.

#include <string>

namespace orlavin::win32 {

// Writes each sound that the settings directory lacks from the program's
// resources, so a new user hears them and may replace them with their own.
// The folder is made first, ahead of start-up, so the start sound can already
// play. A sound that cannot be written is passed over: a missing sound is silence.
void installMissingSounds(const std::string& settingsDirectory);

}  // namespace orlavin::win32
