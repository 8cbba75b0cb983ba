#include "pages/tile_page.h"

#include "generation/owned_file.h"
#include "pages/html_escape.h"

namespace orlavin::pages {

namespace {

constexpr std::string_view kSubtitle =
    "<FONT SIZE=+2>The Ultimate Viewer for HTML graphic Images<BR>";
constexpr std::string_view kMaker =
    "<FONT SIZE=3><STRONG>from Quellmoor - Ashvale, CA</STRONG></FONT><BR>";

std::string linesOf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::error_code writeTilePage(platform::FileSystem& files, generation::HistoryFile& history,
                              const std::string& path, std::string_view background, bool& created) {
    // The page is the same but for its body line: the rest is composed once.
    static const std::string kHead =
        linesOf({"<HTML>", "<HEAD><TITLE>Tile Display</TITLE></HEAD>"});
    // The logo block stands twice, in white and in black, so one of them
    // shows on any background.
    static const std::string kTail = linesOf(
        {R"(<FONT COLOR="#FFFFFF"><FONT SIZE=+3><STRONG>Vantreck's Orlavin v2.0</STRONG><BR>)",
         kSubtitle, kMaker, "<P>",
         R"(<FONT COLOR="#000000"><FONT SIZE=+3><STRONG>Vantreck's Orlavin v2.0</STRONG><BR>)",
         kSubtitle, kMaker, "<P>", "</BODY>", "</HTML>"});
    // Written whole at its creation: a run killed at any moment leaves the
    // whole page or none, and a whole page left unlisted is taken next time.
    thread_local std::string page;
    page.assign(kHead);
    page += "<BODY BACKGROUND=\"";
    appendUrlAttribute(page, background);
    page += "\"><CENTER>\r\n";
    page += kTail;
    std::error_code ec;
    std::unique_ptr<platform::TextWriter> out =
        generation::createListedFile(files, history, path, ec, page);
    created = out != nullptr;
    if (!out) {
        return ec;
    }
    return generation::finishOneOfMany(history, *out);
}

}  // namespace orlavin::pages
