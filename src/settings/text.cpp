/*
 * Small text helpers for reading settings lines and lists. The case functions return new strings,
 * while the trimming and splitting ones return views into the caller's text, which must outlive
 * them.
 */
#include "settings/text.h"

namespace orlavin::settings {

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = asciiUpper(c);
    }
    return out;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = asciiLower(c);
    }
    return out;
}

std::string_view trimTrailingSpaces(std::string_view text) {
    // Only the space character counts here, so a tab at the end stays; trimBlanks takes off
    // whatever isBlank accepts, at both ends.
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view afterEquals(std::string_view line) {
    const size_t eq = line.find('=');
    // A missing "=" and an empty value both give an empty view, so a caller cannot tell them
    // apart.
    return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

std::vector<std::string_view> listItems(std::string_view list) {
    std::vector<std::string_view> items;
    const auto separates = [](char c) { return isBlank(c) || c == ','; };
    size_t at = 0;
    while (at < list.size()) {
        // Runs of blanks and commas count as one separator, so no empty items arise: "a,, b" gives
        // "a" and "b".
        if (separates(list[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < list.size() && !separates(list[end])) {
            ++end;
        }
        items.push_back(list.substr(at, end - at));
        at = end;
    }
    return items;
}

}  // namespace orlavin::settings
