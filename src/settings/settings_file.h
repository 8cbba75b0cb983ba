#pragma once
// Writing the settings file from the held values, the check for the browser
// program after every save, and the two ways of reading the file back.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_system.h"
#include "settings/held_values.h"
#include "settings/program_paths.h"

namespace orlavin::settings {

// The browser program the Netscape directory holds: the path of the first of
// the names that is a plain file there. nullopt when none is, or when a look-up
// failed (ec set: whether a browser is there is not known).
std::optional<std::string> findBrowserProgram(const std::string& netscapeDirectory,
                                              paths::PathStyle style, platform::FileSystem& files,
                                              std::error_code& ec);

// The fifteen lines a save writes, from the held values.
SettingsLines composeSettings(const HeldValues& held, paths::PathStyle style);

// Writes the lines whole and atomically; on a failed write the old file stays as it was.
// A file that holds these lines already is not written again.
// `opened`, when given, tells whether the new file beside it could be made at all.
std::error_code writeSettingsFile(platform::FileSystem& files, const std::string& path,
                                  const SettingsLines& lines, bool* opened = nullptr);

// What a failed save names to the user. The file is replaced by a new one made
// beside it, so when that cannot be made the folder blocks the save, however
// writable the file itself is.
struct SaveFailure {
    std::string path;    // the settings file, or its folder
    std::string reason;  // the system's, and for the folder what it is needed for
};

// What a failed write of the settings file names: the folder when the new
// file could not be made (`opened` false), else the file.
SaveFailure saveFailureOf(const ProgramPaths& paths, std::error_code ec, bool opened);

// Why there is no settings folder to save in (paths.configDirectory empty): the
// system names none, or the one it names, in `path`, could not be made.
SaveFailure missingSettingsFolder(const ProgramPaths& paths);

// Writes the lines as the settings file; with no settings folder nothing is
// written, as the file's path would then be made from no folder at all.
// `failure`, when given and the write failed, what blocked it.
std::error_code writeSettingsOf(const ProgramPaths& paths, platform::FileSystem& files,
                                const SettingsLines& lines, SaveFailure* failure);

// Writes the file whole and atomically, then runs the browser check. On a
// failed write the old file stays as it was and the error is returned.
// `composed`, when given, receives the lines that were to be written;
// `failure`, when given and the save failed, what blocked it.
std::error_code saveSettings(HeldValues& held, const ProgramPaths& paths,
                             platform::FileSystem& files, SettingsLines* composed = nullptr,
                             SaveFailure* failure = nullptr);

// Enables the launch box when a browser program is a plain file in the
// Netscape directory; when none is there, disables the box and switches Launch off.
void checkBrowser(HeldValues& held, const ProgramPaths& paths, platform::FileSystem& files);

// A Category value: an optional "[COLOUR]" in front, then the directory. An
// empty "[]" is no colour: it stands before a folder that itself begins with "[".
struct CategoryValue {
    std::string directory;
    std::optional<std::string> colourName;
};
CategoryValue splitCategoryValue(std::string_view value);

// A line's value as a generation run reads it: the text after the first "="
// with trailing spaces removed; a line without "=" gives the whole line.
std::string runValue(std::string_view line);

// The settings as a generation run reads them back: every line but the logo's.
struct RunSettings {
    std::string controlDirectory;
    PerCategory<CategoryValue> categories;
    std::string displayStyle;  // upper-cased
    std::string pageBreaks;
    std::string breakAreas;
    std::string netscapeDirectory;
    SwitchValues switches;
    std::string styleOverride;
    int linesRead = 0;  // fewer than kRunSettingsLineCount when the file ended early
};
RunSettings readRunSettings(platform::FileSystem& files, const std::string& path,
                            std::error_code& ec);

// Every reading of the settings file goes through this: a plain file of no more
// than kSettingsFileLimit, read whole, so a FIFO or a device never holds the program.
inline constexpr std::size_t kSettingsFileLimit = 64 * 1024;
std::unique_ptr<platform::TextReader> openSettingsFile(platform::FileSystem& files,
                                                       const std::string& path,
                                                       std::error_code& ec);
// The same from lines already in memory: those a save composed but could not write.
RunSettings runSettingsFromLines(std::span<const std::string> lines);

// The items start-up and Default Settings read: one a line, leading spaces
// skipped; as many as the file holds, at most fifteen. A comma is part of the item.
std::vector<std::string> readSettingsItems(platform::FileSystem& files, const std::string& path,
                                           std::error_code& ec);

// Start-up's reading of the items into the held values, in start-up's order.
// Items that are missing leave their values as they were.
void applySettingsItems(HeldValues& held, const std::vector<std::string>& items);
// The directory lines alone: the path fields and the colours named in them.
void applyPathItems(HeldValues& held, const std::vector<std::string>& items);

}  // namespace orlavin::settings
