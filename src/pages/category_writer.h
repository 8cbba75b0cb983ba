#pragma once
// The one page writer: given a Category's literals, a layout and whether the
// Category is paged, it writes that Category's pages, its tile pages, its block
// on the control screen and its lines in the history.

#include "generation/generation_context.h"
#include "generation/history_file.h"
#include "generation/image_list.h"
#include "generation/run_listener.h"
#include "pages/category_literals.h"
#include "platform/file_system.h"
#include "settings/program_paths.h"

namespace orlavin::pages {

enum class Layout { List, Table };

// What a writer works with besides the context.
struct WriterEnvironment {
    const generation::GenerationContext& context;
    const settings::ProgramPaths& paths;
    platform::FileSystem& files;
    generation::HistoryFile& history;
    const generation::ListFiles& lists;
    generation::RunListener& listener;
};

void writeCategoryPages(const CategoryLiterals& literals, Layout layout, bool series,
                        WriterEnvironment& env);

}  // namespace orlavin::pages
