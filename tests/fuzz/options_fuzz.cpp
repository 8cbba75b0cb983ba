// Any bytes as an options file: what a save writes reads back as the options
// saved, keeps every line the program could not take (the same problems on the
// same lines), and a save that changes nothing writes nothing.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "settings/options_file.h"
#include "support/memory_file_system.h"

using namespace orlavin;

namespace {

// The other side of the image types option: a list picked by the input's bytes, or classic.
settings::ImageTypes toggled(const settings::ImageTypes& types, const uint8_t* data, size_t size) {
    if (!types.classic) {
        return {};
    }
    uint32_t bits = 0;
    for (size_t i = 0; i < size; ++i) {
        bits = bits * 31 + data[i];
    }
    settings::ImageTypes list{false, {}};
    for (size_t i = 0; i < settings::kImageExtensions.size(); ++i) {
        if ((bits >> i & 1u) != 0) {
            list.extensions.emplace_back(settings::kImageExtensions[i]);
        }
    }
    if (list.extensions.empty()) {
        list.extensions.emplace_back(
            settings::kImageExtensions[size % settings::kImageExtensions.size()]);
    }
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/config/options.ini";
    const std::string original(reinterpret_cast<const char*>(data), size);
    testing::MemoryFileSystem files;
    FUZZ_CHECK(files.setContent(path, original));

    std::error_code ec;
    const settings::OptionsRead first = settings::readOptionsFile(files, path, ec);
    if (size > settings::kOptionsFileLimit) {
        FUZZ_CHECK(ec == settings::OptionsFileError::TooLarge);
        FUZZ_CHECK(settings::saveOptionsFile(files, path, first.options));
        FUZZ_CHECK(files.replaced.empty() && files.content(path) == original);
        return 0;
    }
    FUZZ_CHECK(!ec);

    // The options as they stand: nothing written, not a byte changed.
    FUZZ_CHECK(!settings::saveOptionsFile(files, path, first.options));
    FUZZ_CHECK(files.replaced.empty());
    FUZZ_CHECK(files.content(path) == original);

    settings::Options changed = first.options;
    changed.imageTypes = toggled(first.options.imageTypes, data, size);
    FUZZ_CHECK(!settings::saveOptionsFile(files, path, changed));
    FUZZ_CHECK(files.replaced.size() == 1);
    const std::string saved = files.content(path);

    const settings::OptionsRead second = settings::readOptionsFile(files, path, ec);
    FUZZ_CHECK(!ec);
    FUZZ_CHECK(second.options == changed);
    FUZZ_CHECK(second.problems == first.problems);

    FUZZ_CHECK(!settings::saveOptionsFile(files, path, changed));
    FUZZ_CHECK(files.replaced.size() == 1);
    FUZZ_CHECK(files.content(path) == saved);
    return 0;
}
