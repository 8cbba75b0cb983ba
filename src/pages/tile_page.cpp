#include "pages/tile_page.h"

#include "pages/html_escape.h"

namespace orlavin::pages {

std::error_code writeTilePage(platform::FileSystem& files, const std::string& path,
                              std::string_view background) {
    std::error_code ec;
    auto out = files.createText(path, ec);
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
    out->writeLine("<HTML>");
    out->writeLine("<HEAD><TITLE>Tile Display</TITLE></HEAD>");
    out->writeLine(body);
    // The logo block stands twice, in white and in black, so one of them shows
    // on any background.
    out->writeLine(
        R"(<FONT COLOR="#FFFFFF"><FONT SIZE=+3><STRONG>Vantreck's Orlavin v2.0</STRONG><BR>)");
    out->writeLine(kSubtitle);
    out->writeLine(kMaker);
    out->writeLine("<P>");
    out->writeLine(
        R"(<FONT COLOR="#000000"><FONT SIZE=+3><STRONG>Vantreck's Orlavin v2.0</STRONG><BR>)");
    out->writeLine(kSubtitle);
    out->writeLine(kMaker);
    out->writeLine("<P>");
    out->writeLine("</BODY>");
    out->writeLine("</HTML>");
    return out->close();
}

}  // namespace orlavin::pages
