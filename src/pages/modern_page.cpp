#include "pages/modern_page.h"

#include <algorithm>

#include "generation/image_list.h"
#include "generation/owned_file.h"
#include "generation/run_errors.h"
#include "pages/category_literals.h"
#include "pages/html_escape.h"
#include "pages/modern_control_screen.h"
#include "pages/modern_style.h"

namespace orlavin::pages {

namespace {

using generation::kShortestName;
using generation::Step;

// Cards in a grid as wide as the window allows (two at 360 pixels), each an
// <li> of the list .g: its image in a link, its name in the first <p>, cut
// to three lines (whole in the view). A bar (.b) keeps its height and runs
// across the card from its left end: scaled to the card, a long bar would be
// a hairline. The background switch and the filter are targets of 24 pixels. The
// chosen background through :has(), so the switch needs no script; a card that
// is the :target fills the window, and a background's tiles then cover it whole
// (.t: the cards tile, .w: the view does, with Tiling on). What the view covers
// is hidden, so the keyboard stays within the view and its Close link.
constexpr std::string_view kPageCss =
    "header{display:flex;flex-wrap:wrap;gap:.5rem 1.5rem;align-items:center}\n"
    "h1{font-size:1.5rem;margin:.75rem 0}\n"
    "fieldset{display:flex;flex-wrap:wrap;gap:.25rem 1rem;border:1px solid var(--bd);margin:0}\n"
    "fieldset input{width:1.5rem;height:1.5rem;margin:0 .25rem 0 0;vertical-align:middle}\n"
    "#f{min-height:1.5rem}\n"
    "body:has([value=l]:checked){--pv:#fff}\n"
    "body:has([value=d]:checked){--pv:#000}\n"
    ".g{list-style:none;padding:0;display:grid;"
    "grid-template-columns:repeat(auto-fill,minmax(9.5rem,1fr));gap:1rem}\n"
    ".g li{border:1px solid var(--bd);border-radius:.25rem;background:var(--bg)}\n"
    ".g li[hidden]{display:none}\n"
    ".g p{margin:.25rem .5rem;font-size:.875rem;overflow-wrap:anywhere}\n"
    ".g p:nth-of-type(1){font-weight:600;max-height:4.35em;overflow:hidden}\n"
    ".g a{display:flex;align-items:center;justify-content:center;height:8rem;overflow:hidden;"
    "background:var(--pv)}\n"
    ".b a{justify-content:start}\n"
    ".b img{max-width:none}\n"
    ".t a{background:var(--t),var(--pv)}\n"
    ".t img{opacity:0}\n"
    ".g li:target{position:fixed;inset:0;z-index:1;display:flex;flex-direction:column;border:0;"
    "overflow:auto}\n"
    // Centred by its margins, a view larger than the window scrolls to each of its edges.
    "li:target a{flex:1 0 auto;height:auto;overflow:auto;align-items:normal;"
    "justify-content:normal}\n"
    "li:target img{max-width:none;max-height:none;margin:auto}\n"
    "li:target p:nth-of-type(1){max-height:none}\n"
    ".w li:target a{position:fixed;inset:0}\n"
    ".w li:target p{position:relative;width:fit-content;background:var(--bg);padding:.25rem}\n"
    ".t:not(.w) li:target a{background:var(--pv)}\n"
    ".t:not(.w) li:target img{opacity:1}\n"
    "body:has(li:target) :is(header,nav,.g li:not(:target)){visibility:hidden}\n"
    ".x{display:none}\n"
    "body:has(li:target) .x{display:block;position:fixed;top:.5rem;right:1rem;z-index:2;"
    "padding:.5rem;background:var(--bg)}\n"
    // The motion switch, and the still frame (a canvas) that stands for a stopped image.
    "#m{width:1.5rem;height:1.5rem;margin:0 .25rem 0 0;vertical-align:middle}\n"
    ".g canvas{max-width:100%;max-height:100%;height:auto}\n"
    ".b canvas,li:target canvas{max-width:none;max-height:none}\n"
    "li:target canvas{margin:auto}\n"
    ".t li.z a{background:var(--pv)}";

// Keeps the background chosen for the next page where storage is allowed (a
// page opened from disk may refuse it), shows the filter, and lets Escape
// close a view as Back does (replacing the entry: a page opened at a view
// has nothing to go back to).
constexpr std::string_view kScript =
    "(function(){var d=document,s;try{s=localStorage}catch(e){}\n"
    "d.querySelectorAll('[name=b]').forEach(function(r){"
    "if(s&&s.getItem('orlavin-b')===r.value)r.checked=true;"
    "r.addEventListener('change',function(){try{s.setItem('orlavin-b',r.value)}catch(e){}})});\n"
    "var f=d.getElementById('f');f.parentNode.hidden=false;\n"
    "f.addEventListener('input',function(){var t=f.value.trim().toLowerCase();"
    "d.querySelectorAll('.g li').forEach(function(c){"
    "c.hidden=t!==''&&c.querySelector('p').textContent.toLowerCase().indexOf(t)<0})});\n"
    "d.addEventListener('keydown',function(e){"
    "if(e.key==='Escape'&&location.hash.length>1)location.replace('#_')})})()";

// The motion switch: stopped, each animated image (.a) is hidden behind a
// canvas holding its still frame (a canvas draws a file:// image, though it
// cannot read it back), and its card (.z) drops the tiled background that
// would play on; started, the image returns and plays. Stopped at first when
// the system asks for reduced motion. A lazy image not yet loaded is stilled
// when it loads. Its semicolons keep it apart from the scripts around it.
constexpr std::string_view kMotionScript =
    ";(function(){var d=document,m=d.getElementById('m');if(!m)return;\n"
    "m.closest('p').hidden=false;m.checked=matchMedia('(prefers-reduced-motion: "
    "reduce)').matches;\n"
    "function still(i){var c=d.createElement('canvas');c.width=i.naturalWidth;"
    "c.height=i.naturalHeight;c.getContext('2d').drawImage(i,0,0);c.setAttribute('role','img');"
    "c.setAttribute('aria-label',i.alt);i.hidden=true;i.after(c)}\n"
    "function set(){d.querySelectorAll('.a img').forEach(function(i){"
    "var c=i.nextElementSibling;i.closest('li').classList.toggle('z',m.checked);"
    "if(!m.checked){if(c)c.remove();i.hidden=false}"
    "else if(!c){if(i.complete&&i.naturalWidth)still(i);"
    "else i.addEventListener('load',function(){"
    "if(m.checked&&!i.nextElementSibling)still(i)},{once:true})}})}\n"
    "m.addEventListener('change',set);set()})();";

// A series this long links every page from each of its pages.
constexpr int kAllPageLinks = 40;
// How many links a longer series' pages give to pages far from the current one.
constexpr int kFarLinks = 20;
// And on each side of the current page.
constexpr int kNearLinks = 3;

class ModernWriter {
  public:
    ModernWriter(const generation::WriterChoice& choice, WriterEnvironment& env,
                 const std::vector<generation::ImageDetails>& details)
        : choice_(choice),
          env_(env),
          details_(details),
          category_(env.context.categories[choice.category]),
          tiled_(literalsOf(choice.category).tileFolder != TileFolder::None),
          pages_(choice.series ? std::max(1, env.context.pageCount) : 1) {
        tail_.emplace_back("<script>");
        modern::addLines(tail_, kScript);
        modern::addLines(tail_, kMotionScript);
        for (std::string_view line : {"</script>", "</body>", "</html>"}) {
            tail_.emplace_back(line);
        }
    }

