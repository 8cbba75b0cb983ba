/*
 * Turns the text of an option into its typed value and back. setOption trims the value and hands
 * it to the parser for its key, which writes the field only once the whole value has been
 * accepted, so a refusal leaves the options as they were and fills in the reason. formatOption
 * gives the text that stands for a value, and optionKeyNamed finds the key that the other two
 * take.
 */
#include "settings/options.h"

#include <algorithm>

#include "settings/text.h"

namespace orlavin::settings {

namespace {

// OptionsRead and the file's walk index their arrays by a key's value.
static_assert([] {
    for (size_t i = 0; i < kOptionDefs.size(); ++i) {
        // A row out of the enum's order would give a key another option's name and slot, so it
        // stops the build here.
        if (static_cast<size_t>(kOptionDefs[i].key) != i) {
            return false;
        }
    }
    return true;
}());

std::string knownExtensions() {
    std::string list;
    for (std::string_view extension : kImageExtensions) {
        list += list.empty() ? "" : " ";
        list += extension;
    }
    return list;
}

bool setImageTypes(ImageTypes& types, std::string_view value, std::string& reason) {
    const std::vector<std::string_view> items = listItems(value);
    if (items.empty()) {
        reason = "no image type given; give classic or a list of: " + knownExtensions();
        return false;
    }
    const auto isClassic = [](std::string_view item) { return asciiLower(item) == "classic"; };
    const size_t classics =
        static_cast<size_t>(std::count_if(items.begin(), items.end(), isClassic));
    // Repeats of the word still mean classic: two items that are both "classic" give 2 == 2. One
    // of them beside "gif" gives 1 of 2 and is refused below.
    if (classics == items.size()) {
        types = ImageTypes{};
        return true;
    }
    if (classics != 0) {
        reason = "classic stands alone; it cannot be part of a list of image types";
        return false;
    }
    std::array<bool, kImageExtensions.size()> named{};
    for (std::string_view item : items) {
        // One leading dot is dropped and case is folded, so ".GIF" is looked up as "gif".
        const std::string extension = asciiLower(item.starts_with('.') ? item.substr(1) : item);
        const auto found = std::find(kImageExtensions.begin(), kImageExtensions.end(), extension);
        if (found == kImageExtensions.end()) {
            reason = "unknown image type '" + std::string(item) +
                     "'; the known ones are: " + knownExtensions();
            return false;
        }
        // Marking a slot instead of appending drops duplicates and puts the list in table order:
        // png, gif, png comes out as gif, png. Two lists naming the same types therefore compare
        // equal.
        named[static_cast<size_t>(found - kImageExtensions.begin())] = true;
    }
    ImageTypes list{false, {}};
    for (size_t i = 0; i < named.size(); ++i) {
        if (named[i]) {
            list.extensions.emplace_back(kImageExtensions[i]);
        }
    }
    types = std::move(list);
    return true;
}

bool setPageStyle(PageStyle& style, std::string_view value, std::string& reason) {
    const std::string word = asciiLower(value);
    std::string words;
    for (const PageStyleName& name : kPageStyles) {
        if (word == name.word) {
            style = name.style;
            return true;
        }
        // The words are gathered while searching, so the list is complete exactly when no row has
        // matched.
        words += words.empty() ? "" : " ";
        words += name.word;
    }
    reason = "unknown page style '" + std::string(value) + "'; the page styles are: " + words;
    return false;
}

}  // namespace

bool setOption(Options& options, OptionKey key, std::string_view value, std::string& reason) {
    value = trimBlanks(value);
    switch (key) {
        case OptionKey::ImageTypes:
            return setImageTypes(options.imageTypes, value, reason);
        case OptionKey::PageStyle:
            return setPageStyle(options.pageStyle, value, reason);
    }
    // Reached only by a key value that has no case above; a new OptionKey needs one there and in
    // formatOption.
    reason = "unknown option";
    return false;
}

std::string formatOption(const Options& options, OptionKey key) {
    switch (key) {
        case OptionKey::ImageTypes: {
            if (options.imageTypes.classic) {
                return "classic";
            }
            std::string list;
            for (const std::string& extension : options.imageTypes.extensions) {
                list += list.empty() ? "" : " ";
                list += extension;
            }
            return list;
        }
        case OptionKey::PageStyle:
            return std::string(pageStyleName(options.pageStyle).word);
    }
    return {};
}

std::optional<OptionKey> optionKeyNamed(std::string_view name) {
    const std::string folded = asciiLower(trimBlanks(name));
    for (const OptionDef& def : kOptionDefs) {
        // Only the given name is folded, so the names in kOptionDefs have to be lower case to be
        // found.
        if (folded == def.name) {
            return def.key;
        }
    }
    return std::nullopt;
}

}  // namespace orlavin::settings
