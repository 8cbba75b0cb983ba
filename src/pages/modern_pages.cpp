/*
 * Carries out the modern page style by passing each step to the function that does the writing,
 * and keeps what one step learns for the next. Details of the images are gathered while the list
 * is made and read again when the pages are written, so listImages has to run before
 * writeCategoryPages, for the same Category. The control screen calls are const and use none of
 * that state.
 */
#include "pages/modern_pages.h"

#include "generation/image_list.h"
#include "pages/modern_control_screen.h"
#include "pages/modern_page.h"

namespace orlavin::pages {

namespace {

class ModernPages final : public PageStyle {
  public:
    std::error_code writeControlScreenHead(platform::FileSystem& files,
                                           generation::HistoryFile& history,
                                           const std::string& path, bool& created) const override {
        return writeModernControlScreenHead(files, history, path, created);
    }
    std::error_code writeControlScreenFooter(platform::FileSystem& files,
                                             generation::HistoryFile& history,
                                             const generation::GenerationContext& context,
                                             platform::Clock& clock) const override {
        return writeModernControlScreenFooter(files, history, context, clock);
    }
    std::vector<std::string> foldersWrittenBy(const generation::WriterChoice& choice,
                                              const generation::GenerationContext& context,
                                              const settings::ProgramPaths&) const override {
        return {context.categories[choice.category].directory};
    }
    std::vector<std::string> listImages(platform::FileSystem& files,
                                        const generation::GenerationContext& context,
                                        generation::ImageFilter& filter,
                                        generation::RunListener& listener) override {
        // The details come from the same pass that makes the list, so the two match by position.
        return generation::makeImageList(files, context, filter, listener, &details_);
    }
    void writeCategoryPages(const generation::WriterChoice& choice,
                            WriterEnvironment& env) override {
        // Only AssortedImages fills this again below; without the clearing, small versions made
        // for an earlier Category would be handed on with buttons, bars or backgrounds.
        small_.clear();
        // Buttons, bars and backgrounds are shown as they are (a background tiles itself).
        if (choice.category == settings::Category::AssortedImages) {
            small_ = generation::makeSmallVersions(
                {env.files, env.history, env.shrinker, env.listener, env.context.style},
                env.context.categories[choice.category].directory, env.imageList, details_);
        }
        // env.imageList must still be in the order listImages returned, or cards would show
        // another image's details.
        writeModernCategoryPages(choice, env, details_, small_);
    }

  private:
    std::vector<generation::ImageDetails> details_;  // of the last list, in its order
    generation::SmallVersionList small_;             // of the last list's large images
};

}  // namespace

std::unique_ptr<PageStyle> makeModernPages() {
    return std::make_unique<ModernPages>();
}

}  // namespace orlavin::pages
