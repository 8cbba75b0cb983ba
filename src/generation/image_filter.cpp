/*
 * Narrows a folder's file names to those that count as images and, on request, gathers what the
 * start of each kept file tells. With the classic types the name alone decides, and nothing is
 * reported; otherwise a listed extension leads to a read, and the facts found in those bytes
 * decide. Files that fail the read or hold no image are tallied while the names are walked, then
 * told to the listener in one go at the end.
 */
#include "generation/image_filter.h"

#include <algorithm>
#include <array>

#include "images/image_facts.h"
#include "settings/text.h"

namespace orlavin::generation {

// The match may sit anywhere in the name: "a.jpg.txt" passes, "a.jpeg" does not.
bool isClassicImageName(std::string_view name) {
    const std::string upper = settings::asciiUpper(name);
    return settings::contains(upper, ".GIF") || settings::contains(upper, ".JPG");
}

// Only what follows the last dot counts, in lower case, so "a.b.PNG" is looked up as "png": the
// list must hold lower-case entries without a dot.
bool hasListedExtension(std::string_view name, const std::vector<std::string>& extensions) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string extension = settings::asciiLower(name.substr(dot + 1));
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::string describeFiles(size_t count, const std::vector<std::string>& names, std::string_view one,
                          std::string_view many) {
    std::string text = count == 1 ? "1 file " + std::string(one)
                                  : std::to_string(count) + " files " + std::string(many);
    text += ": ";
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    // With 7 files counted and 5 names kept, the text ends in "and 2 more".
    if (count > names.size()) {
        text += " and " + std::to_string(count - names.size()) + " more";
    }
    return text;
}

void noteFile(std::vector<std::string>& names, size_t& count, const std::string& name) {
    if (names.size() < kNamesReported) {
        names.push_back(name);
    }
    ++count;
}

void ImageFilter::keepImages(const std::string& folder, std::vector<std::string>& names,
                             std::vector<ImageDetails>* details) {
    if (details) {
        details->clear();
    }
    if (types_.classic) {
        std::erase_if(names, [](const std::string& name) { return !isClassicImageName(name); });
        if (details) {
            // The name decides; what the start tells is shown where it can be read.
            details->resize(names.size());
            for (size_t i = 0; i < names.size(); ++i) {
                // A failed read drops no name here: its entry stays, with an unknown size, so both
                // lists keep the same length.
                readDetails(folder, names[i], (*details)[i]);
            }
        }
        return;
    }
    // The tallies belong to one folder and start again here; reported_ lasts across calls.
    notImages_.clear();
    unreadable_.clear();
    notImageCount_ = unreadableCount_ = 0;
    ImageDetails read;
    size_t kept = 0;
    if (details) {
        details->reserve(names.size());
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (!isImage(folder, names[i], read)) {
            continue;
        }
        if (details) {
            details->push_back(read);
        }
        // Kept names move down over those left out: if only 0 and 2 of three stay, 2 moves to 1.
        // The test avoids moving a string onto itself, which could lose its text.
        if (kept != i) {
            names[kept] = std::move(names[i]);
        }
        ++kept;
    }
    names.resize(kept);
    report(folder);
}

bool ImageFilter::readDetails(const std::string& folder, const std::string& name,
                              ImageDetails& details) {
    // The caller reuses one object for many files, so nothing of the previous file may remain.
    details = {};
    std::array<char, images::kHeadBytes> head;
    size_t got = 0;
    if (const std::error_code ec = files_.readStart(paths::joinPath(folder, name, style_), head,
                                                    got, &details.fileSize, &details.identity)) {
        readError_ = ec;
        details.fileSize = platform::kUnknownSize;
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    // Assigns the base part only: the size and identity filled in by readStart stay.
    static_cast<images::ImageFacts&>(details) = images::readImageFacts({bytes, got});
    return true;
}

bool ImageFilter::isImage(const std::string& folder, const std::string& name,
                          ImageDetails& details) {
    // Tested first, so a file with another extension is neither opened nor reported.
    if (!hasListedExtension(name, types_.extensions)) {
        return false;
    }
    if (!readDetails(folder, name, details)) {
        noteFile(unreadable_, unreadableCount_, name);
        return false;
    }
    if (details.type == images::ImageType::None) {
        noteFile(notImages_, notImageCount_, name);
        return false;
    }
    return true;
}

void ImageFilter::report(const std::string& folder) {
    // The folder is entered in the set only when it has something to report, since the counts are
    // tested first.
    if ((notImageCount_ == 0 && unreadableCount_ == 0) || !reported_.insert(folder).second) {
        return;  // a folder chosen for two Categories is reported once
    }
    if (notImageCount_ > 0) {
        listener_.passedOver(
            {Step::CheckImages, folder,
             describeFiles(notImageCount_, notImages_, "is not an image", "are not images")});
    }
    if (unreadableCount_ > 0) {
        listener_.passedOver({Step::CheckImages, folder,
                              describeFiles(unreadableCount_, unreadable_,
                                            "could not be read (" + readError_.message() + ")",
                                            "could not be read (" + readError_.message() + ")")});
    }
}

}  // namespace orlavin::generation
