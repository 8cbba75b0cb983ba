#include "pages/modern_page.h"

#include <algorithm>
#include <span>
#include <utility>

#include "generation/image_list.h"
#include "generation/owned_file.h"
#include "generation/run_errors.h"
#include "generation/small_version_names.h"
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
    // A card's small version gives way to the image itself in the view.
    "li:target img[data-o]{content:var(--o)}\n"
    // The "full size" link among a card's facts is a plain link, not the card's image box.
    ".g p a{display:inline;height:auto;overflow:visible;background:none}\n"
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
    "#an{width:1.5rem;height:1.5rem;margin:0 .25rem 0 0;vertical-align:middle}\n"
    ".g canvas{max-width:100%;max-height:100%;height:auto}\n"
    ".b canvas,li:target canvas{max-width:none;max-height:none}\n"
    "li:target canvas{margin:auto}\n"
    ".t li.z a{background:var(--pv)}";

// The view with script: a modal <dialog> over the whole window, its buttons
// in a bar padded so a focus ring stays inside the window, the image in a
// scrolling box below them and its name and facts under it, always in sight.
// Fit scales a large image down into its box (never up); a zoom sets the
// image's size, and from 2x its pixels stay square. With Tiling on, the tiles
// fill the box from its corner, where the image sits.
constexpr std::string_view kViewCss =
    ".v{position:fixed;inset:0;width:auto;height:auto;max-width:none;max-height:none;margin:0;"
    "padding:0;border:0;color:var(--fg);background:var(--bg)}\n"
    ".v[open]{display:flex;flex-direction:column}\n"
    ".vt{display:flex;flex-wrap:wrap;gap:.5rem;padding:.5rem}\n"
    ".vt span{display:flex;flex-wrap:wrap;gap:.25rem}\n"
    ".v button{min-width:1.5rem;min-height:1.5rem;padding:.25rem .6rem;font:inherit;"
    "color:var(--fg);background:var(--bg);border:1px solid var(--bd);border-radius:.25rem}\n"
    ".v [aria-pressed=true]{color:var(--bg);background:var(--fg)}\n"
    ".vc{margin-left:auto}\n"
    ".vi{flex:1 1 0;min-height:0;display:flex;align-items:start;overflow:auto;"
    "background:var(--pv)}\n"
    ".vi:focus-visible{outline-offset:-3px}\n"
    ".vi>*{flex:none;margin:auto;width:auto;height:auto}\n"
    ".vi canvas{max-width:100%;max-height:100%}\n"
    ".vi .n{max-width:none;max-height:none}\n"
    ".vi .z{image-rendering:pixelated}\n"
    ".w~.v .vi{background:var(--t),var(--pv)}\n"
    ".w~.v .vi>*{margin:0}\n"
    ".vf p{margin:.25rem 1rem;overflow-wrap:anywhere}\n"
    ".vf p:first-child{font-weight:600}";

// Keeps the background chosen for the next page where storage is allowed (a
// page opened from disk may refuse it) and lets Escape close a view as Back
// does (replacing the entry: a page opened at a view has nothing to go back to).
constexpr std::string_view kScript =
    "(function(){var d=document,s;try{s=localStorage}catch(e){}\n"
    "d.querySelectorAll('[name=b]').forEach(function(r){"
    "if(s&&s.getItem('orlavin-b')===r.value)r.checked=true;"
    "r.addEventListener('change',function(){try{s.setItem('orlavin-b',r.value)}catch(e){}})});\n"
    "d.addEventListener('keydown',function(e){"
    "if(e.key==='Escape'&&location.hash.length>1)location.replace('#_')})})()";

