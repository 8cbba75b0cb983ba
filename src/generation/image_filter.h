#pragma once
// Which of a folder's files a Category lists as images, by the chosen image
// types: the classic test of the name, or a list of extensions and a look at
// the start of each such file. Files with a listed extension that hold no
// image are left out and reported once a folder a run.

#include <set>
#include <string>
#include <vector>

#include "generation/run_listener.h"
#include "images/image_facts.h"
#include "paths/paths.h"
#include "platform/file_system.h"
#include "settings/options.h"

namespace orlavin::generation {

// The classic test: the name holds ".GIF" or ".JPG", any letter case.
bool isClassicImageName(std::string_view name);
// The name ends in "." and one of the extensions, any letter case.
bool hasListedExtension(std::string_view name, const std::vector<std::string>& extensions);

// What a modern page shows of an image besides its name: the facts the start
// of its file tells, and its size.
struct ImageDetails : images::ImageFacts {
    std::uint64_t fileSize = platform::kUnknownSize;
    // Known when the read took the size from the file (one that filled the head).
    platform::FileIdentity identity;
};

// How many names of the files left out a report gives before their count.
inline constexpr size_t kNamesReported = 5;

// "3 files are not images: a.png, b.png, c.png"; past kNamesReported the count
// says how many more there are.
std::string describeFiles(size_t count, const std::vector<std::string>& names, std::string_view one,
                          std::string_view many);
// Counts a file for describeFiles, keeping its name among the first.
void noteFile(std::vector<std::string>& names, size_t& count, const std::string& name);

class ImageFilter {
  public:
    ImageFilter(platform::FileSystem& files, const settings::ImageTypes& types,
                paths::PathStyle style, RunListener& listener)
        : files_(files), types_(types), style_(style), listener_(listener) {}

    // Keeps the names of `folder` that are images, in their order. With `details`, also each
    // kept image's details, in the same order: every file is read once, whatever decides.
    void keepImages(const std::string& folder, std::vector<std::string>& names,
                    std::vector<ImageDetails>* details = nullptr);

  private:
    // Reads the start of a file: false when it cannot be read (reported with a list of types).
    bool readDetails(const std::string& folder, const std::string& name, ImageDetails& details);
    bool isImage(const std::string& folder, const std::string& name, ImageDetails& details);
    void report(const std::string& folder);

    platform::FileSystem& files_;
    const settings::ImageTypes& types_;
    paths::PathStyle style_;
    RunListener& listener_;
    std::set<std::string> reported_;  // folders whose files left out were reported this run

    // The folder being filtered: what it left out.
    std::vector<std::string> notImages_;
    size_t notImageCount_ = 0;
    std::vector<std::string> unreadable_;
    size_t unreadableCount_ = 0;
    std::error_code readError_;
};

}  // namespace orlavin::generation
