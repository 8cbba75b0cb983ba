#pragma once
// A path too long for its field, shortened in the middle so that its last
// folder name, the one that tells folders apart, stays whole where it can.

#include <functional>
#include <string>
#include <string_view>

#include "paths/paths.h"

namespace orlavin::ui {

inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026, in UTF-8

// The width of a text as the field draws it.
using TextWidth = std::function<int(std::string_view)>;

// The path itself when it fits in `available`; else as much of its start as
// fits, an ellipsis, and its last name; when even that is too wide, an
// ellipsis and the end of the last name. Never cuts inside a UTF-8 character.
std::string elidePath(std::string_view path, int available, const TextWidth& width,
                      paths::PathStyle style);

}  // namespace orlavin::ui