// With script a card's link opens the view as a modal dialog instead, named
// by the image's name, and leaves the address and the history as they were.
// The focus goes to Close, and back to the card shown last when the dialog
// closes (Close, Escape). Previous and next (buttons, arrow keys) go round the
// cards the filter shows; a card whose animation is stopped shows its still
// frame. A click that opens the link elsewhere is left to
// the browser, which shows the view without script there. The leading
// semicolon keeps the script before it from taking this one as its argument.
constexpr std::string_view kViewScript =
    ";(function(){var d=document,g=d.querySelector('.g'),v,b,c,i;"
    "if(!g||!window.HTMLDialogElement)return;\n"
    "g.insertAdjacentHTML('afterend','<dialog class=\"v\" aria-modal=\"true\" "
    "aria-labelledby=\"vn\"><div class=\"vt\"><button data-s=\"-1\">"
    "Previous</button><button data-s=\"1\">Next</button>"
    "<span role=\"group\" aria-label=\"Zoom\">'+[0,1,2,4,8].map(function(z){"
    "return'<button data-z=\"'+z+'\">'+(z?z+'×':'Fit')+'</button>'}"
    ").join('')+'</span><button class=\"vc\">Close</button></div>"
    "<div class=\"vi\"></div><div class=\"vf\"></div></dialog>');\n"
    "v=g.nextElementSibling;b=v.querySelector('.vi');\n"
    "function zoom(z){var w=i.naturalWidth||+i.getAttribute('width'),"
    "h=i.naturalHeight||+i.getAttribute('height');i.className=z>1?'n z':z?'n':'';"
    "i.style.width=z&&w?w*z+'px':'';i.style.height=z&&h?h*z+'px':'';"
    "v.querySelectorAll('[data-z]').forEach(function(e){"
    "e.setAttribute('aria-pressed',e.dataset.z==z)})}\n"
    "function show(l){var a=l.querySelector('a'),f=v.querySelector('.vf'),"
    "k=a.querySelector('canvas');c=l;if(k){i=d.createElement('canvas');i.width=k.width;"
    "i.height=k.height;i.getContext('2d').drawImage(k,0,0);i.setAttribute('role','img');"
    "i.setAttribute('aria-label',k.getAttribute('aria-label'))}"
    "else{i=a.querySelector('img').cloneNode();i.loading='eager';if(i.dataset.o)i.src=i.dataset.o}"
    "b.replaceChildren(i);"
    "v.style.setProperty('--t',a.style.getPropertyValue('--t'));f.replaceChildren();"
    "l.querySelectorAll('p:not(.k)').forEach(function(p){f.append(p.cloneNode(true))});"
    "f.firstChild.id='vn';zoom(0)}\n"
    "function step(k){var l=[].filter.call(g.children,function(e){"
    "return e.getClientRects().length>0}),n=l.length;show(l[(l.indexOf(c)+k+n)%n])}\n"
    "g.addEventListener('click',function(e){var a=e.target.closest('a[href^=\"#\"]');"
    "if(!a||e.button||e.ctrlKey||e.metaKey||e.shiftKey||e.altKey)return;"
    "e.preventDefault();show(a.parentNode);v.showModal();v.querySelector('.vc').focus()});\n"
    "v.addEventListener('click',function(e){var t=e.target.closest('button');if(!t)return;"
    "if(t.dataset.z)zoom(+t.dataset.z);else if(t.dataset.s)step(+t.dataset.s);else v.close()});\n"
    "v.addEventListener('keydown',function(e){"
    "var k=e.key==='ArrowLeft'?-1:e.key==='ArrowRight'?1:0;if(k){e.preventDefault();step(k)}});\n"
    "v.addEventListener('close',function(){b.replaceChildren();c.querySelector('a').focus()})})();";

