/*
 * Gives ShrinkError codes their text: make_error_code pairs a code with the single category object
 * kept here, whose message() words it on demand.
 */
#include "platform/image_shrinker.h"

namespace orlavin::platform {

namespace {

class ShrinkErrorCategory final : public std::error_category {
  public:
    const char* name() const noexcept override { return "orlavin-shrink"; }
    std::string message(int code) const override {
        switch (static_cast<ShrinkError>(code)) {
            case ShrinkError::TooManyPixels:
                return "more pixels than Orlavin decodes (over 16384 x 16384), so it was not "
                       "decoded";
            case ShrinkError::Undecodable:
                return "the image library could not decode it (damaged or cut short)";
            case ShrinkError::TypeNotOpened:
                return "its content is not of the type its first bytes tell, so it was not opened";
            case ShrinkError::LibraryMissing:
                return "the image library that makes them (libvips) is not installed";
        }
        // Reached by a value outside the enumeration, such as 0: the codes start at 1.
        return "unknown error";
    }
};

}  // namespace

const std::error_category& shrinkErrorCategory() {
    // Categories compare by address, so each call must return this same object, or equal codes
    // would differ.
    static const ShrinkErrorCategory category;
    return category;
}

}  // namespace orlavin::platform
