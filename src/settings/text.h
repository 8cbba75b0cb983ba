#pragma once
// Small text helpers. Case folding is ASCII-only, so UTF-8 passes through.

#include <string>
#include <string_view>
#include <vector>

namespace orlavin::settings {

constexpr char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);
std::string_view trimTrailingSpaces(std::string_view text);
// A CR or LF: a list of one name or path a line cannot hold such a text.
constexpr bool hasLineBreak(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}
// A blank: a space or a tab.
constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
// The text without the blanks at either end.
std::string_view trimBlanks(std::string_view text);
// The items of a list separated by blanks, commas or both, in order.
std::vector<std::string_view> listItems(std::string_view list);
bool contains(std::string_view text, std::string_view part);
// The text after the first "="; empty when there is none.
std::string_view afterEquals(std::string_view line);

}  // namespace orlavin::settings