// The current page among the page links; the sorting and filtering controls
// and the copy buttons, all targets of 24 pixels, the buttons in room each card
// keeps for them (kNoScriptCss gives it back), so adding them moves nothing; the
// copy confirmation at the foot of the window, empty (of no height) until a copy.
constexpr std::string_view kListCss =
    "nav [aria-current]{color:var(--bg);background:var(--ln);font-weight:600;"
    "text-decoration:none}\n"
    ".o label{display:inline-block;margin:0 1rem .25rem 0}\n"
    ".o input{width:1.5rem;height:1.5rem;margin:0 .25rem 0 0;vertical-align:middle}\n"
    "select,button,#c input{min-height:1.5rem}\n"
    "#m{flex-basis:100%;margin:0;min-height:1.45em}\n"
    ".g li{position:relative;padding-bottom:2rem}\n"
    ".g .k{position:absolute;left:.5rem;right:.5rem;bottom:.25rem;margin:0;display:flex;"
    "gap:.25rem}\n"
    ".k button{flex:1 1 0;min-width:0;font-size:.75rem;padding:0 .125rem}\n"
    "#c{position:fixed;left:0;right:0;bottom:0;z-index:3;margin:0;background:var(--bg);"
    "overflow-wrap:anywhere}\n"
    "#c:not(:empty){padding:.5rem 1rem;border-top:1px solid var(--bd)}";

// Without script, no filter, sorting or copying: the controls go, and the room
// kept for the copy buttons. Shown from the first paint with script, nothing
// moves when the script runs, however late.
constexpr std::string_view kNoScriptCss =
    "<noscript><style>header p{display:none}.g li{padding-bottom:0}</style></noscript>";

// The filter over the names, types, transparency (data-f: type|bytes|t) and
// animation (class a) of the cards, saying how many it shows; with the names of
// the series' other pages (template #s), how many match there too, each such
// page linked with the filter carried in its query (?f=). The sort by name in
// natural order (btn2 before btn10), pixel size, file size or type, and back
// to the list's order. Copy buttons on each card for the image's relative URL
// and an <img> tag; where the clipboard refuses, the text is shown selected.
constexpr std::string_view kListScript =
    ";(function(){var d=document,g=d.querySelector('.g'),f=d.getElementById('f'),"
    "o=d.getElementById('o'),y=d.getElementById('y'),q=d.getElementById('q'),"
    "v=d.getElementById('v'),m=d.getElementById('m'),c=d.getElementById('c'),"
    "s=d.getElementById('s');if(!g)return;\n"
    "var C=new Intl.Collator(void 0,{numeric:true}).compare,"
    "L=[].map.call(g.children,function(e,i){var a=(e.dataset.f||'').split('|'),"
    "im=e.querySelector('img');return{e:e,i:i,n:e.querySelector('p').textContent,t:a[0],"
    "s:+a[1]||0,p:a[2]==='t',x:im.getAttribute('width')*im.getAttribute('height')}}),"
    "P=s?[].map.call(s.content.children,function(a){return[a,a.textContent.split('/')]}):[],"
    "T=L.length;P.forEach(function(p){T+=p[1].length});\n"
    "function h(n,t){return n.toLowerCase().indexOf(t)>=0}\n"
    "function u(){var t=f.value.trim().toLowerCase(),k=0,j=0,R=[];"
    "L.forEach(function(e){var a=h(e.n,t),b=a&&(!y.value||e.t===y.value)&&(!q.checked||e.p)&&"
    "(!v.checked||e.e.classList.contains('a'));e.e.hidden=!b;k+=b;j+=a});"
    "m.textContent=t||y.value||q.checked||v.checked?k+' of '+L.length+' shown'+"
    "(P.length||!d.querySelector('[rel=next],[rel=prev]')?'':' on this page'):'';"
    "if(!t||!P.length)return;"
    "P.forEach(function(p){var z=p[1].filter(function(n){return h(n,t)}).length,"
    "a=p[0].cloneNode();if(!z)return;j+=z;a.textContent='page '+a.dataset.p+' ('+z+')';"
    "a.href=p[0].getAttribute('href')+'?f='+encodeURIComponent(f.value.trim());R.push(a)});"
    "m.append('; '+j+' of '+T+' names in the series match'+(R.length?': ':''));"
    "R.forEach(function(a,i){m.append(i?', ':'',a)})}\n"
    "function r(){var w=o.value;L.slice().sort(function(a,b){return(w==='n'?C(a.n,b.n):"
    "w==='t'?C(a.t,b.t):w?a[w]-b[w]:0)||a.i-b.i}).forEach(function(e){g.append(e.e)})}\n"
    "function E(t){return t.replace(/&/g,'&amp;').replace(/\"/g,'&quot;')"
    ".replace(/</g,'&lt;')}\n"
    "L.forEach(function(e){var p=d.createElement('p');p.className='k';"
    "['URL','<img>'].forEach(function(l){var b=d.createElement('button');b.type='button';"
    "b.textContent='Copy '+l;p.append(b)});e.e.append(p)});\n"
    "g.addEventListener('click',function(e){var b=e.target.closest('.k button');if(!b)return;"
    "var i=b.closest('li').querySelector('img'),a=i.dataset.o||i.getAttribute('src'),"
    "w=i.getAttribute('width'),H=i.getAttribute('height'),x=b.previousSibling,"
    "t=x?'<img src=\"'+E(a)+'\"'+(w?' width=\"'+w+'\" height=\"'+H+'\"':'')+' alt=\"'+"
    "E(i.alt)+'\">':a,n=x?'the <img> tag':'the URL';"
    "function ok(){var z='Copied '+n+': '+t;c.textContent=z;"
    "setTimeout(function(){if(c.textContent===z)c.textContent=''},5000)}\n"
    "function no(){var z=d.createElement('input');z.readOnly=true;z.value=t;"
    "z.setAttribute('aria-label',n);c.textContent='Copy '+n+' with Ctrl+C: ';c.append(z);"
    "z.focus();z.select()}\n"
    "try{navigator.clipboard.writeText(t).then(ok,no)}catch(e){no()}});\n"
    "f.addEventListener('input',u);[y,q,v].forEach(function(e){"
    "e.addEventListener('change',u)});o.addEventListener('change',r);\n"
    "var Q=new URLSearchParams(location.search).get('f');if(Q)f.value=Q;if(o.value)r();u()})()";

