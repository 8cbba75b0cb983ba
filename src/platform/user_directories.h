#pragma once
// The two directories the program keeps its own files in: one for the settings
// and the sounds, one for the list of generated files.

#include <string>

namespace orlavin::platform {

class UserDirectories {
  public:
    virtual ~UserDirectories() = default;
    // Empty when there is no such directory to be had.
    virtual std::string configDirectory() = 0;
    virtual std::string stateDirectory() = 0;
};

// POSIX: $XDG_CONFIG_HOME/orlavin and $XDG_STATE_HOME/orlavin, with the usual
// fall-backs under $HOME. Windows: %APPDATA%\Orlavin and %LOCALAPPDATA%\Orlavin.
// Only looked up: fixing the program's paths creates them.
class NativeDirectories final : public UserDirectories {
  public:
    std::string configDirectory() override;
    std::string stateDirectory() override;
};

}  // namespace orlavin::platform
