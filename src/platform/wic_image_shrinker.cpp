// Small versions with the Windows Imaging Component. A file is decoded only by
// a decoder of what its first bytes say it is: the decoders of that container
// are found once, and one is used only when its own signature matches the
// file. How many pixels the file claims is read from its header before the
// decoder has it, and the first frame's size is asked before any pixel: a few
// KiB claiming 100,000 x 100,000 pixels are refused unread. WIC writes no WebP
// on Windows: a small version is a JPEG, or a PNG when it has transparency.

#include <windows.h>
// after windows.h, which they need
#include <objbase.h>
#include <propidl.h>
#include <wincodec.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/image_shrinker.h"
#include "platform/windows_library.h"
#include "platform/windows_text.h"

namespace orlavin::platform {

namespace {

// Not in every SDK's headers: the JPEG XL decoder of the Store extension.
constexpr GUID kContainerJpegXl = {
    0xfec14e3f, 0x427a, 0x4736, {0xaa, 0xe6, 0x27, 0xed, 0x84, 0xf6, 0x93, 0x22}};

constexpr size_t kFormats = static_cast<size_t>(PixelFormat::Bmp) + 1;

// The container each kind is decoded as. AVIF is read by the HEIF decoder
// (with the AV1 extension installed); it says its container is HEIF.
const GUID& containerOf(PixelFormat format) {
    switch (format) {
        case PixelFormat::Gif:
            return GUID_ContainerFormatGif;
        case PixelFormat::Jpeg:
            return GUID_ContainerFormatJpeg;
        case PixelFormat::Png:
            return GUID_ContainerFormatPng;
        case PixelFormat::WebP:
            return GUID_ContainerFormatWebp;
        case PixelFormat::Avif:
            return GUID_ContainerFormatHeif;
        case PixelFormat::JpegXl:
            return kContainerJpegXl;
        case PixelFormat::Bmp:
            return GUID_ContainerFormatBmp;
    }
    return GUID_NULL;
}

// Holds one reference to a COM interface and releases it.
template <typename T>
class Com {
  public:
    Com() = default;
    explicit Com(T* adopted) : p_(adopted) {}
    ~Com() { reset(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    Com(Com&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    Com& operator=(Com&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For a call that hands back a new reference.
    T** put() {
        reset();
        return &p_;
    }
    void reset() {
        if (p_ != nullptr) {
            p_->Release();
            p_ = nullptr;
        }
    }

  private:
    T* p_ = nullptr;
};

// COM's few calls, from ole32.dll loaded at the first image that needs it:
// the window maps no library at its start that only a Create may need. From
// the system folder only, so no file beside the program can stand in for it.
struct Ole {
    decltype(&::CoInitializeEx) initialize = nullptr;
    decltype(&::CoUninitialize) uninitialize = nullptr;
    decltype(&::CoCreateInstance) createInstance = nullptr;
    decltype(&::CreateStreamOnHGlobal) createStream = nullptr;
    decltype(&::GetHGlobalFromStream) memoryOf = nullptr;
    decltype(&::PropVariantClear) clearValue = nullptr;
};

// Null when ole32.dll or one of its calls cannot be had.
const Ole* ole() {
    static const Ole* const loaded = []() -> const Ole* {
        static Ole calls;
        bool found = true;
        const auto find = [&](auto& function, const char* name) {
            function = windows::systemFunction<std::remove_reference_t<decltype(function)>>(
                L"ole32.dll", name);
            found = found && function != nullptr;
        };
        find(calls.initialize, "CoInitializeEx");
        find(calls.uninitialize, "CoUninitialize");
        find(calls.createInstance, "CoCreateInstance");
        find(calls.createStream, "CreateStreamOnHGlobal");
        find(calls.memoryOf, "GetHGlobalFromStream");
        find(calls.clearValue, "PropVariantClear");
        return found ? &calls : nullptr;
    }();
    return loaded;
}

// COM on the calling thread for as long as this lives. A thread whose COM is
// multithreaded already (RPC_E_CHANGED_MODE) is used as it is: WIC works there
// too, and it is not ours to leave.
class Apartment {
  public:
    Apartment() {
        if (ole() == nullptr) {
            return;  // not usable: no small versions, each image told so
        }
        const HRESULT hr =
            ole()->initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        joined_ = SUCCEEDED(hr);  // S_FALSE too: counted, so left as well
        usable_ = joined_ || hr == RPC_E_CHANGED_MODE;
    }
    ~Apartment() {
        if (joined_) {
            ole()->uninitialize();
        }
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    bool usable() const { return usable_; }
    // Left on another thread: CoUninitialize there would end that thread's COM.
    void abandon() { joined_ = false; }

  private:
    bool joined_ = false;
    bool usable_ = false;
};

Com<IWICImagingFactory> newFactory() {
    Com<IWICImagingFactory> factory;
    if (ole() == nullptr ||
        FAILED(ole()->createInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                     __uuidof(IWICImagingFactory),
                                     reinterpret_cast<void**>(factory.put())))) {
        factory.reset();
    }
    return factory;
}

// A read-only stream over a file the system opened: by its "\\?\" path when
// it is long, which WIC's own opening by name is not known to take, and shared
// for reading, writing and deleting, so the user's other programs are not
// stopped meanwhile.
// COM objects are freed by their own Release, never through the interface:
// IStream has no virtual destructor by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class FileStream final : public IStream {
  public:
    explicit FileStream(HANDLE file) : file_(file) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == __uuidof(IUnknown) || iid == __uuidof(ISequentialStream) ||
            iid == __uuidof(IStream)) {
            *out = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(::InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = ::InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
        DWORD got = 0;
        const BOOL ok = ::ReadFile(file_, buffer, size, &got, nullptr);
        if (read != nullptr) {
            *read = got;
        }
        // A short read at the end is no error, as in the system's own streams.
        return ok ? S_OK : HRESULT_FROM_WIN32(::GetLastError());
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG* written) override {
        if (written != nullptr) {
            *written = 0;
        }
        return STG_E_ACCESSDENIED;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* position) override {
        DWORD method = FILE_BEGIN;
        switch (origin) {
            case STREAM_SEEK_SET:
                method = FILE_BEGIN;
                break;
            case STREAM_SEEK_CUR:
                method = FILE_CURRENT;
                break;
            case STREAM_SEEK_END:
                method = FILE_END;
                break;
            default:
                return STG_E_INVALIDFUNCTION;
        }
        LARGE_INTEGER now{};
        if (!::SetFilePointerEx(file_, move, &now, method)) {
            return HRESULT_FROM_WIN32(::GetLastError());
        }
        if (position != nullptr) {
            position->QuadPart = static_cast<ULONGLONG>(now.QuadPart);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                     ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
        if (stat == nullptr) {
            return STG_E_INVALIDPOINTER;
        }
        *stat = {};
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(file_, &size)) {
            return HRESULT_FROM_WIN32(::GetLastError());
        }
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
        stat->grfMode = STGM_READ | STGM_SHARE_DENY_NONE;
        return S_OK;  // no name: none is needed, and the caller frees none
    }
    HRESULT STDMETHODCALLTYPE Clone(IStream** out) override {
        if (out != nullptr) {
            *out = nullptr;
        }
        return E_NOTIMPL;
    }

  private:
    ~FileStream() { ::CloseHandle(file_); }

    HANDLE file_;
    LONG references_ = 1;
};
#pragma GCC diagnostic pop

HRESULT rewind(IStream* stream) {
    return stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
}

// A stream read from the start a byte or a run at a time, through a buffer.
class StreamBytes {
  public:
    explicit StreamBytes(IStream* stream) : stream_(stream) {}

    // The next byte, or -1 at the end (or on a failed read).
    int next() {
        if (at_ == size_ && !fill()) {
            return -1;
        }
        return buffer_[at_++];
    }
    bool read(unsigned char* out, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const int byte = next();
            if (byte < 0) {
                return false;
            }
            out[i] = static_cast<unsigned char>(byte);
        }
        return true;
    }
    bool skip(std::uint64_t count) {
        const std::uint64_t buffered = size_ - at_;
        if (count <= buffered) {
            at_ += static_cast<size_t>(count);
            return true;
        }
        at_ = size_;
        LARGE_INTEGER move{};
        move.QuadPart = static_cast<LONGLONG>(count - buffered);
        return SUCCEEDED(stream_->Seek(move, STREAM_SEEK_CUR, nullptr));
    }

  private:
    bool fill() {
        ULONG got = 0;
        if (FAILED(stream_->Read(buffer_.data(), static_cast<ULONG>(buffer_.size()), &got)) ||
            got == 0) {
            return false;
        }
        at_ = 0;
        size_ = got;
        return true;
    }

    IStream* stream_;
    std::array<unsigned char, 64 * 1024> buffer_{};
    size_t at_ = 0;
    size_t size_ = 0;
};

std::uint64_t littleEndian16(const unsigned char* at) {
    return at[0] | (std::uint64_t{at[1]} << 8);
}

// GIF: the screen and every image in the file, the largest of them.
std::uint64_t gifPixels(StreamBytes& in) {
    const auto skipBlocks = [&] {
        for (int length = in.next(); length > 0; length = in.next()) {
            if (!in.skip(static_cast<std::uint64_t>(length))) {
                return false;
            }
        }
        return true;
    };
    const auto tableBytes = [](unsigned flags) {
        return (flags & 0x80) != 0 ? std::uint64_t{3} << ((flags & 7) + 1) : 0;
    };
    std::array<unsigned char, 13> header{};
    if (!in.read(header.data(), header.size())) {
        return 0;
    }
    std::uint64_t most = littleEndian16(&header[6]) * littleEndian16(&header[8]);
    if (!in.skip(tableBytes(header[10]))) {
        return most;
    }
    for (;;) {
        const int block = in.next();
        if (block == 0x21) {  // an extension: its label, then its blocks
            if (in.next() < 0 || !skipBlocks()) {
                break;
            }
        } else if (block == 0x2c) {  // an image: where, how large, its table, then its data
            std::array<unsigned char, 9> image{};
            if (!in.read(image.data(), image.size())) {
                break;
            }
            most = std::max(most, littleEndian16(&image[4]) * littleEndian16(&image[6]));
            if (!in.skip(tableBytes(image[8])) || in.next() < 0 || !skipBlocks()) {
                break;
            }
        } else {
            break;  // the trailer, the end, or damage the decoder will find
        }
    }
    return most;
}

// The orientation an Exif block's first IFD holds (tag 274), 0 for none.
int exifOrientation(const unsigned char* tiff, size_t size) {
    if (size < 8 || (std::memcmp(tiff, "II", 2) != 0 && std::memcmp(tiff, "MM", 2) != 0)) {
        return 0;
    }
    const bool little = tiff[0] == 'I';
    const auto number = [&](size_t at, size_t bytes) {
        std::uint32_t value = 0;
        for (size_t i = 0; i < bytes; ++i) {
            const std::uint32_t byte = tiff[at + (little ? bytes - 1 - i : i)];
            value = (value << 8) | byte;
        }
        return value;
    };
    const std::uint64_t ifd = number(4, 4);
    if (number(2, 2) != 42 || ifd + 2 > size) {
        return 0;
    }
    const std::uint64_t entries = number(static_cast<size_t>(ifd), 2);
    for (std::uint64_t i = 0; i < entries; ++i) {
        const std::uint64_t entry = ifd + 2 + 12 * i;
        if (entry + 12 > size) {
            break;
        }
        const auto at = static_cast<size_t>(entry);
        // SHORT, one of it, held in the entry itself.
        if (number(at, 2) == 274 && number(at + 2, 2) == 3 && number(at + 4, 4) == 1) {
            return static_cast<int>(number(at + 8, 2));
        }
    }
    return 0;
}

// What a file's own header says, read before the decoder is given the file:
// the decoders here may decode every pixel as they open it (Wine's JPEG, PNG
// and GIF decoders do), so the frame's size would tell it too late.
struct Header {
    std::uint64_t pixels = 0;  // what it claims; 0 when it tells none
    int orientation = 0;       // a JPEG's Exif orientation; 0 for none
};

// JPEG: the segments before the first frame's, for the Exif orientation and
// the frame's size. Wine's JPEG decoder gives its query reader no metadata,
// so the orientation is read here too.
Header jpegHeader(StreamBytes& in) {
    Header header;
    std::array<unsigned char, 2> start{};
    if (!in.read(start.data(), start.size()) || start[0] != 0xff || start[1] != 0xd8) {
        return header;
    }
    std::vector<unsigned char> segment;
    for (int segments = 0; segments < 256; ++segments) {
        std::array<unsigned char, 4> marker{};
        if (!in.read(marker.data(), marker.size()) || marker[0] != 0xff) {
            break;
        }
        const size_t length = static_cast<size_t>((marker[2] << 8) | marker[3]);
        const unsigned type = marker[1];
        if (type == 0xda || type == 0xd9 || length < 2) {
            break;  // the image's data, or its end, before any frame: the decoder tells
        }
        // SOF0 to SOF15, but for DHT, JPG and DAC, which share the range.
        const bool frame =
            type >= 0xc0 && type <= 0xcf && type != 0xc4 && type != 0xc8 && type != 0xcc;
        const bool exif = type == 0xe1 && header.orientation == 0;
        if (!frame && !exif) {
            if (!in.skip(length - 2)) {
                break;
            }
            continue;
        }
        segment.resize(length - 2);
        if (!in.read(segment.data(), segment.size())) {
            break;
        }
        if (frame) {
            if (segment.size() >= 5) {
                // Precision, then the height and the width.
                const auto big16 = [&](size_t at) {
                    return (std::uint64_t{segment[at]} << 8) | segment[at + 1];
                };
                header.pixels = big16(1) * big16(3);
            }
            break;
        }
        if (segment.size() > 6 && std::memcmp(segment.data(), "Exif\0\0", 6) == 0) {
            header.orientation = exifOrientation(segment.data() + 6, segment.size() - 6);
        }
    }
    return header;
}

// PNG: IHDR's width and height, after the signature and IHDR's length and type.
std::uint64_t pngPixels(StreamBytes& in) {
    std::array<unsigned char, 24> head{};
    if (!in.read(head.data(), head.size()) || std::memcmp(&head[12], "IHDR", 4) != 0) {
        return 0;
    }
    const auto big32 = [&](size_t at) {
        return (std::uint64_t{head[at]} << 24) | (std::uint64_t{head[at + 1]} << 16) |
               (std::uint64_t{head[at + 2]} << 8) | head[at + 3];
    };
    return big32(16) * big32(20);
}

// BMP: the info header's width and height (negative for rows top down), or
// the old core header's.
std::uint64_t bmpPixels(StreamBytes& in) {
    std::array<unsigned char, 26> head{};
    if (!in.read(head.data(), head.size())) {
        return 0;
    }
    const auto little = [&](size_t at, size_t bytes) {
        std::uint32_t value = 0;
        for (size_t i = bytes; i-- > 0;) {
            value = (value << 8) | head[at + i];
        }
        return value;
    };
    if (little(14, 4) == 12) {
        return std::uint64_t{little(18, 2)} * little(20, 2);
    }
    const auto magnitude = [](std::uint32_t value) {
        const auto signedValue = static_cast<std::int32_t>(value);
        return signedValue < 0 ? std::uint64_t{0} - static_cast<std::int64_t>(signedValue)
                               : std::uint64_t{value};
    };
    return magnitude(little(18, 4)) * magnitude(little(22, 4));
}

Header headerOf(IStream* stream, PixelFormat format) {
    Header header;
    if (FAILED(rewind(stream))) {
        return header;
    }
    StreamBytes in(stream);
    switch (format) {
        case PixelFormat::Jpeg:
            header = jpegHeader(in);
            break;
        case PixelFormat::Png:
            header.pixels = pngPixels(in);
            break;
        case PixelFormat::Gif:
            header.pixels = gifPixels(in);
            break;
        case PixelFormat::Bmp:
            header.pixels = bmpPixels(in);
            break;
        // Decoders of their own, from Microsoft's Store: asked for their frame's size.
        case PixelFormat::WebP:
        case PixelFormat::Avif:
        case PixelFormat::JpegXl:
            break;
    }
    return header;
}

// The EXIF orientation of a JPEG, 1 (as stored) when it tells none: what
// WIC's query reader finds, else `fromFile`, what the file's Exif segment says.
int orientationOf(IWICBitmapFrameDecode* frame, int fromFile) {
    Com<IWICMetadataQueryReader> reader;
    PROPVARIANT value;
    ::PropVariantInit(&value);
    int orientation = 0;
    if (SUCCEEDED(frame->GetMetadataQueryReader(reader.put())) && reader &&
        SUCCEEDED(reader->GetMetadataByName(L"/app1/ifd/{ushort=274}", &value))) {
        if (value.vt == VT_UI2) {
            orientation = value.uiVal;
        } else if (value.vt == VT_UI4) {
            orientation = static_cast<int>(value.ulVal);
        }
    }
    ole()->clearValue(&value);
    if (orientation == 0) {
        orientation = fromFile;
    }
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

// Pixels as 32-bit BGRA words, row after row.
struct Pixels {
    UINT width = 0;
    UINT height = 0;
    std::vector<std::uint32_t> words;
};

// The pixels as they are to be seen, for EXIF orientation 1 to 8. Turned here
// rather than by WIC's flip-rotator, which cannot transpose (5 and 7) in one
// step: the small pixels are in memory anyway, for their alpha.
Pixels oriented(Pixels in, int orientation) {
    if (orientation == 1) {
        return in;
    }
    const UINT w = in.width;
    const UINT h = in.height;
    const bool swaps = orientation >= 5;
    Pixels out{swaps ? h : w, swaps ? w : h, std::vector<std::uint32_t>(in.words.size())};
    // Where the stored pixel (x, y) is seen: 2 mirrors it left to right, 3
    // turns it half round, 4 mirrors it top to bottom, 5 across the diagonal,
    // 6 turns it a quarter clockwise, 7 mirrors it across the other diagonal
    // and 8 turns it three quarters.
    const auto seenAt = [&](UINT x, UINT y) -> std::pair<UINT, UINT> {
        switch (orientation) {
            case 2:
                return {w - 1 - x, y};
            case 3:
                return {w - 1 - x, h - 1 - y};
            case 4:
                return {x, h - 1 - y};
            case 5:
                return {y, x};
            case 6:
                return {h - 1 - y, x};
            case 7:
                return {h - 1 - y, w - 1 - x};
            case 8:
                return {y, w - 1 - x};
            default:
                return {x, y};
        }
    };
    for (UINT y = 0; y < h; ++y) {
        for (UINT x = 0; x < w; ++x) {
            const auto [seenX, seenY] = seenAt(x, y);
            out.words[size_t{seenY} * out.width + seenX] = in.words[size_t{y} * w + x];
        }
    }
    return out;
}

bool hasTransparency(const Pixels& pixels) {
    return std::any_of(pixels.words.begin(), pixels.words.end(),
                       [](std::uint32_t word) { return (word >> 24) != 0xff; });
}

// Pixels read from the image at a time: a band of rows, or of one row a piece, of 1 MiB.
constexpr UINT kBandPixels = 256 * 1024;

// Each pixel of `out` (its size set) the average of the image's pixels it covers, the
// image read a band at a time. Nothing of the image's size is held here (a scaler asked
// for the whole small image at once holds the whole image beside the decoder's), and
// the average is the same under any WIC: Wine's scaler takes one pixel of each block,
// whatever mode is asked for.
HRESULT averaged(IWICBitmapSource* source, UINT width, UINT height, Pixels& out) {
    // The image's column x falls in the small column x * out.width / width; the first of a
    // small column's is found by that rule turned round, so nothing is kept per column of
    // the image (an image of one row may be 268 million pixels wide).
    const auto firstOf = [&](UINT column) {
        return (std::uint64_t{column} * width + out.width - 1) / out.width;
    };
    const UINT piece = std::min(width, kBandPixels);
    const UINT bandRows = piece < width ? 1 : std::max<UINT>(1, kBandPixels / width);
    std::vector<std::uint32_t> band(size_t{piece} * bandRows);
    std::vector<std::uint64_t> sums(size_t{out.width} * 4);
    std::vector<std::uint32_t> counts(out.width);
    out.words.assign(size_t{out.width} * out.height, 0);
    UINT smallRow = 0;
    const auto finishRow = [&] {
        for (UINT x = 0; x < out.width; ++x) {
            const std::uint64_t n = std::max<std::uint32_t>(counts[x], 1);
            std::uint32_t word = 0;
            for (size_t c = 0; c < 4; ++c) {
                word |= static_cast<std::uint32_t>((sums[x * 4 + c] + n / 2) / n) << (8 * c);
            }
            out.words[size_t{smallRow} * out.width + x] = word;
        }
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
    };
    for (UINT top = 0; top < height; top += bandRows) {
        const UINT rows = std::min(bandRows, height - top);
        for (UINT left = 0; left < width; left += piece) {
            const UINT columns = std::min(piece, width - left);
            const WICRect rect{static_cast<INT>(left), static_cast<INT>(top),
                               static_cast<INT>(columns), static_cast<INT>(rows)};
            const HRESULT hr = source->CopyPixels(&rect, columns * 4, columns * rows * 4,
                                                  reinterpret_cast<BYTE*>(band.data()));
            if (FAILED(hr)) {
                return hr;
            }
            for (UINT y = 0; y < rows; ++y) {
                // The small image is no taller than the image: its rows come one after another.
                const auto row = static_cast<UINT>(std::uint64_t{top + y} * out.height / height);
                if (row != smallRow) {
                    finishRow();
                    smallRow = row;
                }
                const std::uint32_t* line = band.data() + size_t{y} * columns;
                auto to = static_cast<UINT>(std::uint64_t{left} * out.width / width);
                std::uint64_t next = firstOf(to + 1);
                for (UINT x = 0; x < columns; ++x) {
                    while (left + x >= next) {
                        next = firstOf(++to + 1);
                    }
                    std::uint64_t* sum = &sums[size_t{to} * 4];
                    for (size_t c = 0; c < 4; ++c) {
                        sum[c] += (line[x] >> (8 * c)) & 0xff;
                    }
                    ++counts[to];
                }
            }
        }
    }
    finishRow();
    return S_OK;
}

// The small version's size: its longer side `box`, never larger than the image.
void fitInBox(UINT width, UINT height, int box, UINT& outWidth, UINT& outHeight) {
    const std::uint64_t longer = std::max(width, height);
    const std::uint64_t side = std::min<std::uint64_t>(longer, static_cast<std::uint64_t>(box));
    const auto scaled = [&](std::uint64_t length) {
        // Rounded to the nearest, and never below one pixel.
        return static_cast<UINT>(
            std::max<std::uint64_t>(1, (length * side * 2 + longer) / (longer * 2)));
    };
    outWidth = scaled(width);
    outHeight = scaled(height);
}

// Bytes of a stream made by CreateStreamOnHGlobal.
bool bytesOf(IStream* stream, std::string& out) {
    STATSTG stat{};
    HGLOBAL memory = nullptr;
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(ole()->memoryOf(stream, &memory))) {
        return false;
    }
    const void* at = ::GlobalLock(memory);
    if (at == nullptr) {
        return false;
    }
    out.assign(static_cast<const char*>(at), static_cast<size_t>(stat.cbSize.QuadPart));
    ::GlobalUnlock(memory);
    return true;
}

// Encodes the pixels: JPEG at quality 0.8 when every pixel is opaque, else PNG
// with straight alpha. Nothing of the original's metadata is written, so no
// orientation is applied twice.
HRESULT encode(IWICImagingFactory* factory, const Pixels& pixels, bool transparent,
               std::string& out) {
    Com<IStream> stream;
    HRESULT hr = ole()->createStream(nullptr, TRUE, stream.put());
    Com<IWICBitmapEncoder> encoder;
    if (SUCCEEDED(hr)) {
        hr =
            factory->CreateEncoder(transparent ? GUID_ContainerFormatPng : GUID_ContainerFormatJpeg,
                                   nullptr, encoder.put());
    }
    if (SUCCEEDED(hr)) {
        hr = encoder->Initialize(stream.get(), WICBitmapEncoderNoCache);
    }
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    if (SUCCEEDED(hr)) {
        hr = encoder->CreateNewFrame(frame.put(), options.put());
    }
    if (SUCCEEDED(hr) && !transparent && options) {
        PROPBAG2 name{};
        name.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
        VARIANT quality{};  // empty, as VariantInit makes it
        quality.vt = VT_R4;
        quality.fltVal = 0.8f;
        hr = options->Write(1, &name, &quality);
    }
    if (SUCCEEDED(hr)) {
        hr = frame->Initialize(options.get());
    }
    if (SUCCEEDED(hr)) {
        hr = frame->SetSize(pixels.width, pixels.height);
    }
    const GUID wanted = transparent ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
    GUID format = wanted;
    if (SUCCEEDED(hr)) {
        hr = frame->SetPixelFormat(&format);
    }
    if (SUCCEEDED(hr) && format != wanted) {
        hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    }
    if (SUCCEEDED(hr)) {
        const size_t bytesPerPixel = transparent ? 4 : 3;
        const size_t stride = (pixels.width * bytesPerPixel + 3) / 4 * 4;
        std::vector<BYTE> rows(stride * pixels.height);
        for (size_t y = 0; y < pixels.height; ++y) {
            BYTE* row = rows.data() + y * stride;
            for (size_t x = 0; x < pixels.width; ++x) {
                const std::uint32_t word = pixels.words[y * pixels.width + x];
                const auto alpha = static_cast<unsigned>(word >> 24);
                BYTE* pixel = row + x * bytesPerPixel;
                for (size_t c = 0; c < 3; ++c) {
                    unsigned value = (word >> (8 * c)) & 0xff;
                    // The averages are of premultiplied colour: PNG keeps it straight.
                    if (transparent && alpha != 0xff) {
                        value = alpha == 0 ? 0 : std::min(255u, (value * 255 + alpha / 2) / alpha);
                    }
                    pixel[c] = static_cast<BYTE>(value);
                }
                if (transparent) {
                    pixel[3] = static_cast<BYTE>(alpha);
                }
            }
        }
        hr = frame->WritePixels(pixels.height, static_cast<UINT>(stride),
                                static_cast<UINT>(rows.size()), rows.data());
    }
    if (SUCCEEDED(hr)) {
        hr = frame->Commit();
    }
    if (SUCCEEDED(hr)) {
        hr = encoder->Commit();
    }
    if (SUCCEEDED(hr) && !bytesOf(stream.get(), out)) {
        hr = E_FAIL;
    }
    return hr;
}

class WicShrinker final : public ImageShrinker {
  public:
    ~WicShrinker() override {
        std::lock_guard<std::mutex> lock(mutex_);
        factory_.reset();
        if (ownApartment_ && owner_ != ::GetCurrentThreadId()) {
            ownApartment_->abandon();
        }
    }

    bool opens(PixelFormat format) const override {
        const auto at = static_cast<size_t>(format);
        if (at >= kFormats) {
            return false;
        }
        std::call_once(looked_, [&] { findDecoders(); });
        return !decoders_[at].empty();
    }

    ShrinkOutcome shrink(const ShrinkRequest& request, SmallImage& out,
                         std::error_code& ec) override {
        ec.clear();
        out = {};
        try {
            return shrinkImage(request, out, ec);
        } catch (const std::bad_alloc&) {
            out = {};
            ec = std::make_error_code(std::errc::not_enough_memory);
            return ShrinkOutcome::Failed;
        }
    }

  private:
    // The factory for the calling thread, with COM there for the call. The
    // first thread to ask keeps its factory and its apartment as long as the
    // shrinker lives (a factory must not outlive the COM it was made in);
    // another thread gets one for the call alone, held in `own`.
    IWICImagingFactory* factoryHere(Com<IWICImagingFactory>& own) const {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!ownApartment_) {
                owner_ = ::GetCurrentThreadId();
                ownApartment_ = std::make_unique<Apartment>();
                if (ownApartment_->usable()) {
                    factory_ = newFactory();
                }
            }
            if (owner_ == ::GetCurrentThreadId()) {
                return factory_.get();
            }
        }
        own = newFactory();
        return own.get();
    }