// A page of a series carries the names of the series' other pages, so its
// filter finds them without another file (a page is one file and opens from
// disk, where a page cannot read a file beside it). Each name then stands once
// on every other page of its series: names times pages, quadratic in a series'
// length. Up to this product (about 3 MiB of names over a whole series) a page
// carries them all; past it (100,000 names on 500 pages would be 50 million) a
// page's filter searches that page alone and says so.
constexpr size_t kSeriesNamesCarried = 200'000;

// The motion switch: stopped, each animated image (.a) is hidden behind a
// canvas holding its still frame (a canvas draws a file:// image, though it
// cannot read it back), and its card (.z) drops the tiled background that
// would play on; started, the image returns and plays. Stopped at first when
// the system asks for reduced motion. A lazy image not yet loaded is stilled
// when it loads. Its semicolons keep it apart from the scripts around it.
constexpr std::string_view kMotionScript =
    ";(function(){var d=document,m=d.getElementById('an');if(!m)return;\n"
    "m.checked=matchMedia('(prefers-reduced-motion: reduce)').matches;\n"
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

// What the sort and the filters read of a card: data-f="type|bytes|t", t when
// it may be transparent; an unknown part left empty.
void appendSortData(std::string& out, const generation::ImageDetails& facts) {
    out += " data-f=\"";
    out += images::typeName(facts.type);
    out += '|';
    if (facts.fileSize != platform::kUnknownSize) {
        out += std::to_string(facts.fileSize);
    }
    if (facts.mayBeTransparent) {
        out += "|t";
    }
    out += '"';
}

