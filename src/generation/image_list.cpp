#include "generation/image_list.h"

#include "generation/folder_listing.h"
#include "platform/write_text_file.h"
#include "settings/text.h"

namespace orlavin::generation {

namespace {

bool isImageName(std::string_view line) {
    const std::string upper = settings::asciiUpper(line);
    return settings::contains(upper, ".GIF") || settings::contains(upper, ".JPG");
}

void removeQuietly(platform::FileSystem& files, const std::string& path, RunListener& listener) {
    const std::error_code ec = files.removeFile(path);
    if (ec != std::errc::no_such_file_or_directory) {
        succeeded(listener, ec, "delete list file", path);
    }
}

}  // namespace

ListFiles::ListFiles(const settings::ProgramPaths& paths)
    : listing(paths.inStartDirectory("htmldir1.tmp")),
      imageList(paths.inStartDirectory("htmldir.tmp")),
      startDirectory(paths.startDirectory),
      style(paths.style) {}

std::string ListFiles::page(int number) const {
    return settings::joinPath(startDirectory, "dir" + std::to_string(number) + ".tmp", style);
}

bool padsList(const GenerationContext& context) {
    // Decided by comparing folders, not by the Category being written: a list
    // in the Backgrounds folder is padded whatever its layout.
    for (settings::Category category : settings::kCategories) {
        const bool table =
            !settings::hasTwoLayouts(category) ||
            context.styleOverride.find(settings::digitOf(category)) != std::string::npos;
        if (table && context.listedDirectory == context.categories[category].directory) {
            return true;
        }
    }
    return false;
}

void makeImageList(platform::FileSystem& files, const ListFiles& lists,
                   const GenerationContext& context, RunListener& listener) {
    succeeded(listener,
              platform::writeTextFile(files, lists.listing, platform::WriteMode::Create,
                                      listFolder(files, context.listedDirectory, listener)),
              "write listing", lists.listing);

    std::error_code ec;
    long imageCount = 0;
    auto out = files.createText(lists.imageList, ec);
    succeeded(listener, ec, "create image list", lists.imageList);
    if (auto in = files.openText(lists.listing, ec)) {
        std::string line;
        while (in->readLine(line)) {
            if (isImageName(line)) {
                ++imageCount;
                if (out) {
                    out->writeLine(line);
                }
            }
        }
        succeeded(listener, in->error(), "read listing", lists.listing);
    } else {
        succeeded(listener, ec, "read listing", lists.listing);
    }
    if (out) {
        if (padsList(context) && imageCount % 5 != 0) {
            for (long i = imageCount % 5; i < 5; ++i) {
                out->writeLine(" ");
            }
        }
        succeeded(listener, out->close(), "write image list", lists.imageList);
    }
    removeQuietly(files, lists.listing, listener);
}

void splitIntoPages(platform::FileSystem& files, const ListFiles& lists, GenerationContext& context,
                    RunListener& listener) {
    int page = 1;
    context.pageCount = 1;
    std::error_code ec;
    auto out = files.createText(lists.page(page), ec);
    succeeded(listener, ec, "create page list", lists.page(page));
    if (auto in = files.openText(lists.imageList, ec)) {
        std::string line;
        long count = 0;
        while (in->readLine(line)) {
            if (count == context.pageSize) {
                if (out) {
                    succeeded(listener, out->close(), "write page list", lists.page(page));
                }
                count = 0;
                ++page;
                ++context.pageCount;
                out = files.createText(lists.page(page), ec);
                succeeded(listener, ec, "create page list", lists.page(page));
            }
            if (out) {
                out->writeLine(line);
            }
            ++count;
        }
        succeeded(listener, in->error(), "read image list", lists.imageList);
    } else {
        succeeded(listener, ec, "read image list", lists.imageList);
    }
    if (out) {
        succeeded(listener, out->close(), "write page list", lists.page(page));
    }
    removeQuietly(files, lists.imageList, listener);
}

void removeListFiles(platform::FileSystem& files, const ListFiles& lists, int pageCount) {
    IgnoringListener quiet;
    removeQuietly(files, lists.listing, quiet);
    removeQuietly(files, lists.imageList, quiet);
    for (int page = 1; page <= pageCount; ++page) {
        removeQuietly(files, lists.page(page), quiet);
    }
}

}  // namespace orlavin::generation
