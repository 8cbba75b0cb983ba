// Small versions with libvips: it shrinks while it decodes (a JPEG at an
// eighth of its size, a WebP or an AVIF at the size asked) and streams the
// rest, so a photo of 100 megapixels never lies whole in memory. Its loaders
// that are not fit for files from anywhere (ImageMagick's among them) are
// switched off, and every loader but those of the types asked for: a file is
// decoded only by the loader of what its first bytes say it is.

#include <vips/vips.h>

#include <array>
#include <cstring>
#include <mutex>

#include "platform/image_shrinker.h"

namespace orlavin::platform {

namespace {

struct Loader {
    PixelFormat format;
    const char* operation;   // the loader's class, for vips_operation_block_set
    const char* fileLoader;  // what vips_foreign_find_load names for a file of it
};

constexpr std::array<Loader, 6> kLoaders = {{
    {PixelFormat::Gif, "VipsForeignLoadNsgif", "VipsForeignLoadNsgifFile"},
    {PixelFormat::Jpeg, "VipsForeignLoadJpeg", "VipsForeignLoadJpegFile"},
    {PixelFormat::Png, "VipsForeignLoadPng", "VipsForeignLoadPngFile"},
    {PixelFormat::WebP, "VipsForeignLoadWebp", "VipsForeignLoadWebpFile"},
    {PixelFormat::Avif, "VipsForeignLoadHeif", "VipsForeignLoadHeifFile"},
    {PixelFormat::JpegXl, "VipsForeignLoadJxl", "VipsForeignLoadJxlFile"},
}};

const Loader* loaderOf(PixelFormat format) {
    for (const Loader& loader : kLoaders) {
        if (loader.format == format) {
            return &loader;
        }
    }
    return nullptr;  // BMP: only ImageMagick's loader, which is switched off
}

// Whether libvips counts the loader fit for files from anywhere (8.14 does
// not count its JPEG XL loader so): one it does not stays switched off.
bool isTrusted(const Loader& loader) {
    const GType type = g_type_from_name(loader.fileLoader);
    if (type == 0) {
        return false;  // its module is not installed
    }
    auto* operation = static_cast<VipsOperationClass*>(g_type_class_ref(type));
    const bool trusted = (operation->flags & VIPS_OPERATION_UNTRUSTED) == 0;
    g_type_class_unref(operation);
    return trusted;
}

// libvips is started once for the process and never shut down: it cannot be
// started again, and the process's end frees it.
bool startVips() {
    static const bool started = [] {
        if (VIPS_INIT("orlavin") != 0) {
            vips_error_clear();
            return false;
        }
        vips_block_untrusted_set(TRUE);
        vips_operation_block_set("VipsForeignLoad", TRUE);
        for (const Loader& loader : kLoaders) {
            if (isTrusted(loader)) {
                vips_operation_block_set(loader.operation, FALSE);
            }
        }
        // A run makes each small version once: nothing is worth keeping.
        vips_cache_set_max(0);
        return true;
    }();
    return started;
}

// Whatever the decoder finds amiss, even what it only warns of (libjpeg warns of
// damaged data and goes on), fails the small version: the card then shows the
// image itself, as a browser decodes it, and the report says which.
constexpr VipsFailOn kFailOn = VIPS_FAIL_ON_WARNING;

struct Unref {
    void operator()(VipsImage* image) const { g_object_unref(image); }
};
using Image = std::unique_ptr<VipsImage, Unref>;

bool hasLoader(PixelFormat format) {
    const Loader* loader = loaderOf(format);
    if (loader == nullptr || !startVips()) {
        return false;
    }
    return isTrusted(*loader);
}

class VipsShrinker final : public ImageShrinker {
  public:
    bool opens(PixelFormat format) const override {
        const auto at = static_cast<size_t>(format);
        std::call_once(looked_[at], [&] { opens_[at] = hasLoader(format); });
        return opens_[at];
    }

    ShrinkOutcome shrink(const ShrinkRequest& request, SmallImage& out,
                         std::error_code& ec) override {
        ec.clear();
        out = {};
        const Loader* loader = loaderOf(request.format);
        if (loader == nullptr || !opens(request.format)) {
            ec = std::make_error_code(std::errc::operation_not_supported);
            return ShrinkOutcome::Failed;
        }
        // No loader at all: damaged beyond recognition; another one: not what it began as.
        const char* found = vips_foreign_find_load(request.path.c_str());
        if (found == nullptr) {
            return failed(ec);
        }
        if (std::strcmp(found, loader->fileLoader) != 0) {
            ec = ShrinkError::TypeNotOpened;
            return ShrinkOutcome::Failed;
        }
        // The header alone first: how large it says it is decides whether it is decoded at all.
        Image header(vips_image_new_from_file(request.path.c_str(), "access",
                                              VIPS_ACCESS_SEQUENTIAL, nullptr));
        if (!header) {
            return failed(ec);
        }
        const auto width = static_cast<std::uint64_t>(vips_image_get_width(header.get()));
        const auto height = static_cast<std::uint64_t>(vips_image_get_height(header.get()));
        header.reset();
        if (width * height > request.maxPixels) {
            ec = ShrinkError::TooManyPixels;
            return ShrinkOutcome::Failed;
        }
        if (std::max(width, height) <= static_cast<std::uint64_t>(request.onlyOver)) {
            return ShrinkOutcome::NotLarger;
        }
        VipsImage* made = nullptr;
        // Orientation is applied (the default); damage or a cut-off file fails the decode.
        if (vips_thumbnail(request.path.c_str(), &made, request.box, "height", request.box, "size",
                           VIPS_SIZE_DOWN, "fail_on", kFailOn, nullptr) != 0) {
            return failed(ec);
        }
        Image small(made);
        void* bytes = nullptr;
        size_t length = 0;
        if (vips_webpsave_buffer(small.get(), &bytes, &length, "Q", 80, "strip", TRUE, nullptr) !=
            0) {
            return failed(ec);
        }
        out.bytes.assign(static_cast<const char*>(bytes), length);
        g_free(bytes);
        out.extension = "webp";
        out.width = vips_image_get_width(small.get());
        out.height = vips_image_get_height(small.get());
        return ShrinkOutcome::Made;
    }

  private:
    static ShrinkOutcome failed(std::error_code& ec) {
        vips_error_clear();
        ec = ShrinkError::Undecodable;
        return ShrinkOutcome::Failed;
    }

    static constexpr size_t kFormats = static_cast<size_t>(PixelFormat::Bmp) + 1;
    mutable std::array<std::once_flag, kFormats> looked_;
    mutable std::array<bool, kFormats> opens_{};
};

}  // namespace

std::unique_ptr<ImageShrinker> makeNativeShrinker() {
    return std::make_unique<VipsShrinker>();
}

}  // namespace orlavin::platform