class ModernWriter {
  public:
    ModernWriter(const generation::WriterChoice& choice, WriterEnvironment& env,
                 const std::vector<generation::ImageDetails>& details,
                 const generation::SmallVersionList& small)
        : choice_(choice),
          env_(env),
          details_(details),
          small_(small),
          category_(env.context.categories[choice.category]),
          tiled_(literalsOf(choice.category).tileFolder != TileFolder::None),
          pages_(choice.series ? std::max(1, env.context.pageCount) : 1) {
        modern::addLines(pageCss_, kListCss);
        modern::addLines(pageCss_, kViewCss);
        tail_.emplace_back("<script>");
        modern::addLines(tail_, kScript);
        modern::addLines(tail_, kViewScript);
        modern::addLines(tail_, kListScript);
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
        succeeded(
            env_.listener,
            appendModernCategoryBlock(env_.files, env_.history, env_.context, choice_.category,
                                      pageFiles, env_.imageList, details_, small_),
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
        writeHead(*out, n);
        writeNavigation(*out, path, n, pageFiles, true);
        writeCards(*out, n);
        writeSeriesNames(*out, n, pageFiles);
        if (pages_ > 1) {
            writeNavigation(*out, path, n, pageFiles, false);
        }
        out->writeLine("<p id=\"c\" role=\"status\"></p>");
        for (const std::string& line : tail_) {
            out->writeLine(line);
        }
        succeeded(env_.listener, generation::finishListedFile(env_.history, *out), Step::WritePage,
                  path);
    }

    // The first card's index and the names of page n.

    void writeHead(platform::TextWriter& out, int n) {
        const PageImages seen = imagesOn(n);
        const std::string heading = title(n);
        for (const std::string& line : modern::headLines(heading, kPageCss)) {
            out.writeLine(line);
        }
        for (const std::string& line : pageCss_) {
            out.writeLine(line);
        }
        const std::string_view colour = modern::cssColour(category_.bodyColour);
        if (!colour.empty()) {
            out.writeLine("body:has([value=p]:checked){--pv:" + std::string(colour) + "}");
        }
        out.writeLine("</style>");
        out.writeLine(kNoScriptCss);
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
            "<p><label for=\"f\">Filter by name</label> <input id=\"f\" "
            "type=\"search\"></p>");
        if (seen.animated) {
            out.writeLine(
                "<p><label><input id=\"an\" type=\"checkbox\"> Stop animations</label></p>");
        }
        writeListControls(out, seen.types);
        out.writeLine("</header>");
    }

    // Sorting and the filters beyond the name; the count they and the filter show.
    void writeListControls(platform::TextWriter& out, const std::vector<std::string_view>& types) {
        std::string line =
            "<p class=\"o\"><label>Sort by <select id=\"o\"><option value=\"\">List "
            "order</option><option value=\"n\">Name</option><option value=\"x\">Pixel "
            "size</option><option value=\"s\">File size</option><option "
            "value=\"t\">Type</option></select></label> <label>Type <select id=\"y\"><option "
            "value=\"\">All</option>";
        for (std::string_view type : types) {
            line += "<option>";
            line += type;
            line += "</option>";
        }
        out.writeLine(line +
                      "</select></label> <label><input id=\"q\" type=\"checkbox\"> Transparent "
                      "only</label> <label><input id=\"v\" type=\"checkbox\"> Animated "
                      "only</label></p>");
        out.writeLine("<p id=\"m\" role=\"status\"></p>");
    }

    // The image list's entries of page `n`, and the index of its first.
    std::pair<std::span<const std::string>, size_t> entriesOf(int n) const {
        if (!choice_.series) {
            return {env_.imageList, 0};
        }
        return {
            generation::pageOf(env_.imageList, n, env_.context.pageSize),
            static_cast<size_t>(n - 1) * static_cast<size_t>(std::max(0, env_.context.pageSize))};
    }

