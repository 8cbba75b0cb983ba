#include "pages/tile_page.h"

#include "generation/owned_file.h"
#include "pages/html_escape.h"

namespace orlavin::pages {

std::error_code writeTilePage(platform::FileSystem& files, generation::HistoryFile& history,
                              const std::string& path, std::string_view background, bool& created) {
    std::error_code ec;
    std::unique_ptr<platform::TextWriter> out =
        generation::createListedFile(files, history, path, ec);
    created = out != nullptr;
    if (!out) {
        return ec;
    }
    std::string body = "<BODY BACKGROUND=\"";
    appendUrlAttribute(body, background);
    body += "\"><CENTER>";

    constexpr std::string_view kSubtitle =
        "<FONT SIZE=+2>The Ultimate Viewer for HTML graphic Images<BR>";
    constexpr std::string_view kMaker =
        "<FONT SIZE=3><STRONG>from Quellmoor - Ashvale, CA</STRONG></FONT><BR>";
    // The logo block stands twice, in white and in black, so one of them shows
    // on any background.
    for (const std::string_view line : std::initializer_list<std::string_view>{
             "<HTML>", "<HEAD><TITLE>Tile Display</TITLE></HEAD>", body,
             R"(<FONT COLOR="#FFFFFF"><FONT SIZE=+3><STRONG>Vantreck's Orlavin v2.0</STRONG><BR>)",
             kSubtitle, kMaker, "<P>",
             R"(<FONT COLOR="#000000"><FONT SIZE=+3><STRONG>Vantreck's Orlavin v2.0</STRONG><BR>)",
             kSubtitle, kMaker, "<P>", "</BODY>", "</HTML>"}) {
        out->writeLine(line);
    }
    return generation::finishOneOfMany(history, *out);
}

}  // namespace orlavin::pages
