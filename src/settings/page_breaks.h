#pragma once
// The window's three Page Breaks options, once: the value each stands for in the
// settings file and its caption. The window, start-up and the batch command walk
// this table.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "settings/text.h"

namespace orlavin::settings {

enum class PageBreaksOption { None, All, Sixty, Ninety };  // none yet, SSOption3, 4, 5

struct PageBreaksChoice {
    PageBreaksOption option;
    std::string_view value;    // what the Page Breaks line holds
    std::string_view caption;  // the window's option button
};

// In the window's order; none of them is PageBreaksOption::None.
inline constexpr std::array<PageBreaksChoice, 3> kPageBreaksChoices = {{
    {PageBreaksOption::All, "0", "Include  All"},
    {PageBreaksOption::Sixty, "60", "60 per page"},
    {PageBreaksOption::Ninety, "90", "90 per page"},
}};

// The Page Breaks value an option stands for: "0", "60" or "90"; empty for none.
constexpr std::string_view pageBreaksText(PageBreaksOption option) {
    for (const PageBreaksChoice& choice : kPageBreaksChoices) {
        if (choice.option == option) {
            return choice.value;
        }
    }
    return {};
}

// Start-up's reading of a Page Breaks item: 60 or 90 when it names them ("=60"),
// else all on one page.
inline PageBreaksOption pageBreaksOptionOf(std::string_view item) {
    for (std::size_t i = 1; i < kPageBreaksChoices.size(); ++i) {
        if (contains(item, "=" + std::string(kPageBreaksChoices[i].value))) {
            return kPageBreaksChoices[i].option;
        }
    }
    return kPageBreaksChoices.front().option;
}

}  // namespace orlavin::settings
