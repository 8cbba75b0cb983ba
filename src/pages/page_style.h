#pragma once
// A style of pages, as a run writes it: the control screen's head and footer,
// the folders a Category's pages are written to, the image list with what else
// the style shows of each image, and a Category's pages. One object per style
// (pages/classic_pages.h, pages/modern_pages.h); their names, captions and help
// are settings/page_styles.h's.

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "generation/generation_context.h"
#include "generation/history_file.h"
#include "generation/image_filter.h"
#include "generation/run_listener.h"
#include "generation/writer_choice.h"
#include "pages/category_writer.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "settings/page_styles.h"
#include "settings/program_paths.h"

namespace orlavin::pages {

class PageStyle {
  public:
    virtual ~PageStyle() = default;

    // The control screen as pages/control_screen.h writes it: an empty path is no page.
    virtual std::error_code writeControlScreenHead(platform::FileSystem& files,
                                                   generation::HistoryFile& history,
                                                   const std::string& path,
                                                   bool& created) const = 0;
    virtual std::error_code writeControlScreenFooter(platform::FileSystem& files,
                                                     generation::HistoryFile& history,
                                                     const generation::GenerationContext& context,
                                                     platform::Clock& clock) const = 0;

    // The folders the chosen writer creates files in.
    virtual std::vector<std::string> foldersWrittenBy(
        const generation::WriterChoice& choice, const generation::GenerationContext& context,
        const settings::ProgramPaths& paths) const = 0;

    // The listed folder's image list (generation::makeImageList), with whatever the style
    // shows of each image read with it, every file once; that is kept for the next
    // writeCategoryPages.
    virtual std::vector<std::string> listImages(platform::FileSystem& files,
                                                const generation::GenerationContext& context,
                                                generation::ImageFilter& filter,
                                                generation::RunListener& listener) = 0;
    // The Category's pages over env.imageList, the list listImages made, its block on the
    // control screen and its lines in the history.
    virtual void writeCategoryPages(const generation::WriterChoice& choice,
                                    WriterEnvironment& env) = 0;
};

// A fresh object of the style, for one run.
std::unique_ptr<PageStyle> makePageStyle(settings::PageStyle style);

}  // namespace orlavin::pages
