/*
 * Builds the text of a settings file in three stages: each table line gets its default, the named
 * values then replace their lines whole, key included, and the result is joined with CR LF. A
 * key's index in the table is also its line's place in the file.
 */
#include "support/settings_text.h"

#include <stdexcept>

namespace orlavin::testing {

using settings::kSettingsLines;
using settings::LineKind;

int indexOf(SettingsKey key) {
    for (size_t i = 0; i < kSettingsLines.size(); ++i) {
        const settings::SettingsLine& line = kSettingsLines[i];
        // The category and the switch count for their own kind of line only, so the defaults a
        // SettingsKey carries for them elsewhere never spoil a match.
        if (line.kind == key.kind &&
            (line.kind != LineKind::CategoryDirectory || line.category == key.category) &&
            (line.kind != LineKind::Switch || line.which == key.which)) {
            return static_cast<int>(i);
        }
    }
    throw std::logic_error("the settings table has no such line");
}

std::vector<std::string> settingsFileLines(const SettingsValues& values) {
    std::vector<std::string> lines;
    for (const settings::SettingsLine& line : kSettingsLines) {
        lines.push_back(settings::defaultLineOf(line));
    }
    for (const auto& [key, value] : values) {
        const auto index = static_cast<size_t>(indexOf(key));
        lines[index] = std::string(kSettingsLines[index].key) + value;
    }
    return lines;
}

std::string crlfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::string settingsText(const SettingsValues& values) {
    return crlfText(settingsFileLines(values));
}

}  // namespace orlavin::testing
