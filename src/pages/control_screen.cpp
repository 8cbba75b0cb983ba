/*
 * Builds the classic control screen in steps, opening and closing the file for each one: the head
 * creates it, each Category's block is appended, and the footer ends it. Between steps the history
 * holds the file's identity, which every write here records after closing and the next append
 * compares with the file it has opened. The context must carry the path and the creation flag by
 * the time anything is appended. Blocks land in the order of the calls, so the footer must come
 * last.
 */
#include "pages/control_screen.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "generation/owned_file.h"
#include "generation/run_errors.h"
#include "pages/html_escape.h"

namespace orlavin::pages {

namespace {

// What the page says for a Category: the text of the link to its one page,
// and the heading over the table of a series.
struct CategoryLinks {
    // Both texts go into the page as they stand, markup included, so anything added here must
    // already be valid HTML.
    std::string_view linkText;
    std::string_view indexHeading;
};

// In the order of settings::kCategories.
constexpr std::array<CategoryLinks, settings::kCategoryCount> kCategoryLinks = {{
    // This heading alone has no <P> in front.
    {"Backgrounds",
     R"(<FONT SIZE=+2><FONT COLOR="#0000FF"><STRONG><<<< Backgrounds >>>></STRONG></FONT>)"},
    {"Buttons",
     R"(<P><FONT SIZE=+2><FONT COLOR="#0000FF"><STRONG><<<< Buttons >>>></STRONG></FONT>)"},
    {"Bars", R"(<P><FONT SIZE=+2><FONT COLOR="#0000FF"><STRONG><<<< Bars >>>></STRONG></FONT>)"},
    {"Extra Backgrounds",
     R"(<P><FONT SIZE=+2><FONT COLOR="#0000FF"><STRONG><<<< Extra Backgrounds >>>></STRONG></FONT>)"},
    {"Assorted Images",
     R"(<P><FONT SIZE=+2><FONT COLOR="#0000FF"><STRONG><<<< Assorted Images >>>></STRONG></FONT>)"},
}};

// One file gives a single link line. Any other number gives a heading and a table with three cells
// to a row: four files yield heading, table opening, three cells, a row end, the fourth cell and
// the table end, eight lines in all. An empty list gives the heading and a table without cells.
std::vector<std::string> linkBlock(const CategoryLinks& text, const std::string& categoryUrl,
                                   const std::vector<std::string>& pageFiles) {
    // Folder URL and file name are joined before escaping, because only a colon in a leading
    // "file:" is left as it is, and that can be recognised only at the start of the whole URL.
    const auto linkTo = [&](const std::string& file) {
        std::string href;
        appendUrlAttribute(href, categoryUrl + "/" + file);
        return href;
    };
    if (pageFiles.size() == 1) {
        return {"<BR><P><A HREF=\"" + linkTo(pageFiles.front()) + "\"><FONT SIZE=+2>" +
                std::string(text.linkText) + "</FONT></A>"};
    }
    std::vector<std::string> lines;
    lines.emplace_back(text.indexHeading);
    lines.emplace_back("<TABLE BORDER=0 CELLSPACING=2 CELLPADDING=2><TR>");
    for (size_t i = 0; i < pageFiles.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        lines.push_back("<TD WIDTH=150 ALIGN=MIDDLE><A HREF=\"" + linkTo(pageFiles[i]) +
                        "\"><FONT SIZE=+1>Collection # " + number + " </FONT></A></TD>");
        if ((i + 1) % 3 == 0) {
            lines.emplace_back("</TR>");  // no later row opens with <TR>
        }
    }
    lines.emplace_back("</TABLE>");
    return lines;
}

}  // namespace

std::error_code appendToControlScreen(platform::FileSystem& files, generation::HistoryFile& history,
                                      const generation::GenerationContext& context,
                                      const std::vector<std::string>& lines) {
    // Never into a file this run did not create: it may be a user's own. Its
    // failed creation was reported, with the links it takes with it.
    if (context.controlScreenPath.empty() || !context.controlScreenCreated) {
        return {};
    }
    const std::string& path = context.controlScreenPath;
    std::error_code ec;
    // A page that has vanished since the head was written is an error, not a reason to start a new
    // one that would lack its head.
    std::unique_ptr<platform::TextWriter> out =
        files.appendText(path, ec, platform::WhenMissing::Fail);
    if (!out) {
        return ec;
    }
    // The path may name another file now (its folder replaced meanwhile): only
    // the one this run wrote takes the lines.
    platform::FileIdentity now;
    // Without a recorded identity there is nothing to compare, and the lines are appended. With
    // one, failing to identify the open file counts as a change, while an identity that comes back
    // as not known lets the append go on.
    const platform::FileIdentity* wrote = history.reopenedIdentity(path);
    if (wrote != nullptr &&
        (out->identifyNow(now) || (now.known && !platform::isSameFile(*wrote, now)))) {
        (void)out->close();  // nothing written
        return generation::RunError::ChangedSinceWritten;
    }
    for (const std::string& line : lines) {
        out->writeLine(line);
    }
    // Single writes are not checked, so the error from close is the one that reaches the caller.
    // The identity is recorded even after a failed close, so that a later append compares with the
    // file as this one left it.
    ec = out->close();
    history.recordIdentity(path, out->identity(), true);
    return ec;
}

std::error_code createControlScreen(platform::FileSystem& files, generation::HistoryFile& history,
                                    const std::string& path, bool& created,
                                    const std::vector<std::string>& head) {
    // Cleared first, so that both an empty path, which is a success, and a failed creation leave
    // it false.
    created = false;
    if (path.empty()) {
        return {};
    }
    std::error_code ec;
    std::unique_ptr<platform::TextWriter> out =
        generation::createListedFile(files, history, path, ec);
    if (!out) {
        return ec;
    }
    // Set before any line is written: if close fails below, the caller gets an error and `created`
    // is still true, because the file exists and later blocks may be appended to it.
    created = true;
    for (const std::string& line : head) {
        out->writeLine(line);
    }
    ec = out->close();
    history.recordIdentity(path, out->identity(), true);
    return ec;
}

std::error_code writeControlScreenHead(platform::FileSystem& files,
                                       generation::HistoryFile& history, const std::string& path,
                                       bool& created) {
    return createControlScreen(
        files, history, path, created,
        {"<HTML>", "<HEAD><TITLE>Orlavin Control Screen</TITLE>", "</HEAD>",
         R"(<BODY BGCOLOR="#000000" TEXT="#80FF00" LINK="#FF80FF" VLINK="FF80FF">)",
         "<CENTER><FONT SIZE=+3><STRONG>Backgrounds, Buttons and Bars</STRONG></FONT><BR>"});
}

std::error_code appendCategoryLinks(platform::FileSystem& files, generation::HistoryFile& history,
                                    const generation::GenerationContext& context,
                                    settings::Category category,
                                    const std::vector<std::string>& pageFiles) {
    // The table of texts is indexed by the Category's position, so its rows must keep the order of
    // settings::kCategories.
    return appendToControlScreen(files, history, context,
                                 linkBlock(kCategoryLinks[settings::indexOf(category)],
                                           context.categories[category].url, pageFiles));
}

// Month comes first and short numbers are padded with zeros: month 7 and day 3 begin the text with
// 07-03.
std::string dateText(const platform::LocalTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", time.month, time.day, time.year);
    return text;
}

std::string timeText(const platform::LocalTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

std::error_code writeControlScreenFooter(platform::FileSystem& files,
                                         generation::HistoryFile& history,
                                         const generation::GenerationContext& context,
                                         platform::Clock& clock) {
    // Date and time come from this one reading, so they cannot fall on different sides of
    // midnight.
    const platform::LocalTime now = clock.now();
    return appendToControlScreen(
        files, history, context,
        {"<P><FONT SIZE=+1>Last updated " + dateText(now) + " at " + timeText(now), "</BODY>",
         "</HTML>"});
}

}  // namespace orlavin::pages