    void run() {
        std::vector<std::string> pageFiles;
        for (int n = 1; n <= pages_; ++n) {
            pageFiles.push_back(pageFileOf(choice_, n));
        }
        for (int n = 1; n <= pages_; ++n) {
            writePage(n, pageFiles);
        }
        succeeded(env_.listener,
                  appendModernCategoryBlock(env_.files, env_.history, env_.context,
                                            choice_.category, pageFiles, env_.imageList, details_),
                  Step::AddLinksToControlScreen, env_.context.controlScreenPath);
    }

  private:
    std::string title(int n) const {
        std::string text(settings::nameOf(choice_.category));
        if (pages_ > 1) {
            text += ", page " + std::to_string(n) + " of " + std::to_string(pages_);
        }
        return text;
    }

    void writePage(int n, const std::vector<std::string>& pageFiles) {
        const std::string path =
            paths::joinPath(category_.directory, pageFiles[n - 1], env_.paths.style);
        if (!env_.history.mayCreate()) {
            return;  // stopped, or the history is full: told once already
        }
        // Listed before anything is written; a file the history cannot take goes again.
        std::error_code ec;
        std::unique_ptr<platform::TextWriter> out =
            generation::createListedFile(env_.files, env_.history, path, ec);
        if (!succeeded(env_.listener, ec, Step::CreatePage, path)) {
            return;
        }
        writeHead(*out, n, pageHasAnimation(n));
        writeNavigation(*out, path, n, pageFiles);
        writeCards(*out, n);
        for (const std::string& line : tail_) {
            out->writeLine(line);
        }
        succeeded(env_.listener, generation::finishListedFile(env_.history, *out), Step::WritePage,
                  path);
    }

