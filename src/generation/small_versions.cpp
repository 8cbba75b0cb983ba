/*
 * Makes reduced copies of a folder's large images and tells the caller which list entries have
 * one. For each image that qualifies, Maker first looks for a copy kept from the last run, and
 * only then has the shrinker make one and writes it as a listed file. The subfolder is settled
 * when the first new copy is ready, and that answer holds for the rest of the run. An image
 * without an entry in the result simply has no small version, whether it was not large, could not
 * be read or could not be written.
 */
#include "generation/small_versions.h"

#include <algorithm>
#include <array>

#include "generation/image_list.h"
#include "generation/owned_file.h"
#include "generation/run_errors.h"
#include "generation/small_version_names.h"

namespace orlavin::generation {

namespace {

// Holds the state of one pass over one folder. It keeps references to the tools and the folder's
// path, so both must outlive it.
class Maker {
  public:
    Maker(const SmallVersionTools& tools, const std::string& folder)
        : tools_(tools),
          folder_(folder),
          smallFolder_(paths::joinPath(folder, kSmallVersionFolder, tools.style)) {}

    // Walks the list and the details by the same index and stops at the shorter, as padding lines
    // have no details. Indices are added in rising order, which SmallVersionList::find needs for
    // its binary search.
    void run(const std::vector<std::string>& list, const std::vector<ImageDetails>& details,
             SmallVersionList& made) {
        for (size_t i = 0; i < list.size() && i < details.size(); ++i) {
            // The length test leaves out padding lines, which are shorter than any image name.
            if (list[i].size() < kShortestName || !isLargeImage(details[i])) {
                continue;
            }
            platform::PixelFormat format{};
            if (!pixelFormatOf(details[i].type, format)) {
                continue;
            }
            if (!tools_.history.mayCreate()) {
                break;  // stopped, or the history is full: told once already
            }
            std::string name = smallVersionOf(list[i], format, details[i].identity);
            if (!name.empty()) {
                made.add(i, std::move(name));
            }
            // A folder that was refused once would be refused for every later image too, so
            // nothing more is shrunk in vain.
            if (folderState_ == FolderState::InTheWay) {
                break;
            }
        }
        // Failures are gathered and reported as one step, not one for each image.
        if (failedCount_ > 0) {
            tools_.listener.passedOver(
                {Step::MakeSmallVersions, folder_,
                 describeFiles(failedCount_, failed_, "could not be made smaller (" + reason_ + ")",
                               "could not be made smaller (" + reason_ + ")")});
        }
    }

  private:
    // Unknown until a kept copy is found or a new one needs the folder. InTheWay also covers a
    // folder that could not be made or listed.
    enum class FolderState { Unknown, Ours, InTheWay };

    // The name of the image's small version in .orlavin, kept or made now; empty for none.
    // `read` is the identity the image's read found, when it told one.
    std::string smallVersionOf(const std::string& image, platform::PixelFormat format,
                               const platform::FileIdentity& read) {
        const std::string imagePath = paths::joinPath(folder_, image, tools_.style);
        // The identity found when the image was read is used if there is one, which saves asking
        // the file system again.
        platform::FileIdentity identity = read;
        std::error_code ec;
        if (!identity.known &&
            (tools_.files.identityOf(imagePath, identity, ec) != platform::FileKind::Regular ||
             ec)) {
            identity = {};  // not a plain file: made again each run
        }
        // Kept from the last run: the same image, as its name says, and its own file unchanged.
        const std::string stem = smallVersionStem(image, identity);
        // The library chooses the extension when it writes, so it is not known in advance and each
        // possible one is tried. Without a known identity nothing can be claimed.
        for (std::string_view extension : kSmallVersionExtensions) {
            std::string name = stem + std::string(extension);
            if (identity.known &&
                tools_.history.claimKept(paths::joinPath(smallFolder_, name, tools_.style))) {
                // A kept copy shows that the folder is the program's, so folderReady need not look
                // at it again.
                folderState_ = FolderState::Ours;
                return name;
            }
        }
        // Asked only now: a run that keeps every small version never starts the library.
        if (!tools_.shrinker.opens(format)) {
            // A format the library does not open is no failure: it is neither counted nor
            // reported.
            return {};
        }
        platform::SmallImage small;
        const platform::ShrinkRequest request{imagePath, format, kSmallVersionSide, kLargeSide,
                                              kMostPixels};
        const platform::ShrinkOutcome outcome = tools_.shrinker.shrink(request, small, ec);
        if (outcome == platform::ShrinkOutcome::Failed) {
            noteFile(failed_, failedCount_, image);
            if (reason_.empty()) {
                // Only the first failure's reason is kept, as one report speaks for them all.
                reason_ = ec ? ec.message() : "not an image the library can read";
            }
            return {};
        }
        // Stopped meanwhile: no folder for a file that will not be made.
        if (outcome == platform::ShrinkOutcome::NotLarger || small.bytes.empty() ||
            !tools_.history.mayCreate() || !folderReady()) {
            // folderReady is asked last because it may create the folder; the tests before it must
            // have found a copy worth writing.
            return {};
        }
        // The same stem and extension that the loop above tries, so the next run can find this
        // file by name.
        std::string name = stem + std::string(small.extension);
        const std::string path = paths::joinPath(smallFolder_, name, tools_.style);
        std::unique_ptr<platform::TextWriter> out =
            createListedFile(tools_.files, tools_.history, path, ec, small.bytes);
        if (!succeeded(tools_.listener, ec, Step::CreatePage, path)) {
            return {};
        }
        // Closing records the identity that a later run needs to see the copy as unchanged. If the
        // close fails, the file stays in the history but its name is not returned, so no entry
        // points to it.
        if (!succeeded(tools_.listener, finishListedFile(tools_.history, *out), Step::WritePage,
                       path)) {
            return {};
        }
        return name;
    }

