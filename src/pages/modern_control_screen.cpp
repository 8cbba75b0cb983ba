/*
 * Builds the HTML of the modern index page in memory and hands it to the shared helpers
 * createControlScreen and appendToControlScreen, which do the file work and return the error code.
 * The page is written in three stages that share no state here beyond the context and the history:
 * the head leaves its body and main elements open, each Category block adds one complete section,
 * and the footer closes what the head opened. The head must therefore come first and the footer
 * last. Links are made relative to the control screen's own path wherever possible, and names of
 * files are escaped on their way into the text.
 */
#include "pages/modern_control_screen.h"

#include <algorithm>
#include <cstdio>

#include "generation/image_list.h"
#include "generation/small_version_names.h"
#include "pages/category_literals.h"
#include "pages/control_screen.h"
#include "pages/html_escape.h"
#include "pages/modern_style.h"

namespace orlavin::pages {

namespace {

// A background's previews show it tiled (.t), as its page does; a series' page
// links (.s) each say which names the page holds.
constexpr std::string_view kControlCss =
    "h1{font-size:1.75rem}\n"
    "h2{font-size:1.25rem;margin:1.5rem 0 .25rem}\n"
    "section p{margin:.25rem 0}\n"
    ".f{list-style:none;padding:0;margin:.5rem 0;display:flex;flex-wrap:wrap;gap:.5rem}\n"
    ".f a{width:6rem;height:4rem;display:flex;align-items:center;justify-content:center;"
    "background:var(--pv)}\n"
    ".t a{background:var(--t),var(--pv)}\n"
    ".t img{opacity:0}\n"
    ".s{list-style:none;padding:0;margin:0}";

}  // namespace

std::error_code writeModernControlScreenHead(platform::FileSystem& files,
                                             generation::HistoryFile& history,
                                             const std::string& path, bool& created) {
    // The style element is still open after these lines, since the loop below begins by closing
    // it; more CSS would have to go in before that.
    std::vector<std::string> lines = modern::headLines("Orlavin", kControlCss);
    for (std::string_view line :
         {"</style>", "</head>", "<body>", "<main>", "<h1>Backgrounds, Buttons and Bars</h1>"}) {
        lines.emplace_back(line);
    }
    return createControlScreen(files, history, path, created, lines);
}

std::error_code appendModernCategoryBlock(platform::FileSystem& files,
                                          generation::HistoryFile& history,
                                          const generation::GenerationContext& context,
                                          settings::Category category,
                                          const std::vector<std::string>& pageFiles,
                                          const std::vector<std::string>& imageList,
                                          const std::vector<generation::ImageDetails>& details,
                                          const generation::SmallVersionList& small) {
    if (context.controlScreenPath.empty()) {
        return {};  // nothing to compose for a page that is not there
    }
    const std::string_view name = settings::nameOf(category);
    const std::string& folder = context.categories[category].directory;
    // Takes a file given relative to the Category's folder and appends its link as seen from the
    // control screen, already escaped for an attribute.
    const auto linkTo = [&](std::string& out, std::string_view file) {
        appendModernLink(out, context.controlScreenPath,
                         paths::joinPath(folder, file, context.style), context.style);
    };
    const size_t count = generation::imageCountOf(imageList);
    // Stands in for an image that has no entry in the details. It is a named local because
    // detailsOf returns a reference, which must stay valid after the call.
    const generation::ImageDetails unknown;
    const auto detailsOf = [&](size_t i) -> const generation::ImageDetails& {
        return i < details.size() ? details[i] : unknown;
    };
    // The page that holds image i: a series' pages hold pageSize list lines each.
    const size_t pageSize =
        pageFiles.size() > 1 ? static_cast<size_t>(std::max(1, context.pageSize)) : 0;
    // With 20 images a page and 3 pages, image 45 is on page index 45 / 20 = 2. The min keeps an
    // index past the last page on the last page, and a pageSize of 0 marks a single page.
    const auto pageOf = [&](size_t i) {
        return pageSize == 0 ? 0 : std::min(i / pageSize, pageFiles.size() - 1);
    };

    std::string summary = count == 1 ? "<p>1 image" : "<p>" + std::to_string(count) + " images";
    std::uint64_t total = 0;
    // The total is shown only when the size of every image is known: the first unknown one ends
    // the loop, and the summary then gives the count alone.
    bool totalKnown = count > 0;
    for (size_t i = 0; i < count && totalKnown; ++i) {
        totalKnown = detailsOf(i).fileSize != platform::kUnknownSize;
        total += totalKnown ? detailsOf(i).fileSize : 0;
    }
    if (totalKnown) {
        summary += " · " + modern::sizeText(total);
    }
    std::vector<std::string> lines = {
        "<section>",
        "<h2>" + std::string(name) + "</h2>",
        summary + "</p>",
    };
    if (count > 0) {
        const bool tiled = literalsOf(category).tileFolder != TileFolder::None;
        std::string line = tiled ? "<ul class=\"f t\">" : "<ul class=\"f\">";
        std::string src;
        // With at least one image, pageFiles must not be empty, because each preview links to the
        // page that holds its image.
        for (size_t i = 0; i < count && i < kFirstImagesShown; ++i) {
            const std::string image = paths::joinPath(folder, imageList[i], context.style);
            line += "<li><a href=\"";
            linkTo(line, pageFiles[pageOf(i)]);
            line += '"';
            // The anchor's background is drawn from --t, which names the image itself, not its
            // small version; the img element stays in the markup but the .t rule makes it
            // transparent.
            if (tiled) {
                line += " style=\"--t:";
                appendModernCssUrl(line, context.controlScreenPath, image, context.style);
                line += '"';
            }
            line += '>';
            src.clear();
            // find gives null when image i has no small version, and the preview then loads the
            // image itself.
            const std::string* smaller = small.find(i);
            linkTo(src, smaller ? paths::joinPath(generation::kSmallVersionFolder, *smaller,
                                                  context.style)
                                : imageList[i]);
            modern::appendImage(line, src, imageList[i], detailsOf(i));
            line += "</a></li>";
        }
        lines.push_back(line + "</ul>");
    }
    std::string nav = "<nav aria-label=\"" + std::string(name) + " pages\">";
    if (pageFiles.size() == 1) {
        nav += "<a href=\"";
        linkTo(nav, pageFiles[0]);
        nav += "\">Open the page</a>";
    } else {
        // Each page with the first and last names it holds.
        nav += "<ol class=\"s\">";
        for (size_t n = 0; n < pageFiles.size(); ++n) {
            nav += "<li><a href=\"";
            linkTo(nav, pageFiles[n]);
            nav += "\">Page " + std::to_string(n + 1) + "</a>";
            // The range is half open: with 45 images and 20 a page, the third page has first 40
            // and last 45, so it shows the names at 40 and 44. A page with one image shows one
            // name, and a page past the end of the list gets only its link.
            const size_t first = n * pageSize;
            const size_t last = std::min(count, first + pageSize);
            if (first < last) {
                nav += ' ';
                appendReadableText(nav, imageList[first]);
                if (last - first > 1) {
                    nav += " – ";
                    appendReadableText(nav, imageList[last - 1]);
                }
            }
            nav += "</li>";
        }
        nav += "</ol>";
    }
    lines.push_back(nav + "</nav>");
    lines.emplace_back("</section>");
    return appendToControlScreen(files, history, context, lines);
}

std::error_code writeModernControlScreenFooter(platform::FileSystem& files,
                                               generation::HistoryFile& history,
                                               const generation::GenerationContext& context,
                                               platform::Clock& clock) {
    const platform::LocalTime now = clock.now();
    char iso[32];
    // A time such as 2001-02-03T04:05:06 serves both uses below: whole as the datetime value, and
    // cut at the T for reading, characters 0 to 9 as the date and from 11 on as the time. The cuts
    // rely on the zero-padded widths.
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::string when(iso);
    return appendToControlScreen(files, history, context,
                                 {"<p>Made <time datetime=\"" + when + "\">" + when.substr(0, 10) +
                                      " at " + when.substr(11) + "</time></p>",
                                  "</main>", "</body>", "</html>"});
}

}  // namespace orlavin::pages
