/*
 * Turns the settings read for a run into the context values that page writers use. takeRunSettings
 * must come first, since it fills the folders, colours and active flags. makeFoldersAbsolute then
 * rewrites the folders but not those flags, and deriveControlScreen and deriveUrls build paths and
 * URLs from the result. They change the context in place, so a field that a run skips keeps its
 * earlier value.
 */
#include "generation/generation_context.h"

#include <array>
#include <climits>

#include "generation/run_errors.h"
#include "settings/text.h"

namespace orlavin::generation {

using paths::PathStyle;

namespace {

struct ColourRow {
    std::string_view name;
    std::string_view body;
    std::string_view text;
};

// Names stay in capitals because lookupColour upper-cases its input before comparing: "Gray" finds
// GRAY, but a row holding a small letter could not match.
constexpr std::array<ColourRow, 7> kColourTable = {{
    {"BLACK", "#000000", "#FFFFFF"},
    {"WHITE", "#FFFFFF", "#000000"},
    {"GRAY", "#BFBFBF", "#000000"},
    {"YELLOW", "#FFFF00", "#000000"},
    {"BLUE", "#0000FF", "#FFFFFF"},
    {"RED", "#FF0000", "#FFFFFF"},
    {"GREEN", "#228B22", "#FFFFFF"},
}};

}  // namespace

std::optional<ColourPair> lookupColour(std::string_view colourName) {
    const std::string upper = settings::asciiUpper(colourName);
    for (const ColourRow& row : kColourTable) {
        if (upper == row.name) {
            return ColourPair{std::string(row.body), std::string(row.text)};
        }
    }
    return std::nullopt;
}

// Skips spaces, then reads digits up to the first other character: "  25x" gives 25 and "-5" gives
// 0. For an empty or all-space text i is npos, so the loop never starts and the result is 0.
int leadingNumber(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value is at most INT_MAX before the next multiplication and
        // cannot overflow long long; 2147483648 gives 2147483647.
        if (value > INT_MAX) {
            return INT_MAX;
        }
    }
    return static_cast<int>(value);
}

void takeRunSettings(GenerationContext& context, const settings::RunSettings& settings) {
    // An unknown colour name falls back on this run's previous look-up.
    ColourPair previous;
    for (settings::Category which : settings::kCategories) {
        CategoryState& category = context.categories[which];
        const settings::CategoryValue& value = settings.categories[which];
        category.directory = value.directory;
        category.colourName = settings::asciiLower(value.colourName.value_or(""));
        if (value.colourName) {
            if (std::optional<ColourPair> pair = lookupColour(*value.colourName)) {
                // After BLUE, a later Category with an unknown name also gets #0000FF and #FFFFFF;
                // before any known name it gets empty strings.
                previous = *pair;
            }
            category.bodyColour = previous.body;
            category.textColour = previous.text;
        }
    }
    context.controlDirectory = settings.controlDirectory;
    // A run takes a letter it does not know as the default style.
    context.displayStyle = settings::displayOptionNamed(settings.displayStyle)
                               .value_or(settings::defaultDisplayOption());
    context.breakAreas = settings::categoriesNamedIn(settings.breakAreas);
    context.netscapeDirectory = settings.netscapeDirectory;
    context.tiling = settings::isOn(settings.switches.tiling);
    context.styleOverride = settings::categoriesNamedIn(settings.styleOverride);
    for (CategoryState& category : context.categories) {
        category.active = category.directory.size() > 2;
    }
    context.netscapeSet = context.netscapeDirectory.size() > 2;
    context.captionTail = "</CAPTION>";
    context.pageSize = leadingNumber(settings.pageBreaks);
}

void makeFoldersAbsolute(GenerationContext& context, const settings::ProgramPaths& paths) {
    context.controlDirectory =
        paths::absoluteFolder(context.controlDirectory, paths.startDirectory, context.style);
    for (CategoryState& category : context.categories) {
        category.directory =
            paths::absoluteFolder(category.directory, paths.startDirectory, context.style);
    }
}

bool startFolderKnown(const settings::ProgramPaths& paths, RunListener& listener) {
    if (!paths.startDirectory.empty()) {
        return true;
    }
    succeeded(listener, RunError::NoStartFolder, Step::FindStartFolder, paths.startDirectory);
    return false;
}

void deriveControlScreen(GenerationContext& context) {
    std::string& dir = context.controlDirectory;
    // Nothing chosen means no page: never write one into the root unasked.
    const bool chosen = !dir.empty();
    dir = paths::joinableFolder(dir, context.style);  // C:\ becomes C:, / nothing
    context.controlScreenPath =
        chosen ? paths::joinPath(dir, "orlavin.htm", context.style) : std::string();
}

void deriveUrls(GenerationContext& context, const settings::ProgramPaths& paths) {
    for (CategoryState& category : context.categories) {
        // An inactive Category keeps whatever url it had, so check active before reading url.
        if (category.active) {
            category.url = paths::fileUrl(category.directory, context.style);
        }
    }
    context.temp1Url = paths::fileUrl(paths.temp1Directory, context.style);
    context.temp2Url = paths::fileUrl(paths.temp2Directory, context.style);
}

}  // namespace orlavin::generation
