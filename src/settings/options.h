#pragma once
// Orlavin's own options, beyond the fifteen classic settings: their table, their
// values, and how each is read from and written as text.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/page_styles.h"

namespace orlavin::settings {

// Every extension a list of image types may name, in the order lists are written.
inline constexpr std::array<std::string_view, 13> kImageExtensions = {
    "gif", "jpg", "jpeg", "jpe", "jfif", "png", "apng", "webp", "avif", "svg", "ico", "bmp", "jxl"};
// What a user who switches from the classic filter to a list starts with.
inline constexpr std::array<std::string_view, 8> kSuggestedExtensions = {
    "gif", "jpg", "jpeg", "png", "apng", "webp", "avif", "svg"};

// A list is never empty: the file could not read one back.
struct ImageTypes {
    bool classic = true;  // the classic filter: the name holds .GIF or .JPG
    // Otherwise: lower case, each once, in kImageExtensions order.
    std::vector<std::string> extensions;
    bool operator==(const ImageTypes&) const = default;
};

// Each option's default is its initializer here; the file writes it as formatOption does.
struct Options {
    ImageTypes imageTypes;
    PageStyle pageStyle = PageStyle::Classic;
    bool operator==(const Options&) const = default;
};

enum class OptionKey { ImageTypes, PageStyle };

struct OptionDef {
    OptionKey key;
    std::string_view name;
};

// Every option once: its key as the file writes it. A new option is a line here, its field (and
// default) in Options, and its case in setOption / formatOption.
inline constexpr std::array<OptionDef, 2> kOptionDefs = {{
    {OptionKey::ImageTypes, "image types"},
    {OptionKey::PageStyle, "page style"},
}};

// Sets one option from its text; false, with a reason a user reads, when the value cannot be taken
// (nothing changed then).
bool setOption(Options& options, OptionKey key, std::string_view value, std::string& reason);
// The option's value as the file writes it: "classic", "gif jpg png", "classic".
std::string formatOption(const Options& options, OptionKey key);
// The key of a name, ASCII case-insensitive, blanks around it dropped; nullopt for an unknown one.
std::optional<OptionKey> optionKeyNamed(std::string_view name);

}  // namespace orlavin::settings
