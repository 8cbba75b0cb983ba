#pragma once
// The one page writer: given the writer choice (a Category, its layout and
// whether it is paged), it writes that Category's pages from its literals, its
// tile pages, its link block on the control screen (pages/control_screen.h) and
// its lines in the history.
// It stands for all sixteen writers, BackgroundPageWriter to AssortedTableSeriesWriter.

#include <string>
#include <vector>
#include "generation/generation_context.h"

#include "generation/history_file.h"
#include "generation/image_filter.h"
#include "generation/run_listener.h"
#include "generation/writer_choice.h"
#include "platform/file_system.h"
#include "platform/image_shrinker.h"
#include "settings/program_paths.h"

namespace orlavin::pages {

// What a writer works with besides the context.
struct WriterEnvironment {
    const generation::GenerationContext& context;
    const settings::ProgramPaths& paths;
    platform::FileSystem& files;
    generation::HistoryFile& history;
    const std::vector<std::string>& imageList;  // the whole list; a series takes its pages
    generation::RunListener& listener;
    platform::ImageShrinker& shrinker;  // small versions of large images, where a style shows them
};

void writeCategoryPages(const generation::WriterChoice& choice, WriterEnvironment& env);

// The folders that writer creates files in: the Category's own, and the
// folder of its tile pages when it tiles.
std::vector<std::string> foldersWrittenBy(const generation::WriterChoice& choice,
                                          const generation::GenerationContext& context,
                                          const settings::ProgramPaths& paths);

}  // namespace orlavin::pages
