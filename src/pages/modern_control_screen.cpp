#include "pages/modern_control_screen.h"

#include <cstdio>

#include "generation/image_list.h"
#include "pages/control_screen.h"
#include "pages/html_escape.h"
#include "pages/modern_style.h"

namespace orlavin::pages {

namespace {

constexpr std::string_view kControlCss =
    "h1{font-size:1.75rem}\n"
    "h2{font-size:1.25rem;margin:1.5rem 0 .25rem}\n"
    "section p{margin:.25rem 0}\n"
    ".f{list-style:none;padding:0;margin:.5rem 0;display:flex;flex-wrap:wrap;gap:.5rem}\n"
    ".f li{width:6rem;height:4rem;display:flex;align-items:center;justify-content:center;"
    "background:var(--pv)}";

}  // namespace

std::error_code writeModernControlScreenHead(platform::FileSystem& files,
                                             generation::HistoryFile& history,
                                             const std::string& path, bool& created) {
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
                                          const std::vector<generation::ImageDetails>& details) {
    if (context.controlScreenPath.empty()) {
        return {};  // nothing to compose for a page that is not there
    }
    const std::string_view name = settings::nameOf(category);
    const std::string& folder = context.categories[category].directory;
    const auto linkTo = [&](std::string& out, std::string_view name) {
        appendModernLink(out, context.controlScreenPath,
                         paths::joinPath(folder, name, context.style), context.style);
    };
    const size_t count = generation::imageCountOf(imageList);
    std::vector<std::string> lines = {
        "<section>",
        "<h2>" + std::string(name) + "</h2>",
        count == 1 ? "<p>1 image</p>" : "<p>" + std::to_string(count) + " images</p>",
    };
    if (count > 0) {
        std::string line = "<ul class=\"f\">";
        std::string src;
        const generation::ImageDetails unknown;
        for (size_t i = 0; i < count && i < kFirstImagesShown; ++i) {
            src.clear();
            linkTo(src, imageList[i]);
            line += "<li>";
            modern::appendImage(line, src, imageList[i], i < details.size() ? details[i] : unknown);
            line += "</li>";
        }
        lines.push_back(line + "</ul>");
    }
    std::string nav = "<nav aria-label=\"" + std::string(name) + " pages\">";
    for (size_t i = 0; i < pageFiles.size(); ++i) {
        std::string href;
        linkTo(href, pageFiles[i]);
        nav += (i == 0 ? "" : " ");
        nav += "<a href=\"" + href + "\">";
        nav += pageFiles.size() == 1 ? "Open the page" : "Page " + std::to_string(i + 1);
        nav += "</a>";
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
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::string when(iso);
    return appendToControlScreen(files, history, context,
                                 {"<p>Made <time datetime=\"" + when + "\">" + when.substr(0, 10) +
                                      " at " + when.substr(11) + "</time></p>",
                                  "</main>", "</body>", "</html>"});
}

}  // namespace orlavin::pages
