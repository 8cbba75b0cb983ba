#pragma once
// Turning a Category's folder into the list files its page writer reads:
// the listing, the image list (padded for tables) and, when paged, one list a page.

#include <string>

#include "generation/generation_context.h"
#include "generation/run_listener.h"
#include "platform/file_system.h"
#include "settings/program_paths.h"

namespace orlavin::generation {

struct ListFiles {
    std::string listing;    // htmldir1.tmp
    std::string imageList;  // htmldir.tmp
    std::string startDirectory;
    settings::PathStyle style = settings::PathStyle::Posix;

    explicit ListFiles(const settings::ProgramPaths& paths);
    std::string page(int number) const;  // dirN.tmp
};

// Whether the listed folder's list is padded to a multiple of five lines.
bool padsList(const GenerationContext& context);

// Writes the listing, then the image list of context.listedDirectory; deletes the listing.
void makeImageList(platform::FileSystem& files, const ListFiles& lists,
                   const GenerationContext& context, RunListener& listener);

// Splits the image list into page lists of context.pageSize lines, sets
// context.pageCount, and deletes the image list.
void splitIntoPages(platform::FileSystem& files, const ListFiles& lists, GenerationContext& context,
                    RunListener& listener);

// Removes whatever list files a Category left behind.
void removeListFiles(platform::FileSystem& files, const ListFiles& lists, int pageCount);

}  // namespace orlavin::generation
