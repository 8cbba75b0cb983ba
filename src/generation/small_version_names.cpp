/*
 * Builds the names of small versions and recognises them again by their shape. A stem joins the
 * image's name, shortened if need be, to a 64-bit hash of that name and the image file's identity,
 * so a changed file leads to a different name. The recognisers look at the text alone and ask
 * nothing of the disk. The builder and isSmallVersionName must agree on the layout, so a change to
 * one needs the same change in the other.
 */
#include "generation/small_version_names.h"

#include <algorithm>
#include <array>

namespace orlavin::generation {

namespace {

constexpr size_t kLongestName = 255;
// A 64-bit hash written at four bits a digit.
constexpr size_t kDigits = 16;

// FNV-1a over each part in turn.
class Fingerprint {
  public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
    }
    // Takes the lowest byte first by shifting, so the result does not depend on the machine's byte
    // order.
    void add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001b3ULL;
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Capitals are refused because smallVersionStem writes lower case only.
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string smallVersionStem(std::string_view imageName, const platform::FileIdentity& image) {
    Fingerprint print;
    print.add(imageName);
    print.add(std::uint64_t{0});  // the name ends here
    print.add(image.volume);
    print.add(image.index);
    print.add(image.size);
    print.add(static_cast<std::uint64_t>(image.time));
    // Room for the longest extension, so one stem serves each.
    constexpr size_t kLongestExtension =
        std::max_element(kSmallVersionExtensions.begin(), kSmallVersionExtensions.end(),
                         [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
            ->size();
    // 255 - 1 - 16 - 1 - 4 leaves 233 bytes for the image's name, "webp" being the longest
    // extension.
    const size_t room = kLongestName - 1 - kDigits - 1 - kLongestExtension;
    size_t keep = std::min(room, imageName.size());
    // Not within a character: a UTF-8 continuation byte is 10xxxxxx.
    while (keep < imageName.size() && keep > 0 &&
           (static_cast<unsigned char>(imageName[keep]) & 0xC0) == 0x80) {
        // imageName[keep] is the first byte left out. With a two-byte character at bytes 232 and
        // 233, a cut at 233 would split it, so keep goes back to 232.
        --keep;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(imageName.substr(0, keep));
    name += '.';
    const std::uint64_t value = print.value();
    // Starts at the top four bits and writes leading zeros too, so there are 16 digits whatever
    // the value.
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += kHex[(value >> shift) & 0xF];
    }
    name += '.';
    return name;
}

std::string smallVersionName(std::string_view imageName, const platform::FileIdentity& image,
                             std::string_view extension) {
    return smallVersionStem(imageName, image) += extension;
}

bool isSmallVersionName(std::string_view name) {
    for (std::string_view extension : kSmallVersionExtensions) {
        // NAME.DIGITS.EXTENSION
        const size_t tail = 1 + kDigits + 1 + extension.size();
        // The size must exceed the tail so that at least one byte is left for the image's name:
        // for "webp" the tail is 22 bytes, so the shortest match has 23.
        if (name.size() > tail && name.ends_with(extension) &&
            name[name.size() - extension.size() - 1] == '.') {
            const std::string_view digits = name.substr(name.size() - tail + 1, kDigits);
            return name[name.size() - tail] == '.' &&
                   std::all_of(digits.begin(), digits.end(), isHexDigit);
        }
    }
    return false;
}

bool isSmallVersionPath(std::string_view path, paths::PathStyle style) {
    return isSmallVersionName(paths::nameOfPath(path, style)) &&
           isSmallVersionFolder(paths::folderOfPath(path, style), style);
}

bool isSmallVersionFolder(std::string_view path, paths::PathStyle style) {
    return paths::nameOfPath(path, style) == kSmallVersionFolder;
}

}  // namespace orlavin::generation
