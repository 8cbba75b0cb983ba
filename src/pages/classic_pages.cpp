/*
 * Supplies the classic look behind the PageStyle interface by passing each call on to a free
 * function of the pages or generation namespace. The class has no fields, so whatever has to last
 * from one step to the next travels in the arguments: the context, the history and the `created`
 * flag. The head has to be written before Category links or the footer, since those are appended
 * to the file the head creates.
 */
#include "pages/classic_pages.h"

#include "generation/image_list.h"
#include "pages/control_screen.h"

namespace orlavin::pages {

namespace {

class ClassicPages final : public PageStyle {
  public:
    std::error_code writeControlScreenHead(platform::FileSystem& files,
                                           generation::HistoryFile& history,
                                           const std::string& path, bool& created) const override {
        // The pages:: prefix is needed here and in the methods below: inside the class the bare
        // name finds the member itself, not the free function.
        return pages::writeControlScreenHead(files, history, path, created);
    }
    std::error_code writeControlScreenFooter(platform::FileSystem& files,
                                             generation::HistoryFile& history,
                                             const generation::GenerationContext& context,
                                             platform::Clock& clock) const override {
        return pages::writeControlScreenFooter(files, history, context, clock);
    }
    // The Category's own folder, and its tile pages' folder when it tiles.
    std::vector<std::string> foldersWrittenBy(const generation::WriterChoice& choice,
                                              const generation::GenerationContext& context,
                                              const settings::ProgramPaths& paths) const override {
        return pages::foldersWrittenBy(choice, context, paths);
    }
    std::vector<std::string> listImages(platform::FileSystem& files,
                                        const generation::GenerationContext& context,
                                        generation::ImageFilter& filter,
                                        generation::RunListener& listener) override {
        return generation::makeImageList(files, context, filter, listener);
    }
    void writeCategoryPages(const generation::WriterChoice& choice,
                            WriterEnvironment& env) override {
        pages::writeCategoryPages(choice, env);
    }
};

}  // namespace

// The caller owns the result and sees only PageStyle, as the class is local to this source.
std::unique_ptr<PageStyle> makeClassicPages() {
    return std::make_unique<ClassicPages>();
}

}  // namespace orlavin::pages
