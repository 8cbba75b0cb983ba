#include "ui/logic/path_elision.h"

namespace orlavin::ui {

namespace {

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The composed form of the longest start (keepStart) or end of `text` that
// fits, cut at a character boundary; of nothing when none fits.
template <typename Compose>
std::string longestFitting(std::string_view text, bool keepStart, int available,
                           const TextWidth& width, Compose compose) {
    for (size_t keep = text.size(); keep > 0; --keep) {
        const size_t cut = keepStart ? keep : text.size() - keep;
        if (cut < text.size() && continuationByte(text[cut])) {
            continue;
        }
        std::string candidate = compose(keepStart ? text.substr(0, keep) : text.substr(cut));
        if (width(candidate) <= available) {
            return candidate;
        }
    }
    return compose({});
}

}  // namespace

std::string elidePath(std::string_view path, int available, const TextWidth& width,
                      paths::PathStyle style) {
    if (width(path) <= available) {
        return std::string(path);
    }
    // The last name with the separator before it; a trailing separator stays with it.
    size_t slash =
        path.find_last_of(paths::separator(style), path.size() > 1 ? path.size() - 2 : 0);
    if (slash == std::string_view::npos) {
        slash = 0;
    }
    const std::string_view head = path.substr(0, slash);
    const std::string_view last = path.substr(slash);
    const std::string shortest = std::string(kEllipsis) + std::string(last);
    if (width(shortest) <= available) {
        return longestFitting(head, true, available, width, [&](std::string_view start) {
            return std::string(start) + shortest;
        });
    }
    return longestFitting(last, false, available, width, [](std::string_view end) {
        return std::string(kEllipsis) + std::string(end);
    });
}

}  // namespace orlavin::ui
