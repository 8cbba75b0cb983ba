/*
 * Gives FileError values their category and wording, so they travel as ordinary std::error_code
 * beside the system's own errors.
 */
#include "platform/file_errors.h"

#include <string>

namespace orlavin::platform {

namespace {

class FileErrorCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "orlavin file"; }
    std::string message(int value) const override {
        switch (static_cast<FileError>(value)) {
            case FileError::NotAPlainFile:
                return "not a plain file (a device, a FIFO, a socket or a folder), so Orlavin "
                       "neither reads nor replaces it";
            case FileError::TooLarge:
                return "larger than Orlavin reads for this file, so not read";
        }
        // Reached by a number outside the enum, such as 0, since the values start at 1.
        return "unknown error";
    }
};

}  // namespace

const std::error_category& fileErrorCategory() {
    // Error codes compare categories by address, so all of them must share this one object.
    static const FileErrorCategory category;
    return category;
}

}  // namespace orlavin::platform
