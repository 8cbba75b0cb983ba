#pragma once
// A session over fakes with its own settings, state and start directories, and
// the settings file's lines, for the window's tests with and without Qt and,
// through SessionOverFakes, the Create tests.

#include <string>
#include <vector>

#include "commands/session.h"
#include "support/fakes.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"

namespace orlavin::testing {

// The settings, state and start folders below one temporary folder; the
// session's paths are fixed when a test asks for it.
struct SessionWorld {
    TempDir dir;
    SubFolder windows{dir, "config"};
    SubFolder system{dir, "state"};
    SubFolder start{dir, "start"};
    FakePlatform fake;
    RecordingListener listener;  // what the session's commands passed over
    commands::Session session{fake.platform, paths::PathStyle::Posix};

    SessionWorld() {
        fake.directories.config = windows.path();
        fake.directories.state = system.path();
        fake.files.currentDirectoryPath = start.path();
    }

    std::string settingsPath() const { return windows / "orlavin.ini"; }
    std::string historyPath() const { return system / "orlavin.hst"; }

    // The named values, the table's defaults elsewhere.
    void writeSettings(const SettingsValues& values) const {
        writeFile(settingsPath(), settingsText(values));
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
inline SettingsValues savedValues() {
    return {
        {Key::ControlDirectory, "/web"},
        {Key::Backgrounds, "[BLUE]/art/backs"},
        {Key::Buttons, "[RED]/art/buttons"},
        {Key::Bars, ""},
        {Key::ExtraBackgrounds, ""},
        {Key::AssortedImages, "[GREEN]"},
        {Key::DisplayStyle, "B"},
        {Key::PageBreaks, "600"},
        {Key::BreakAreas, "35"},
        {Key::Netscape, "/nowhere"},
        {Key::Tiling, "on"},
        {Key::AutoClean, "OFF"},
        {Key::Launch, "OFF"},
        {Key::StyleOverride, "5"},
        {Key::Logo, "yes"},
    };
}

// The saved values with some changed.
inline SettingsValues savedValuesWith(const SettingsValues& changes) {
    SettingsValues values = savedValues();
    values.insert(values.end(), changes.begin(), changes.end());
    return values;
}

}  // namespace orlavin::testing