    void findDecoders() const {
        const Apartment apartment;
        Com<IWICImagingFactory> own;
        IWICImagingFactory* factory = apartment.usable() ? factoryHere(own) : nullptr;
        Com<IEnumUnknown> all;
        if (factory == nullptr || FAILED(factory->CreateComponentEnumerator(
                                      WICDecoder, WICComponentEnumerateDefault, all.put()))) {
            return;
        }
        for (;;) {
            Com<IUnknown> component;
            ULONG got = 0;
            if (all->Next(1, component.put(), &got) != S_OK || got != 1) {
                break;
            }
            Com<IWICBitmapDecoderInfo> info;
            GUID container{};
            CLSID id{};
            if (FAILED(component->QueryInterface(__uuidof(IWICBitmapDecoderInfo),
                                                 reinterpret_cast<void**>(info.put()))) ||
                FAILED(info->GetContainerFormat(&container)) || FAILED(info->GetCLSID(&id))) {
                continue;
            }
            for (size_t at = 0; at < kFormats; ++at) {
                if (container == containerOf(static_cast<PixelFormat>(at))) {
                    decoders_[at].push_back(id);
                }
            }
        }
    }

    ShrinkOutcome shrinkImage(const ShrinkRequest& request, SmallImage& out, std::error_code& ec) {
        if (!opens(request.format) || request.box < 1) {
            ec = std::make_error_code(std::errc::operation_not_supported);
            return ShrinkOutcome::Failed;
        }
        const Apartment apartment;
        Com<IWICImagingFactory> own;
        IWICImagingFactory* factory = apartment.usable() ? factoryHere(own) : nullptr;
        if (factory == nullptr) {
            ec = std::make_error_code(std::errc::operation_not_supported);
            return ShrinkOutcome::Failed;
        }
        const std::wstring path = windows::widePath(request.path, ec);
        if (ec) {
            return ShrinkOutcome::Failed;
        }
        const HANDLE file = ::CreateFileW(
            path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            ec = windows::lastError();
            return ShrinkOutcome::Failed;
        }
        const Com<IStream> stream(new (std::nothrow) FileStream(file));
        if (!stream) {
            ::CloseHandle(file);
            ec = std::make_error_code(std::errc::not_enough_memory);
            return ShrinkOutcome::Failed;
        }
        Com<IWICBitmapDecoder> decoder = decoderFor(factory, request.format, stream.get());
        if (!decoder) {
            ec = ShrinkError::TypeNotOpened;
            return ShrinkOutcome::Failed;
        }
        const Header header = headerOf(stream.get(), request.format);
        if (header.pixels > request.maxPixels) {
            ec = ShrinkError::TooManyPixels;
            return ShrinkOutcome::Failed;
        }
        GUID container{};
        if (FAILED(rewind(stream.get())) ||
            FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand))) {
            return undecodable(ec);
        }
        if (FAILED(decoder->GetContainerFormat(&container)) ||
            container != containerOf(request.format)) {
            ec = ShrinkError::TypeNotOpened;
            return ShrinkOutcome::Failed;
        }
        Com<IWICBitmapFrameDecode> frame;
        UINT width = 0;
        UINT height = 0;
        if (FAILED(decoder->GetFrame(0, frame.put())) || FAILED(frame->GetSize(&width, &height)) ||
            width == 0 || height == 0) {
            return undecodable(ec);
        }
        // No pixel is asked for before the size decides whether any is decoded at all.
        if (std::uint64_t{width} * height > request.maxPixels) {
            ec = ShrinkError::TooManyPixels;
            return ShrinkOutcome::Failed;
        }
        if (std::max(width, height) <= static_cast<std::uint64_t>(std::max(request.onlyOver, 0))) {
            return ShrinkOutcome::NotLarger;
        }
        const int orientation = request.format == PixelFormat::Jpeg
                                    ? orientationOf(frame.get(), header.orientation)
                                    : 1;
        Pixels small;
        if (FAILED(scaled(factory, frame.get(), width, height, request.box, small))) {
            return undecodable(ec);
        }
        small = oriented(std::move(small), orientation);
        const bool transparent = hasTransparency(small);
        if (FAILED(encode(factory, small, transparent, out.bytes))) {
            out = {};
            return undecodable(ec);
        }
        out.extension = transparent ? "png" : "jpg";
        out.width = static_cast<int>(small.width);
        out.height = static_cast<int>(small.height);
        return ShrinkOutcome::Made;
    }

