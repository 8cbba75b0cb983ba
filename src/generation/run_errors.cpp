#include "generation/run_errors.h"

#include <string>

namespace orlavin::generation {

namespace {

class RunErrorCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "orlavin"; }
    std::string message(int value) const override {
        switch (static_cast<RunError>(value)) {
            case RunError::NotMadeByOrlavin:
                return "a file of this name is already there and was not made by Orlavin; "
                       "remove or rename it, then Create again";
            case RunError::ControlScreenNotWritten:
                return "the control screen could not be written in this run";
            case RunError::NulInFolderName:
                return "the name holds a NUL byte, so it names no file or folder";
            case RunError::LineBreakInFolderName:
                return "the folder's path holds a line break, which the list of files Orlavin "
                       "made cannot hold, so the pages that need it are not written";
            case RunError::NotAbsolute:
                return "not an absolute path; Orlavin never lists one, so it is left alone";
            case RunError::NotAPage:
                return "not a page; Orlavin writes only .htm files, so it is left alone";
            case RunError::NotAPlainFile:
                return "not a plain file (a link or a folder); Orlavin writes only plain files, "
                       "so it is left alone";
            case RunError::HistoryNotWritable:
                return "the list of generated files cannot be written, so no page is written: "
                       "a clean-up could never remove it";
        }
        return "unknown error";
    }
};

}  // namespace

const std::error_category& runErrorCategory() {
    static const RunErrorCategory category;
    return category;
}

}  // namespace orlavin::generation
