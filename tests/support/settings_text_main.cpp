// orlavin-settings-text: a settings file for a script, from the settings table.
//
//   orlavin-settings-text [NAME=VALUE]...
//
// Prints the fifteen lines, each ending in CR LF: each line's key and the VALUE
// given for it, or the table's default. NAME is a key as the file spells it,
// without its "=" ("Location of Buttons", "Tiling"). A NAME the table does not
// know, or one given twice, prints nothing and exits with 2, so a script never
// writes a line it did not mean. Built for the tests and bench/, not installed.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "support/settings_text.h"

namespace {

// The line whose key, without its "=", is `name`; -1 when there is none.
int lineNamed(std::string_view name) {
    for (size_t i = 0; i < orlavin::settings::kSettingsLines.size(); ++i) {
        std::string_view key = orlavin::settings::kSettingsLines[i].key;
        key.remove_suffix(1);
        if (key == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int usage(const std::string& why) {
    std::fprintf(stderr,
                 "orlavin-settings-text: %s\nusage: orlavin-settings-text [NAME=VALUE]...\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> lines = orlavin::testing::settingsFileLines();
    std::vector<bool> given(lines.size());
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const size_t equals = argument.find('=');
        if (equals == std::string_view::npos) {
            return usage("no \"=\" in " + std::string(argument));
        }
        const int line = lineNamed(argument.substr(0, equals));
        if (line < 0) {
            return usage("no settings line is named " + std::string(argument.substr(0, equals)));
        }
        const auto index = static_cast<size_t>(line);
        if (given[index]) {
            return usage(std::string(argument.substr(0, equals)) + " is given twice");
        }
        given[index] = true;
        lines[index] = std::string(argument);
    }
    const std::string text = orlavin::testing::crlfText(lines);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
