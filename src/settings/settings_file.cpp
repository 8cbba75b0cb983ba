/*
 * Turns the held values into the lines of the settings file and back, both ways walking
 * kSettingsLines by index, so a line's position decides what it means and its key is not compared
 * on reading. A save composes the lines, writes them unless the file holds them already, and then
 * looks for a browser program. Reading starts in openSettingsFile and splits in two:
 * readRunSettings fills a RunSettings for a generation run, while readSettingsItems gives the raw
 * items that applySettingsItems puts into the held values. Adding or moving a table row therefore
 * affects the composer and both readers together.
 */
#include "settings/settings_file.h"

#include "platform/read_plain_file.h"
#include "platform/write_text_file.h"
#include "settings/switches.h"
#include "settings/text.h"

namespace orlavin::settings {

namespace {

std::string digitsOf(std::string_view line) {
    return std::string(trimTrailingSpaces(afterEquals(line)));
}

// Ticks each box whose Category's digit the held line names; true when any is ticked.
template <typename Categories>
bool tickBoxesFromLine(std::string_view line, const Categories& categories,
                       PerCategory<bool>& boxes) {
    // Each box of the given categories is overwritten, so a line that names none of them clears
    // them all and returns false. Boxes of categories outside the list are not touched.
    const PerCategory<bool> named = categoriesNamedIn(digitsOf(line), categories);
    bool any = false;
    for (Category category : categories) {
        boxes[category] = named[category];
        any = any || named[category];
    }
    return any;
}

}  // namespace

std::optional<std::string> findBrowserProgram(const std::string& netscapeDirectory,
                                              paths::PathStyle style, platform::FileSystem& files,
                                              std::error_code& ec) {
    // Cleared first, so that a nullopt with ec empty means that no browser is there, and a nullopt
    // with ec set means that the search broke off.
    ec.clear();
    for (const std::string_view name : paths::factsOf(style).browserPrograms) {
        std::string program = paths::joinPath(netscapeDirectory, name, style);
        if (files.kindOf(program, ec) == platform::FileKind::Regular) {
            return program;
        }
        // A failed look-up ends the search at once. Going on to the next name could return a later
        // program although the preferred one may be there.
        if (ec) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The Break Areas, Netscape and Style Override lines are held whole, key included, and are copied
// as they stand; the other kinds are put together from the key and a value. Prefixing def.key to a
// held line would write the key twice.
SettingsLines composeSettings(const HeldValues& held, paths::PathStyle style) {
    SettingsLines lines;
    for (int i = 0; i < kSettingsLineCount; ++i) {
        const SettingsLine& def = kSettingsLines[i];
        std::string& line = lines[i];
        switch (def.kind) {
            case LineKind::ControlDirectory: {
                // Start-up cuts a leading bracket part off this line too: an
                // empty one keeps a folder that begins with "[" whole.
                const std::string folder = paths::storedDirectory(held.controlPath, style);
                // With an empty bracket in front, the folder "[OLD]" is written as "[][OLD]", and
                // splitCategoryValue takes off just the first pair.
                line = std::string(def.key) + (folder.starts_with('[') ? "[]" : "") + folder;
                break;
            }
            case LineKind::CategoryDirectory: {
                line = def.key;
                const std::string& colour = held.categoryColours[def.category];
                const std::string folder =
                    paths::storedDirectory(held.categoryPaths[def.category], style);
                // A folder that begins with "[" gets an empty colour part, so
                // that its own bracket is not read back as a colour.
                if (!colour.empty() || folder.starts_with('[')) {
                    // The colour RED with the folder C:\GIFS gives "[RED]C:\GIFS". A folder "[X]"
                    // gives "[RED][X]" with that colour and "[][X]" without one; in both the first
                    // "]" ends the colour part.
                    line += "[" + colour + "]";
                }
                line += folder;
                break;
            }
            case LineKind::DisplayStyle:
                line = std::string(def.key) + std::string(displayStyleLetter(held.displayOption));
                break;
            case LineKind::PageBreaks:
                line = std::string(def.key) + std::string(held.pageBreaks());
                break;
            case LineKind::BreakAreas:
                line = held.breakAreasLine;
                break;
            case LineKind::Netscape:
                line = held.netscapeLine;
                break;
            case LineKind::Switch:
                line = std::string(def.key) + held.switches[def.which];
                break;
            case LineKind::StyleOverride:
                line = held.styleOverrideLine;
                break;
            case LineKind::Logo:
                line = std::string(def.key) + held.logoFlag;
                break;
        }
    }
    return lines;
}

std::error_code writeSettingsFile(platform::FileSystem& files, const std::string& path,
                                  const SettingsLines& lines, bool* opened) {
    // Start-up and every Create save the values they read: a file that holds
    // them already is left as it is, with no new file and no wait for the disk.
    if (platform::fileHoldsLines(files, path, lines, kSettingsFileLimit)) {
        // Reported as opened although no new file was made: the save did not fail, so the folder
        // must not look like the obstacle.
        if (opened != nullptr) {
            *opened = true;
        }
        return {};
    }
    return platform::writeTextFile(files, path, platform::WriteMode::Replace, lines, opened);
}

// The lines are composed before the browser check, so when the check switches Launch off, the
// lines just written still hold the earlier value, and the change reaches the file with a later
// save. The check runs and `composed` is filled even when the write failed, which lets a caller go
// on with runSettingsFromLines.
std::error_code saveSettings(HeldValues& held, const ProgramPaths& paths,
                             platform::FileSystem& files, SettingsLines* composed,
                             SaveFailure* failure) {
    const SettingsLines lines = composeSettings(held, paths.style);
    const std::error_code ec = writeSettingsOf(paths, files, lines, failure);
    checkBrowser(held, paths, files);
    if (composed != nullptr) {
        *composed = lines;
    }
    return ec;
}

std::error_code writeSettingsOf(const ProgramPaths& paths, platform::FileSystem& files,
                                const SettingsLines& lines, SaveFailure* failure) {
    if (paths.configDirectory.empty()) {
        if (failure != nullptr) {
            *failure = missingSettingsFolder(paths);
        }
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    // Starts false, so a write that fails without reporting a new file is put down to the folder
    // by saveFailureOf.
    bool opened = false;
    const std::error_code ec = writeSettingsFile(files, paths.settingsFile, lines, &opened);
    if (ec && failure != nullptr) {
        *failure = saveFailureOf(paths, ec, opened);
    }
    return ec;
}

SaveFailure missingSettingsFolder(const ProgramPaths& paths) {
    // The path stays empty in this case, as there is no folder to name to the user.
    if (paths.unmadeConfigDirectory.empty()) {
        return {"", "the system names no folder for the settings"};
    }
    return {paths.unmadeConfigDirectory, "cannot make the settings folder"};
}

SaveFailure saveFailureOf(const ProgramPaths& paths, std::error_code ec, bool opened) {
    if (opened) {
        return {paths.settingsFile, ec.message()};
    }
    return {paths.configDirectory,
            ec.message() + ": Orlavin saves the settings by making a new file in this folder"};
}

// The box is disabled after a failed search too; only the Launch switch is spared then, so a
// passing disk error does not lose the user's choice. Finding a browser later enables the box
// again but does not switch Launch back on.
void checkBrowser(HeldValues& held, const ProgramPaths& paths, platform::FileSystem& files) {
    std::error_code ec;
    held.browserBoxEnabled =
        findBrowserProgram(runValue(held.netscapeLine), paths.style, files, ec).has_value();
    if (!held.browserBoxEnabled && !ec) {  // a failed search leaves Launch as it is
        held.switches.launch = kSwitchOff;
    }
}

CategoryValue splitCategoryValue(std::string_view value) {
    // Only a leading "[" opens a colour part, as the writer puts it; any other
    // bracket belongs to the directory.
    const size_t close = value.find(']');
    // A value such as "C:\A]B", or "[ABC" with no closing bracket, is a directory from its first
    // character to its last.
    if (value.empty() || value.front() != '[' || close == std::string_view::npos) {
        return {std::string(value), std::nullopt};
    }
    std::string directory(value.substr(close + 1));
    // "[][OLD]" closes at index 1 and gives the directory "[OLD]" with no colour; "[RED]C:\GIFS"
    // closes at 4 and gives the colour "RED", three characters from index 1.
    if (close == 1) {
        return {std::move(directory), std::nullopt};
    }
    return {std::move(directory), std::string(value.substr(1, close - 1))};
}

// Only the first "=" divides, so a folder may hold one itself: "Key=a=b  " gives "a=b". Spaces
// straight after the "=" are kept.
std::string runValue(std::string_view line) {
    const size_t eq = line.find('=');
    const std::string_view value = eq == std::string_view::npos ? line : line.substr(eq + 1);
    return std::string(trimTrailingSpaces(value));
}

// Lines are matched by position, and those past kRunSettingsLineCount are ignored. Fields whose
// line is missing keep their defaults, and linesRead tells the caller how far the lines went.
RunSettings runSettingsFromLines(std::span<const std::string> lines) {
    RunSettings settings;
    for (size_t i = 0; i < lines.size() && i < kRunSettingsLineCount; ++i) {
        const SettingsLine& def = kSettingsLines[i];
        std::string value = runValue(lines[i]);
        switch (def.kind) {
            case LineKind::ControlDirectory:
                // The line is read whole, but for the empty bracket a save puts
                // before a folder that begins with "[".
                settings.controlDirectory = value.starts_with("[]") ? value.substr(2) : value;
                break;
            case LineKind::CategoryDirectory: {
                CategoryValue category = splitCategoryValue(value);
                category.directory = std::string(trimTrailingSpaces(category.directory));
                settings.categories[def.category] = std::move(category);
                break;
            }
            case LineKind::DisplayStyle:
                settings.displayStyle = asciiUpper(value);
                break;
            case LineKind::PageBreaks:
                settings.pageBreaks = std::move(value);
                break;
            case LineKind::BreakAreas:
                settings.breakAreas = std::move(value);
                break;
            case LineKind::Netscape:
                settings.netscapeDirectory = std::move(value);
                break;
            case LineKind::Switch:
                settings.switches[def.which] = std::move(value);
                break;
            case LineKind::StyleOverride:
                settings.styleOverride = std::move(value);
                break;
            case LineKind::Logo:
                break;
        }
        settings.linesRead = static_cast<int>(i) + 1;
    }
    return settings;
}

// The whole text is read before the first line is handed out, and the reader takes it over. A null
// result goes with ec set, so callers need test only the pointer.
std::unique_ptr<platform::TextReader> openSettingsFile(platform::FileSystem& files,
                                                       const std::string& path,
                                                       std::error_code& ec) {
    std::string text = platform::readPlainFile(files, path, kSettingsFileLimit, ec);
    return ec ? nullptr : std::make_unique<platform::TextReader>(std::move(text));
}

RunSettings readRunSettings(platform::FileSystem& files, const std::string& path,
                            std::error_code& ec) {
    auto in = openSettingsFile(files, path, ec);
    if (!in) {
        return {};
    }
    std::vector<std::string> lines;
    std::string line;
    // The count is tested first, so no further line is read once there are enough.
    while (lines.size() < kRunSettingsLineCount && in->readLine(line)) {
        lines.push_back(line);
    }
    RunSettings settings = runSettingsFromLines(lines);
    ec = in->error();
    // A file that ends early is an error of its own, yet the settings read so far are still
    // returned. A reader's error comes before it, so a broken read is not reported as a short
    // file.
    if (!ec && settings.linesRead < kRunSettingsLineCount) {
        ec = std::make_error_code(std::errc::no_message_available);
    }
    return settings;
}

std::vector<std::string> readSettingsItems(platform::FileSystem& files, const std::string& path,
                                           std::error_code& ec) {
    std::vector<std::string> items;
    auto in = openSettingsFile(files, path, ec);
    if (!in) {
        return items;
    }
    std::string line;
    while (items.size() < kSettingsLineCount && in->readLine(line)) {
        const size_t start = line.find_first_not_of(' ');
        // A blank line becomes an empty item and is not dropped, since dropping it would shift
        // each later item onto the wrong table row.
        items.push_back(start == std::string::npos ? std::string() : line.substr(start));
    }
    ec = in->error();
    return items;
}

// The directory rows are left to applyPathItems, which can also be called alone. tickLaunchBox
// comes last, when the Netscape line and the switches already hold what the items gave.
void applySettingsItems(HeldValues& held, const std::vector<std::string>& items) {
    for (size_t i = 0; i < items.size() && i < kSettingsLines.size(); ++i) {
        const SettingsLine& def = kSettingsLines[i];
        const std::string& item = items[i];
        switch (def.kind) {
            case LineKind::ControlDirectory:
            case LineKind::CategoryDirectory:
                break;  // applyPathItems below
            case LineKind::DisplayStyle:
                held.displayOption = displayOptionOf(item);
                break;
            case LineKind::PageBreaks:
                held.pageBreaksOption = pageBreaksOptionOf(item);
                break;
            case LineKind::BreakAreas:
                // A line that names a box is rebuilt from the boxes, else kept as it stands.
                held.breakAreasLine = tickBoxesFromLine(item, kCategories, held.breakBoxes)
                                          ? breakAreasLineFromBoxes(held)
                                          : item;
                break;
            case LineKind::Netscape:
                held.netscapeLine = item;
                break;
            case LineKind::Switch:
                held.switches[def.which] = asciiUpper(trimTrailingSpaces(afterEquals(item)));
                break;
            case LineKind::StyleOverride:
                // Works as for Break Areas, but over kTwoLayoutCategories alone, so the override
                // boxes of other categories stay as they were.
                held.styleOverrideLine =
                    tickBoxesFromLine(item, kTwoLayoutCategories, held.overrideBoxes)
                        ? styleOverrideLineFromBoxes(held)
                        : item;
                break;
            case LineKind::Logo:
                // Only the first character counts, and an empty value gives an empty flag.
                held.logoFlag = asciiUpper(afterEquals(item).substr(0, 1));
                break;
        }
    }
    applyPathItems(held, items);
    tickLaunchBox(held);
}

void applyPathItems(HeldValues& held, const std::vector<std::string>& items) {
    for (size_t i = 0; i < items.size() && i < kSettingsLines.size(); ++i) {
        const SettingsLine& def = kSettingsLines[i];
        if (def.kind != LineKind::ControlDirectory && def.kind != LineKind::CategoryDirectory) {
            continue;
        }
        CategoryValue value = splitCategoryValue(afterEquals(items[i]));
        if (def.kind == LineKind::ControlDirectory) {
            // "[RED]C:\ART" fills the field with "C:\ART", whereas runSettingsFromLines keeps that
            // value whole.
            held.controlPath = std::move(value.directory);  // a bracket part only cuts it
            continue;
        }
        held.categoryPaths[def.category] = std::move(value.directory);
        // A line without a colour, or with the empty "[]", leaves the colour held before in place;
        // it does not clear it.
        if (value.colourName) {
            held.categoryColours[def.category] = asciiUpper(*value.colourName);
        }
    }
}

}  // namespace orlavin::settings