    // A decoder of the format whose signature matches the file; none when no
    // decoder of that format takes it for its own.
    Com<IWICBitmapDecoder> decoderFor(IWICImagingFactory* factory, PixelFormat format,
                                      IStream* stream) const {
        for (const CLSID& id : decoders_[static_cast<size_t>(format)]) {
            Com<IWICComponentInfo> component;
            Com<IWICBitmapDecoderInfo> info;
            BOOL matches = FALSE;
            if (FAILED(factory->CreateComponentInfo(id, component.put())) ||
                FAILED(component->QueryInterface(__uuidof(IWICBitmapDecoderInfo),
                                                 reinterpret_cast<void**>(info.put()))) ||
                FAILED(rewind(stream)) || FAILED(info->MatchesPattern(stream, &matches)) ||
                !matches) {
                continue;
            }
            Com<IWICBitmapDecoder> decoder;
            if (SUCCEEDED(info->CreateInstance(decoder.put()))) {
                return decoder;
            }
        }
        return {};
    }

    // The frame scaled to fit the box, as premultiplied BGRA: the colour of a
    // transparent pixel then weighs nothing in its neighbours'.
    static HRESULT scaled(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, UINT width,
                          UINT height, int box, Pixels& out) {
        fitInBox(width, height, box, out.width, out.height);
        Com<IWICFormatConverter> converter;
        HRESULT hr = factory->CreateFormatConverter(converter.put());
        if (SUCCEEDED(hr)) {
            hr =
                converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                      nullptr, 0.0, WICBitmapPaletteTypeCustom);
        }
        return SUCCEEDED(hr) ? averaged(converter.get(), width, height, out) : hr;
    }

    static ShrinkOutcome undecodable(std::error_code& ec) {
        ec = ShrinkError::Undecodable;
        return ShrinkOutcome::Failed;
    }

    mutable std::mutex mutex_;
    mutable DWORD owner_ = 0;
    mutable std::unique_ptr<Apartment> ownApartment_;
    mutable Com<IWICImagingFactory> factory_;

    mutable std::once_flag looked_;
    mutable std::array<std::vector<CLSID>, kFormats> decoders_;
};

}  // namespace

std::unique_ptr<ImageShrinker> makeNativeShrinker() {
    return std::make_unique<WicShrinker>();
}

}  // namespace orlavin::platform
