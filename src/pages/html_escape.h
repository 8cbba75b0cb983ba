#pragma once
// Names from the file system enter a page only through these, so a name can
// neither close an attribute nor open a tag.

#include <string>
#include <string_view>

#include "paths/paths.h"

namespace orlavin::pages {

// Page text: & < > " become entities; everything else passes as it is.
void appendHtmlText(std::string& out, std::string_view text);

// Page text of a modern page, which declares UTF-8: as appendHtmlText, and each
// byte that is not part of valid UTF-8, each noncharacter and each control
// character is shown as U+FFFD, so a name from an old collection reads and
// the page stays valid. The name's URL keeps its exact bytes.
void appendReadableText(std::string& out, std::string_view text);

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
// A modern page's link from the page at `fromPage` to the file `to`: relative
// to the page wherever both lie under one root, so a tree of folders can be
// moved or served as it is; else its whole file URL.
void appendModernLink(std::string& out, std::string_view fromPage, std::string_view to,
                      paths::PathStyle style);
// A file's name as a CSS url() without quotes, relative to the page, ready for a
// style attribute: quotes and brackets are encoded as well.
void appendCssUrl(std::string& out, std::string_view name);
// The link of appendModernLink as such a url().
void appendModernCssUrl(std::string& out, std::string_view fromPage, std::string_view to,
                        paths::PathStyle style);

}  // namespace orlavin::pages
