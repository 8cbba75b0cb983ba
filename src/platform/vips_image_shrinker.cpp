// Small versions with libvips: it shrinks while it decodes (a JPEG at an
// eighth of its size, a WebP or an AVIF at the size asked) and streams the
// rest, so a photo of 100 megapixels never lies whole in memory. Its loaders
// that are not fit for files from anywhere (ImageMagick's among them) are
// switched off, and every loader but those of the types asked for: a file is
// decoded only by the loader of what its first bytes say it is.
//
// The program does not link libvips: it loads it at the first image that
// needs it. Linked, its hundred libraries would be mapped at every start, and
// a Create that makes nothing (every small version kept) would pay for them.

#include <dlfcn.h>
#include <vips/vips.h>

#include <array>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/image_shrinker.h"

namespace orlavin::platform {

namespace {

// What the program calls of libvips and GLib, found in the library once it is loaded.
struct Vips {
    decltype(&::vips_init) init = nullptr;
    decltype(&::vips_error_clear) errorClear = nullptr;
    decltype(&::vips_block_untrusted_set) blockUntrusted = nullptr;
    decltype(&::vips_operation_block_set) blockOperation = nullptr;
    decltype(&::vips_cache_set_max) cacheSetMax = nullptr;
    decltype(&::vips_concurrency_set) concurrencySet = nullptr;
    decltype(&::vips_foreign_find_load) findLoad = nullptr;
    decltype(&::vips_image_new_from_file) imageFromFile = nullptr;
    decltype(&::vips_image_get_width) width = nullptr;
    decltype(&::vips_image_get_height) height = nullptr;
    decltype(&::vips_thumbnail) thumbnail = nullptr;
    decltype(&::vips_webpsave_buffer) webpSave = nullptr;
    decltype(&::g_type_from_name) typeFromName = nullptr;
    decltype(&::g_type_class_ref) classRef = nullptr;
    decltype(&::g_type_class_unref) classUnref = nullptr;
    decltype(&::g_object_unref) objectUnref = nullptr;
    decltype(&::g_free) free = nullptr;
};

// Each function by its name; false when the library or one of them is missing.
bool load(Vips& vips) {
    // Kept for the process's life, as libvips itself is: it cannot be started twice.
    void* library = ::dlopen(ORLAVIN_VIPS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    bool found = true;
    const auto find = [&](auto& function, const char* name) {
        // POSIX lets a data pointer from dlsym stand for a function.
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
        found = found && function != nullptr;
    };
    find(vips.init, "vips_init");
    find(vips.errorClear, "vips_error_clear");
    find(vips.blockUntrusted, "vips_block_untrusted_set");
    find(vips.blockOperation, "vips_operation_block_set");
    find(vips.cacheSetMax, "vips_cache_set_max");
    find(vips.concurrencySet, "vips_concurrency_set");
    find(vips.findLoad, "vips_foreign_find_load");
    find(vips.imageFromFile, "vips_image_new_from_file");
    find(vips.width, "vips_image_get_width");
    find(vips.height, "vips_image_get_height");
    find(vips.thumbnail, "vips_thumbnail");
    find(vips.webpSave, "vips_webpsave_buffer");
    find(vips.typeFromName, "g_type_from_name");
    find(vips.classRef, "g_type_class_ref");
    find(vips.classUnref, "g_type_class_unref");
    find(vips.objectUnref, "g_object_unref");
    find(vips.free, "g_free");
    return found;
}

struct Loader {
    PixelFormat format;
    const char* operation;  // the loader's class, for vips_operation_block_set

    // Its class for files, what vips_foreign_find_load names for a file of it.
    std::string fileLoader() const { return std::string(operation) + "File"; }
};

constexpr std::array<Loader, 6> kLoaders = {{
    {PixelFormat::Gif, "VipsForeignLoadNsgif"},
    {PixelFormat::Jpeg, "VipsForeignLoadJpeg"},
    {PixelFormat::Png, "VipsForeignLoadPng"},
    {PixelFormat::WebP, "VipsForeignLoadWebp"},
    {PixelFormat::Avif, "VipsForeignLoadHeif"},
    {PixelFormat::JpegXl, "VipsForeignLoadJxl"},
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
bool isTrusted(const Vips& vips, const Loader& loader) {
    const GType type = vips.typeFromName(loader.fileLoader().c_str());
    if (type == 0) {
        return false;  // its module is not installed
    }
    auto* operation = static_cast<VipsOperationClass*>(vips.classRef(type));
    const bool trusted = (operation->flags & VIPS_OPERATION_UNTRUSTED) == 0;
    vips.classUnref(operation);
    return trusted;
}

// libvips, loaded and started once for the process and never shut down: it
// cannot be started again, and the process's end frees it. Null when it is
// not installed.
const Vips* startVips() {
    static const Vips* const started = []() -> const Vips* {
        static Vips vips;
        if (!load(vips) || vips.init("orlavin") != 0) {
            return nullptr;
        }
        vips.blockUntrusted(TRUE);
        vips.blockOperation("VipsForeignLoad", TRUE);
        for (const Loader& loader : kLoaders) {
            if (isTrusted(vips, loader)) {
                vips.blockOperation(loader.operation, FALSE);
            }
        }
        // A run makes each small version once: nothing is worth keeping.
        vips.cacheSetMax(0);
        // Each decode runs in sequence: more threads buy no speed, only memory
        // (a PNG of 100 megapixels takes 85 MiB with one, 200 with thirty).
        vips.concurrencySet(1);
        return &vips;
    }();
    return started;
}

// Whatever the decoder finds amiss, even what it only warns of (libjpeg warns of
// damaged data and goes on), fails the small version: the card then shows the
// image itself, as a browser decodes it, and the report says which.
constexpr VipsFailOn kFailOn = VIPS_FAIL_ON_WARNING;

struct Unref {
    const Vips* vips;
    void operator()(VipsImage* image) const { vips->objectUnref(image); }
};
using Image = std::unique_ptr<VipsImage, Unref>;

// Where libvips is not installed every type it would open is asked for, and
// fails with LibraryMissing: the report says why no small version was made.
bool hasLoader(PixelFormat format) {
    const Loader* loader = loaderOf(format);
    if (loader == nullptr) {
        return false;
    }
    const Vips* vips = startVips();
    return vips == nullptr ? format != PixelFormat::JpegXl : isTrusted(*vips, *loader);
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
        const Vips* vips = startVips();
        if (vips == nullptr) {
            ec = ShrinkError::LibraryMissing;
            return ShrinkOutcome::Failed;
        }
        // No loader at all: damaged beyond recognition; another one: not what it began as.
        const char* found = vips->findLoad(request.path.c_str());
        if (found == nullptr) {
            return failed(*vips, ec);
        }
        if (found != loader->fileLoader()) {
            ec = ShrinkError::TypeNotOpened;
            return ShrinkOutcome::Failed;
        }
        // The header alone first: how large it says it is decides whether it is decoded at all.
        Image header(
            vips->imageFromFile(request.path.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr),
            {vips});
        if (!header) {
            return failed(*vips, ec);
        }
        const auto width = static_cast<std::uint64_t>(vips->width(header.get()));
        const auto height = static_cast<std::uint64_t>(vips->height(header.get()));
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
        if (vips->thumbnail(request.path.c_str(), &made, request.box, "height", request.box, "size",
                            VIPS_SIZE_DOWN, "fail_on", kFailOn, nullptr) != 0) {
            return failed(*vips, ec);
        }
        Image small(made, {vips});
        void* bytes = nullptr;
        size_t length = 0;
        if (vips->webpSave(small.get(), &bytes, &length, "Q", 80, "strip", TRUE, nullptr) != 0) {
            return failed(*vips, ec);
        }
        out.bytes.assign(static_cast<const char*>(bytes), length);
        vips->free(bytes);
        out.extension = "webp";
        out.width = vips->width(small.get());
        out.height = vips->height(small.get());
        return ShrinkOutcome::Made;
    }

  private:
    static ShrinkOutcome failed(const Vips& vips, std::error_code& ec) {
        vips.errorClear();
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
