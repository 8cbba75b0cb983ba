#pragma once
// Names from the file system enter a page only through these, so a name can
// neither close an attribute nor open a tag.

#include <string>
#include <string_view>

namespace orlavin::pages {

// Page text: & < > " become entities; everything else passes as it is.
void appendHtmlText(std::string& out, std::string_view text);

// An attribute that holds a URL (SRC, HREF, BACKGROUND): % # ? \ :, control
// characters and bytes above 127 are percent-encoded first (the colon of a
// leading "file:" excepted), then the text is escaped as page text. Blanks stay
// as they are, but for one at the very start or end.
void appendUrlAttribute(std::string& out, std::string_view url);

}  // namespace orlavin::pages
