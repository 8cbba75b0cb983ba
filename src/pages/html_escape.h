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

// Modern pages are checked as today's browsers read them: every byte that a URL
// may not hold as it stands (blanks, " < > [ ] ^ ` { | }) is percent-encoded too.
void appendModernUrlAttribute(std::string& out, std::string_view url);
// The same for a file's name as a URL relative to the page beside it: every colon
// is encoded, so no name ("file:x.gif" included) reads as a scheme.
void appendNameUrlAttribute(std::string& out, std::string_view name);
// A file's name as a CSS url() without quotes, relative to the page, ready for a
// style attribute: quotes and brackets are encoded as well.
void appendCssUrl(std::string& out, std::string_view name);

}  // namespace orlavin::pages
