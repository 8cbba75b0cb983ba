#pragma once
// Default Settings: every setting back to its default, but for the Netscape
// line and the logo flag.

#include <string>
#include <system_error>

#include "platform/file_system.h"
#include "settings/held_values.h"
#include "settings/program_paths.h"
#include "settings/settings_file.h"

namespace orlavin::settings {

// The default content, keeping the given tenth line and logo flag.
SettingsLines defaultSettingsContent(const std::string& netscapeLine, const std::string& logoFlag,
                                     paths::PathStyle style);

// Writes the default content and sets the held values to match it; no handler
// runs and nothing else is written. Returns the write's error, if any: the
// held values show the defaults all the same; `failure`, when given, what blocked it.
std::error_code applyDefaultSettings(HeldValues& held, const ProgramPaths& paths,
                                     platform::FileSystem& files, SaveFailure* failure = nullptr);

}  // namespace orlavin::settings
