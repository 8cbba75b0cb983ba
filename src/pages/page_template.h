#pragma once
// A page line is written as its literal text with named holes, such as
// <BODY BGCOLOR="{body}">. Only the writers' own tables hold templates; the
// values put into the holes are never scanned again.

#include <string>
#include <string_view>

namespace orlavin::pages {

struct Fields {
    std::string_view body;     // BodyColour
    std::string_view text;     // TextColour
    std::string_view tail;     // CaptionTail
    std::string_view tiling;   // "<BR>Tiling Enabled" when tiling is on
    std::string_view n;        // page number
    std::string_view name;     // image name, escaped as page text
    std::string_view src;      // image name, escaped as a URL
    std::string_view tileUrl;  // link to the tile page, escaped as a URL
};

// Appends tmpl to out with each {hole} replaced by its field.
void expand(std::string& out, std::string_view tmpl, const Fields& fields);

}  // namespace orlavin::pages
