#pragma once
// The values a generation run derives from the settings file and every page
// writer reads. One object lives for the whole program: what a run does not
// derive (the colours of a Category without a colour name) stays from the last run.

#include <optional>
#include <string>

#include "generation/run_listener.h"
#include "generation/writer_choice.h"
#include "settings/category.h"
#include "settings/program_paths.h"
#include "settings/settings_file.h"

namespace orlavin::generation {

struct ColourPair {
    std::string body;
    std::string text;
};

// The ColourTable: the page colours of a colour name, any letter case.
std::optional<ColourPair> lookupColour(std::string_view colourName);

struct CategoryState {
    std::string directory;
    std::string colourName;
    std::string bodyColour;
    std::string textColour;
    bool active = false;
    std::string url;  // FileUrl of the directory, only for an active Category
};

struct GenerationContext {
    paths::PathStyle style = paths::PathStyle::Posix;

    std::string controlDirectory;
    std::string controlScreenPath;      // empty when no control directory is set
    bool controlScreenCreated = false;  // by this run: only then do links go into it
    settings::DisplayOption displayStyle = settings::defaultDisplayOption();
    int pageSize = 0;                           // 0: no paging
    settings::PerCategory<bool> breakAreas;     // its digit is in Break Areas: paged
    settings::PerCategory<bool> styleOverride;  // its digit is in Style Override
    std::string netscapeDirectory;
    bool netscapeSet = false;
    bool tiling = false;
    std::string captionTail;
    std::string temp1Url;
    std::string temp2Url;

    settings::PerCategory<CategoryState> categories;

    // The Category being written.
    std::string listedDirectory;
    WriterChoice writer;
    int pageCount = 0;
};

// Step by step, as the run derives them.
// The per-Category directories and colours, lines 7 to 14, the display style's
// correction, the active flags, CaptionTail and PageSize.
void takeRunSettings(GenerationContext& context, const settings::RunSettings& settings);
// Folders that are not absolute (only a hand-edited settings file holds one)
// are taken from the start folder; whether a Category is active stays decided
// on the value as stored.
void makeFoldersAbsolute(GenerationContext& context, const settings::ProgramPaths& paths);
// Whether the start folder has a path, so that every page a run lists has its
// whole path; when not, the reason goes to the listener and Create does not start.
bool startFolderKnown(const settings::ProgramPaths& paths, RunListener& listener);
// ControlDirectory and the ControlScreen path.
void deriveControlScreen(GenerationContext& context);
// The URLs of the active Categories, then Temp1Url and Temp2Url.
void deriveUrls(GenerationContext& context, const settings::ProgramPaths& paths);

// The leading number of a text, 0 when it has none.
int leadingNumber(std::string_view text);

}  // namespace orlavin::generation