    // The folder .orlavin, made and listed by this run when it is not there;
    // one that is there and was not the program's is left alone, and reported.
    bool folderReady() {
        // The first answer is final for this Maker, so a folder in the way is reported once.
        if (folderState_ != FolderState::Unknown) {
            return folderState_ == FolderState::Ours;
        }
        // Set before anything is tried, so that each early return below leaves the refusal
        // standing; only the two successful ways out change it.
        folderState_ = FolderState::InTheWay;
        platform::FileIdentity identity;
        std::error_code ec;
        const platform::FileKind kind = tools_.files.identityOf(smallFolder_, identity, ec);
        // A directory alone is not enough: the history must also know it as kept, or it is treated
        // as the user's.
        if (!ec && kind == platform::FileKind::Directory &&
            tools_.history.keptFolder(smallFolder_)) {
            folderState_ = FolderState::Ours;
            return true;
        }
        // A system error is reported as itself. Without one, something other than a kept folder
        // stands there.
        if (ec || kind != platform::FileKind::Missing) {
            succeeded(tools_.listener, ec ? ec : make_error_code(RunError::SmallFolderInTheWay),
                      Step::MakeSmallVersions, smallFolder_);
            return false;
        }
        ec = tools_.files.createHiddenDirectory(smallFolder_);
        if (!succeeded(tools_.listener, ec, Step::MakeSmallVersions, smallFolder_)) {
            return false;
        }
        // The folder is made first and listed second, so a refused line is answered by taking the
        // folder away again.
        if (!tools_.history.append(smallFolder_)) {
            (void)tools_.files.removeEmptyDirectory(smallFolder_);  // no folder the history lacks
            return false;
        }
        // A folder is told by its volume and index: what it holds changes its size and time.
        if (tools_.files.identityOf(smallFolder_, identity, ec) == platform::FileKind::Directory &&
            !ec && identity.known) {
            identity.size = 0;
            identity.time = 0;
            tools_.history.recordIdentity(smallFolder_, identity);
        }
        // Reached even when no identity could be read: by now the folder is made and stands in the
        // history.
        folderState_ = FolderState::Ours;
        return true;
    }

    const SmallVersionTools& tools_;
    const std::string& folder_;
    // The hidden subfolder's path, joined once and used for both the lookup of kept copies and the
    // writing of new ones.
    std::string smallFolder_;
    FolderState folderState_ = FolderState::Unknown;
    std::vector<std::string> failed_;
    size_t failedCount_ = 0;
    std::string reason_;
};

}  // namespace

// Sets format only when it returns true; on false the caller's value is left untouched and must
// not be used.
bool pixelFormatOf(images::ImageType type, platform::PixelFormat& format) {
    using images::ImageType;
    using platform::PixelFormat;
    switch (type) {
        case ImageType::Gif:
            format = PixelFormat::Gif;
            return true;
        case ImageType::Jpeg:
            format = PixelFormat::Jpeg;
            return true;
        case ImageType::Png:
            format = PixelFormat::Png;
            return true;
        case ImageType::WebP:
            format = PixelFormat::WebP;
            return true;
        case ImageType::Avif:
            format = PixelFormat::Avif;
            return true;
        case ImageType::JpegXl:
            format = PixelFormat::JpegXl;
            return true;
        case ImageType::Bmp:
            format = PixelFormat::Bmp;
            return true;
        // An APNG shrunk would stand still; an icon and an SVG stay themselves.
        case ImageType::Apng:
        case ImageType::Ico:
        case ImageType::Svg:
        case ImageType::None:
            return false;
    }
    // Reached only by a value that is no enumerator.
    return false;
}

// An image must be over the byte limit and, when its dimensions are known, over the side limit as
// well. One of exactly kLargeBytes is not large.
bool isLargeImage(const ImageDetails& details) {
    // Animated images are left out, and so is a file of unknown size, whose marker value must not
    // be compared as if it were a length.
    if (details.animated || details.fileSize == platform::kUnknownSize ||
        details.fileSize <= kLargeBytes) {
        return false;
    }
    // A zero in either dimension means the size was not found. Such an image passes on its bytes
    // alone, and the shrinker can still answer NotLarger once it has opened it.
    const bool sized = details.width != 0 && details.height != 0;
    // The longer side decides, so a tall, narrow image counts as much as a wide one.
    return !sized ||
           std::max(details.width, details.height) > static_cast<std::uint32_t>(kLargeSide);
}

// Needs the entries sorted by index. With entries for 2, 5 and 9, asking for 5 finds it, while
// asking for 6 lands on 9, which differs, and gives null. The pointer leads into the list itself,
// so it must not outlive it.
const std::string* SmallVersionList::find(size_t index) const {
    const auto found = std::lower_bound(
        entries_.begin(), entries_.end(), index,
        [](const std::pair<size_t, std::string>& entry, size_t i) { return entry.first < i; });
    return found != entries_.end() && found->first == index ? &found->second : nullptr;
}

// The Maker lives only for this call, so its references to tools and folder stay valid throughout.
// The result may be empty.
SmallVersionList makeSmallVersions(const SmallVersionTools& tools, const std::string& folder,
                                   const std::vector<std::string>& list,
                                   const std::vector<ImageDetails>& details) {
    SmallVersionList made;
    Maker(tools, folder).run(list, details, made);
    return made;
}

}  // namespace orlavin::generation