    // The type names of page `n`'s images, each once, in the order of ImageType.
    // What the header offers for a page's images: the types it may filter by,
    // and the motion switch when one of them is animated. One pass over the page.
    struct PageImages {
        std::vector<std::string_view> types;
        bool animated = false;
    };
    PageImages imagesOn(int n) const {
        const auto [list, first] = entriesOf(n);
        PageImages seen;
        std::vector<bool> present;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].size() < kShortestName || first + i >= details_.size()) {
                continue;
            }
            const generation::ImageDetails& facts = details_[first + i];
            seen.animated = seen.animated || facts.animated;
            const auto type = static_cast<size_t>(facts.type);
            if (present.size() <= type) {
                present.resize(type + 1);
            }
            present[type] = true;
        }
        for (size_t type = 0; type < present.size(); ++type) {
            const std::string_view name = images::typeName(static_cast<images::ImageType>(type));
            if (present[type] && !name.empty()) {
                seen.types.push_back(name);
            }
        }
        return seen;
    }

    // Every page's names but page `n`'s, a link to its page each, names separated
    // by "/" (which no file name holds); nothing past kSeriesNamesCarried.
    void writeSeriesNames(platform::TextWriter& out, int n, const std::vector<std::string>& files) {
        if (pages_ < 2 || !carriesSeriesNames(env_.imageList.size(), pages_)) {
            return;
        }
        out.writeLine("<template id=\"s\">");
        for (int k = 1; k <= pages_; ++k) {
            if (k == n) {
                continue;
            }
            std::string line =
                "<a href=\"" + files[k - 1] + "\" data-p=\"" + std::to_string(k) + "\">";
            std::string_view separator;
            for (const std::string& name : entriesOf(k).first) {
                if (name.size() >= kShortestName) {
                    line += separator;
                    appendReadableText(line, name);
                    separator = "/";
                }
            }
            if (!separator.empty()) {
                out.writeLine(line + "</a>");
            }
        }
        out.writeLine("</template>");
    }

    // The page links, at the top (with All Categories) and at the foot of a series' page.
    void writeNavigation(platform::TextWriter& out, const std::string& page, int n,
                         const std::vector<std::string>& files, bool top) {
        std::string line =
            top ? "<nav aria-label=\"Pages\">" : "<nav aria-label=\"Pages, at the end\">";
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
        if (top && !env_.context.controlScreenPath.empty()) {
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
        const auto [list, first] = entriesOf(n);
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
        card_ = "<li id=\"" + id + (facts.animated ? "\" class=\"a\"" : "\"");
        appendSortData(card_, facts);
        card_ += "><a href=\"#" + id + '"';
        if (tiled_) {
            card_ += " style=\"--t:";
            appendCssUrl(card_, name);
            card_ += '"';
        }
        card_ += '>';
        src_.clear();
        appendNameUrlAttribute(src_, name);
        const std::string* smaller = small_.find(index);
        if (smaller == nullptr) {
            modern::appendImage(card_, src_, name, facts);
        } else {
            // The card shows the small version; the view, its copy buttons and
            // the link below give the image itself (data-o, --o).
            smallSrc_.clear();
            appendNameUrlAttribute(smallSrc_,
                                   std::string(generation::kSmallVersionFolder) + '/' + *smaller);
            std::string original = " data-o=\"" + src_ + "\" style=\"--o:";
            appendCssUrl(original, name);
            original += '"';
            modern::appendImage(card_, smallSrc_, name, facts, original);
        }
        card_ += "</a><p>";
        appendReadableText(card_, name);
        card_ += "</p><p>";
        modern::appendFacts(card_, facts);
        if (smaller != nullptr) {
            card_ += " · <a href=\"" + src_ + "\">full size</a>";
        }
        card_ += "</p></li>";
        out.writeLine(card_);
    }

    const generation::WriterChoice& choice_;
    WriterEnvironment& env_;
    const std::vector<generation::ImageDetails>& details_;  // each image's, in the list's order
    const generation::SmallVersionList& small_;
    const generation::CategoryState& category_;
    bool tiled_;
    int pages_;
    std::vector<std::string> pageCss_;
    std::vector<std::string> tail_;  // the script and the end of every page
    std::string card_;
    std::string src_;
    std::string smallSrc_;
    generation::ImageDetails unknown_;
};

}  // namespace

bool carriesSeriesNames(size_t names, int pages) {
    return pages > 1 && names <= kSeriesNamesCarried / static_cast<size_t>(pages);
}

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
                              const std::vector<generation::ImageDetails>& details,
                              const generation::SmallVersionList& small) {
    ModernWriter(choice, env, details, small).run();
}

}  // namespace orlavin::pages
