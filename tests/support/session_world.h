#pragma once
// A session over fakes with its own settings, state and start directories, and
// the settings file's lines, for the window's tests with and without Qt.

#include <string>
#include <vector>

#include "commands/session.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {

struct SessionWorld {
    TempDir windows;
    TempDir system;
    TempDir start;
    FakePlatform fake;
    RecordingListener listener;  // what the session's commands passed over
    commands::Session session{fake.platform, settings::PathStyle::Posix};

    SessionWorld() {
        fake.directories.config = windows.path();
        fake.directories.state = system.path();
        fake.files.currentDirectoryPath = start.path();
    }

    std::string settingsPath() const { return windows / "orlavin.ini"; }
    std::string historyPath() const { return system / "orlavin.hst"; }

    void writeSettings(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        writeFile(settingsPath(), text);
    }

    // The settings file's lines; empty when there is no file.
    std::vector<std::string> settingsLines() const {
        return fileExists(settingsPath()) ? readCrlfLines(settingsPath())
                                          : std::vector<std::string>();
    }

    // Line n, counted from 1 as the file's lines are numbered.
    std::string settingsLine(int n) const {
        const std::vector<std::string> lines = settingsLines();
        return n <= static_cast<int>(lines.size()) ? lines[n - 1] : "<missing>";
    }
};

// A saved file with every setting filled in, the logo on.
inline std::vector<std::string> savedSettings() {
    return {
        "Location of Control HTML=/web",
        "Location of Backgrounds=[BLUE]/art/backs",
        "Location of Buttons=[RED]/art/buttons",
        "Location of Bars=",
        "Location of Extra Backgrounds=",
        "Location of Assorted Images=[GREEN]",
        "Display Style=B",
        "Page Breaks=600",
        "Break Areas=35",
        "Netscape=/nowhere",
        "Tiling=on",
        "Auto Clean=OFF",
        "Launch=OFF",
        "Style Override=5",
        "Logo=yes",
    };
}

}  // namespace orlavin::testing
