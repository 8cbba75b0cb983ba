#pragma once
// Small versions of large images, made by the system's image library: libvips
// on Linux, the Windows Imaging Component on Windows. The library reads the
// image itself; what it makes comes back as bytes, which the run writes as it
// writes a page. The core only sees this interface: the tests hand it a fake.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace orlavin::platform {

// The kinds of image a shrinker may be asked to open: the one the file's first
// bytes tell. Nothing else is opened, whatever the library could read.
enum class PixelFormat { Gif, Jpeg, Png, WebP, Avif, JpegXl, Bmp };

struct ShrinkRequest {
    std::string path;  // the image
    PixelFormat format;
    int box = 0;       // the small version's longer side, at most
    int onlyOver = 0;  // an image whose longer side is no more than this is NotLarger
    // An image of more pixels than this is refused before it is decoded: a
    // file of a few KiB may claim 100,000 x 100,000.
    std::uint64_t maxPixels = 0;
};

struct SmallImage {
    std::string bytes;           // the encoded file
    std::string_view extension;  // "webp", "jpg" or "png"
    int width = 0;               // the small version's own size
    int height = 0;
};

// Why an image was not made smaller, as the report tells it.
enum class ShrinkError {
    TooManyPixels = 1,  // refused unread: over ShrinkRequest::maxPixels
    Undecodable,        // the library could not decode it (damaged, cut short, not that type)
    TypeNotOpened,      // not what its first bytes said: the library would need another loader
    LibraryMissing,     // the image library is not installed
};
const std::error_category& shrinkErrorCategory();
inline std::error_code make_error_code(ShrinkError error) {
    return {static_cast<int>(error), shrinkErrorCategory()};
}

enum class ShrinkOutcome {
    Made,
    NotLarger,  // the image fits the box already: its small version would be itself
    Failed,     // the library could not decode it (the error says why)
};

class ImageShrinker {
  public:
    virtual ~ImageShrinker() = default;
    // Whether images of this kind can be made smaller at all.
    virtual bool opens(PixelFormat format) const = 0;
    // The small version of an image, orientation applied: WebP where the
    // library writes it, else JPEG for an opaque image and PNG for one with
    // transparency. Never throws; a file it cannot read is Failed with the reason.
    virtual ShrinkOutcome shrink(const ShrinkRequest& request, SmallImage& out,
                                 std::error_code& ec) = 0;
};

// Makes none: the program without an image library, and most tests.
class NoShrinker final : public ImageShrinker {
  public:
    bool opens(PixelFormat) const override { return false; }
    ShrinkOutcome shrink(const ShrinkRequest&, SmallImage&, std::error_code& ec) override {
        ec = std::make_error_code(std::errc::operation_not_supported);
        return ShrinkOutcome::Failed;
    }
};

// The system's own: libvips on Linux, the Windows Imaging Component on Windows.
// Built in a library of its own (orlavin_shrinker), which only the programs link.
std::unique_ptr<ImageShrinker> makeNativeShrinker();

}  // namespace orlavin::platform

template <>
struct std::is_error_code_enum<orlavin::platform::ShrinkError> : std::true_type {};