    // The first card's index and the names of page n.
    std::pair<size_t, std::span<const std::string>> pageList(int n) const {
        if (!choice_.series) {
            return {0, std::span<const std::string>(env_.imageList)};
        }
        return {
            static_cast<size_t>(n - 1) * static_cast<size_t>(std::max(0, env_.context.pageSize)),
            generation::pageOf(env_.imageList, n, env_.context.pageSize)};
    }

    bool pageHasAnimation(int n) const {
        const auto [first, list] = pageList(n);
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].size() >= kShortestName && first + i < details_.size() &&
                details_[first + i].animated) {
                return true;
            }
        }
        return false;
    }

    void writeHead(platform::TextWriter& out, int n, bool animation) {
        const std::string heading = title(n);
        for (const std::string& line : modern::headLines(heading, kPageCss)) {
            out.writeLine(line);
        }
        const std::string_view colour = modern::cssColour(category_.bodyColour);
        if (!colour.empty()) {
            out.writeLine("body:has([value=p]:checked){--pv:" + std::string(colour) + "}");
        }
        out.writeLine("</style>");
        out.writeLine("</head>");
        out.writeLine("<body>");
        out.writeLine("<header>");
        out.writeLine("<h1>" + heading + "</h1>");
        std::string line =
            "<fieldset><legend>Background</legend>"
            "<label><input type=\"radio\" name=\"b\" value=\"c\" checked> Checkerboard</label>"
            "<label><input type=\"radio\" name=\"b\" value=\"l\"> Light</label>"
            "<label><input type=\"radio\" name=\"b\" value=\"d\"> Dark</label>";
        if (!colour.empty()) {
            line += "<label><input type=\"radio\" name=\"b\" value=\"p\"> Page colour</label>";
        }
        out.writeLine(line + "</fieldset>");
        out.writeLine(
            "<p hidden><label for=\"f\">Filter by name</label> <input id=\"f\" "
            "type=\"search\"></p>");
        if (animation) {
            out.writeLine(
                "<p hidden><label><input id=\"m\" type=\"checkbox\"> Stop animations</label></p>");
        }
        out.writeLine("</header>");
    }

    void writeNavigation(platform::TextWriter& out, const std::string& page, int n,
                         const std::vector<std::string>& files) {
        std::string line = "<nav aria-label=\"Pages\">";
        std::string_view separator;
        const auto link = [&](const std::string& href, std::string_view attributes,
                              std::string_view text) {
            line += separator;
            line += "<a href=\"";
            line += href;
            line += '"';
            line += attributes;
            line += '>';
            line += text;
            line += "</a>";
            separator = " ";
        };
        if (!env_.context.controlScreenPath.empty()) {
            std::string href;
            appendModernLink(href, page, env_.context.controlScreenPath, env_.context.style);
            link(href, "", "All Categories");
        }
        if (pages_ > 1) {
            if (n > 1) {
                link(files[n - 2], " rel=\"prev\"", "Previous");
            }
            for (int k : linkedPages(n, pages_)) {
                link(files[k - 1], k == n ? " aria-current=\"page\"" : "", std::to_string(k));
            }
            if (n < pages_) {
                link(files[n], " rel=\"next\"", "Next");
            }
        }
        if (!separator.empty()) {
            out.writeLine(line + "</nav>");
        }
    }

    void writeCards(platform::TextWriter& out, int n) {
        const auto [first, list] = pageList(n);
        out.writeLine("<main>");
        const bool empty = std::none_of(list.begin(), list.end(), [](const std::string& entry) {
            return entry.size() >= kShortestName;
        });
        if (empty) {
            out.writeLine("<p>No images here.</p>");
        } else {
            out.writeLine("<a class=\"x\" href=\"#_\">Close the view</a>");
            out.writeLine(choice_.category == settings::Category::Bars ? "<ul class=\"g b\">"
                          : !tiled_                                    ? "<ul class=\"g\">"
                          : env_.context.tiling                        ? "<ul class=\"g t w\">"
                                                                       : "<ul class=\"g t\">");
            for (size_t i = 0; i < list.size(); ++i) {
                if (list[i].size() >= kShortestName) {
                    writeCard(out, list[i], first + i);
                }
            }
            out.writeLine("</ul>");
        }
        out.writeLine("</main>");
    }

    void writeCard(platform::TextWriter& out, const std::string& name, size_t index) {
        const generation::ImageDetails& facts =
            index < details_.size() ? details_[index] : unknown_;
        const std::string id = "i" + std::to_string(index + 1);
        // .a: an animated image, which the motion switch stops.
        card_ =
            "<li id=\"" + id + (facts.animated ? "\" class=\"a" : "") + "\"><a href=\"#" + id + '"';
        if (tiled_) {
            card_ += " style=\"--t:";
            appendCssUrl(card_, name);
            card_ += '"';
        }
        card_ += '>';
        src_.clear();
        appendNameUrlAttribute(src_, name);
        modern::appendImage(card_, src_, name, facts);
        card_ += "</a><p>";
        appendReadableText(card_, name);
        card_ += "</p><p>";
        modern::appendFacts(card_, facts);
        card_ += "</p></li>";
        out.writeLine(card_);
    }

    const generation::WriterChoice& choice_;
    WriterEnvironment& env_;
    const std::vector<generation::ImageDetails>& details_;  // each image's, in the list's order
    const generation::CategoryState& category_;
    bool tiled_;
    int pages_;
    std::vector<std::string> tail_;  // the script and the end of every page
    std::string card_;
    std::string src_;
    generation::ImageDetails unknown_;
};

}  // namespace

std::vector<int> linkedPages(int current, int pages) {
    std::vector<int> linked;
    if (pages <= kAllPageLinks) {
        for (int n = 1; n <= pages; ++n) {
            linked.push_back(n);
        }
        return linked;
    }
    linked = {1, pages};
    for (int n = std::max(1, current - kNearLinks); n <= std::min(pages, current + kNearLinks);
         ++n) {
        linked.push_back(n);
    }
    const int step = (pages + kFarLinks - 1) / kFarLinks;
    for (int n = step; n <= pages; n += step) {
        linked.push_back(n);
    }
    std::sort(linked.begin(), linked.end());
    linked.erase(std::unique(linked.begin(), linked.end()), linked.end());
    return linked;
}

void writeModernCategoryPages(const generation::WriterChoice& choice, WriterEnvironment& env,
                              const std::vector<generation::ImageDetails>& details) {
    ModernWriter(choice, env, details).run();
}

}  // namespace orlavin::pages
