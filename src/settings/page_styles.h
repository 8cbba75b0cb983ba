#pragma once
// The page styles by name: the word the options file and --page-style take, the
// Options dialog's caption, and the line of help that says what the style shows.
// Every reader, writer, dialog and help text walks this table; what each style
// writes is pages/page_style.h's.

#include <array>
#include <cstddef>
#include <string_view>

namespace orlavin::settings {

enum class PageStyle { Classic, Modern };

struct PageStyleName {
    PageStyle style;
    std::string_view word;     // lower case, as the file writes it
    std::string_view caption;  // with its mnemonic
    std::string_view help;     // what it shows beyond the classic pages; empty for those
};

inline constexpr std::array<PageStyleName, 2> kPageStyles = {{
    {PageStyle::Classic, "classic", "C&lassic pages", ""},
    {PageStyle::Modern, "modern", "&Modern pages",
     "cards with each image's size, type and file size"},
}};

// The table is in the enum's order, so a style's row is found by its value.
static_assert([] {
    for (std::size_t i = 0; i < kPageStyles.size(); ++i) {
        if (static_cast<std::size_t>(kPageStyles[i].style) != i) {
            return false;
        }
    }
    return true;
}());

constexpr const PageStyleName& pageStyleName(PageStyle style) {
    return kPageStyles[static_cast<std::size_t>(style)];
}

}  // namespace orlavin::settings
