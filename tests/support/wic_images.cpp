/*
 * Turns a painted picture into the bytes of an image file, and such bytes back into pixels,
 * through the Windows Imaging Component. Both directions use 32-bit words, with alpha in the top
 * byte and blue in the lowest, so what was painted can be compared with what is decoded. A failed
 * call is reported to GoogleTest and ends the helper with an empty result.
 */
#include "support/wic_images.h"

#include <objbase.h>

#include <gtest/gtest.h>

namespace orlavin::testing {

namespace {

// COM for one helper call on this thread, balanced.
struct ComForTest {
    // Where COM already runs in the same mode the call gives S_FALSE, which counts as success and
    // needs its own CoUninitialize. In another mode it fails, and nothing is undone later.
    ComForTest() { ok = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
    ~ComForTest() {
        if (ok) {
            ::CoUninitialize();
        }
    }
    bool ok = false;
};

// Owns one reference, put into p by the creating call. A null p is skipped, so an early return
// releases only what was made.
template <typename T>
struct Ref {
    ~Ref() {
        if (p != nullptr) {
            p->Release();
        }
    }
    T* operator->() const { return p; }
    T* p = nullptr;
};

// Returns from the function around it, whose result type must therefore accept {}.
#define CHECK_HR(call)                                                            \
    do {                                                                          \
        const HRESULT hr_ = (call);                                               \
        if (FAILED(hr_)) {                                                        \
            ADD_FAILURE() << #call << " failed: 0x" << std::hex << unsigned(hr_); \
            return {};                                                            \
        }                                                                         \
    } while (0)

}  // namespace

std::string encodedImage(const GUID& container, UINT width, UINT height, const Paint& paint) {
    // Declared first so that it is destroyed last, after the Ref objects below have released
    // theirs.
    const ComForTest com;
    Ref<IWICImagingFactory> factory;
    CHECK_HR(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IWICImagingFactory),
                                reinterpret_cast<void**>(&factory.p)));
    std::vector<std::uint32_t> words(size_t{width} * height);
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            // The word 0xff112233 lies in memory as 33 22 11 ff, the B, G, R, A order named below.
            // A row takes width * 4 bytes, with no padding.
            words[size_t{y} * width + x] = paint(x, y);
        }
    }
    Ref<IWICBitmap> bitmap;
    CHECK_HR(factory->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGRA, width * 4,
                                             static_cast<UINT>(words.size() * 4),
                                             reinterpret_cast<BYTE*>(words.data()), &bitmap.p));
    Ref<IStream> stream;
    // With TRUE the stream frees its memory on its last release, so the bytes must be copied out
    // before this function ends.
    CHECK_HR(::CreateStreamOnHGlobal(nullptr, TRUE, &stream.p));
    Ref<IWICBitmapEncoder> encoder;
    CHECK_HR(factory->CreateEncoder(container, nullptr, &encoder.p));
    CHECK_HR(encoder->Initialize(stream.p, WICBitmapEncoderNoCache));
    Ref<IWICBitmapFrameEncode> frame;
    Ref<IPropertyBag2> options;
    CHECK_HR(encoder->CreateNewFrame(&frame.p, &options.p));
    CHECK_HR(frame->Initialize(options.p));
    CHECK_HR(frame->SetSize(width, height));
    if (container == GUID_ContainerFormatGif) {
        // Indexed: the web's 216 colours, which hold those painted here.
        Ref<IWICPalette> palette;
        CHECK_HR(factory->CreatePalette(&palette.p));
        CHECK_HR(palette->InitializePredefined(WICBitmapPaletteTypeFixedWebPalette, FALSE));
        Ref<IWICFormatConverter> indexed;
        CHECK_HR(factory->CreateFormatConverter(&indexed.p));
        CHECK_HR(indexed->Initialize(bitmap.p, GUID_WICPixelFormat8bppIndexed,
                                     WICBitmapDitherTypeNone, palette.p, 0.0,
                                     WICBitmapPaletteTypeFixedWebPalette));
        GUID format = GUID_WICPixelFormat8bppIndexed;
        CHECK_HR(frame->SetPixelFormat(&format));
        CHECK_HR(frame->SetPalette(palette.p));
        CHECK_HR(frame->WriteSource(indexed.p, nullptr));
    } else {
        // A variable, since SetPixelFormat writes back the format it settled on. Outside PNG the
        // 24-bit format has no alpha.
        GUID format = container == GUID_ContainerFormatPng ? GUID_WICPixelFormat32bppBGRA
                                                           : GUID_WICPixelFormat24bppBGR;
        CHECK_HR(frame->SetPixelFormat(&format));
        CHECK_HR(frame->WriteSource(bitmap.p, nullptr));
    }
    CHECK_HR(frame->Commit());
    CHECK_HR(encoder->Commit());
    STATSTG stat{};
    // The length comes from the stream because the memory block may be larger than what was
    // written.
    CHECK_HR(stream->Stat(&stat, STATFLAG_NONAME));
    HGLOBAL memory = nullptr;
    CHECK_HR(::GetHGlobalFromStream(stream.p, &memory));
    const char* at = static_cast<const char*>(::GlobalLock(memory));
    std::string bytes(at, static_cast<size_t>(stat.cbSize.QuadPart));
    ::GlobalUnlock(memory);
    return bytes;
}

Paint noise(std::uint32_t seed) {
    return [seed](UINT x, UINT y) {
        // A hash of the place: the same picture every time.
        std::uint32_t h = seed ^ (x * 0x9e3779b1u) ^ (y * 0x85ebca77u);
        // The shifts bring high bits down to the low byte, which becomes red, green and blue
        // alike: a last byte of 0x80 gives 0xff808080. With seed 0 the point (0, 0) stays 0 and
        // comes out opaque black.
        h ^= h >> 15;
        h *= 0x2c1b3c6du;
        h ^= h >> 12;
        const std::uint32_t grey = h & 0xff;
        return 0xff000000u | (grey << 16) | (grey << 8) | grey;
    };
}

Decoded decoded(const std::string& bytes) {
    const ComForTest com;
    Ref<IWICImagingFactory> factory;
    CHECK_HR(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IWICImagingFactory),
                                reinterpret_cast<void**>(&factory.p)));
    Ref<IWICStream> stream;
    CHECK_HR(factory->CreateStream(&stream.p));
    // The stream reads the caller's bytes in place, without a copy, so they must last as long as
    // it does.
    CHECK_HR(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size())));
    Ref<IWICBitmapDecoder> decoder;
    CHECK_HR(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                              &decoder.p));
    Decoded out;
    CHECK_HR(decoder->GetContainerFormat(&out.container));
    Ref<IWICBitmapFrameDecode> frame;
    CHECK_HR(decoder->GetFrame(0, &frame.p));
    Ref<IWICFormatConverter> converter;
    CHECK_HR(factory->CreateFormatConverter(&converter.p));
    CHECK_HR(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                   nullptr, 0.0, WICBitmapPaletteTypeCustom));
    CHECK_HR(converter->GetSize(&out.width, &out.height));
    // CopyPixels fills room that must already be there: a picture 3 wide and 2 high needs 6 words,
    // 12 bytes a row and 24 in all.
    out.words.resize(size_t{out.width} * out.height);
    CHECK_HR(converter->CopyPixels(nullptr, out.width * 4, static_cast<UINT>(out.words.size() * 4),
                                   reinterpret_cast<BYTE*>(out.words.data())));
    return out;
}

}  // namespace orlavin::testing
