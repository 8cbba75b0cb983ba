#include "pages/category_writer.h"

#include <algorithm>

#include "generation/image_list.h"
#include "generation/owned_file.h"
#include "pages/category_literals.h"
#include "pages/control_screen.h"
#include "pages/html_escape.h"
#include "pages/page_template.h"
#include "pages/tile_names.h"
#include "pages/tile_page.h"

namespace orlavin::pages {

namespace {

using generation::CategoryState;
using generation::Layout;
using paths::joinPath;

constexpr std::string_view kListBody = R"(<BODY BGCOLOR="{body}" TEXT="{body}">)";
constexpr std::string_view kTablePageBody =
    R"(<BODY BGCOLOR="{body}" TEXT="{text}" LINK="{body}" VLINK="{body}">)";
constexpr std::string_view kTableSeriesBody = R"(<BODY BGCOLOR="{body}" TEXT="{text}">)";
constexpr std::string_view kTableStyleA = "<CENTER><TABLE BORDER=0 CELLSPACING=6 CELLPADDING=7>";
constexpr std::string_view kTableStyleB = "<CENTER><TABLE BORDER=3 CELLSPACING=5 CELLPADDING=6>";
constexpr std::string_view kTilingEnabled = "<BR>Tiling Enabled";

using generation::kShortestName;

bool tiles(const CategoryLiterals& lit, Layout layout,
           const generation::GenerationContext& context) {
    return layout == Layout::Table && lit.tileFolder != TileFolder::None && context.tiling;
}

const std::string& tileDirectory(const CategoryLiterals& lit, const settings::ProgramPaths& paths) {
    return lit.tileFolder == TileFolder::Temp1 ? paths.temp1Directory : paths.temp2Directory;
}

class Writer {
  public:
    Writer(const generation::WriterChoice& choice, WriterEnvironment& env)
        : lit_(literalsOf(choice.category)),
          layout_(choice.layout),
          series_(choice.series),
          env_(env),
          category_(env.context.categories[choice.category]),
          policy_(policyOf()),
          tiling_(tiles(lit_, layout_, env.context)),
          pages_(series_ ? std::max(1, env.context.pageCount) : 1),
          tileNames_(env.paths.style) {
        fields_.body = category_.bodyColour;
        fields_.text = category_.textColour;
        fields_.tail = env.context.captionTail;
        fields_.tiling = tiling_ ? kTilingEnabled : std::string_view();
    }

    void run() { writePagesAndLinks(); }

  private:
    void writePagesAndLinks() {
        for (int n = 1; n <= pages_; ++n) {
            if (!writePage(n)) {
                return;
            }
        }
        if (!env_.history.mayCreate()) {
            return;
        }
        std::vector<std::string> pageFiles;
        for (int n = 1; n <= pages_; ++n) {
            pageFiles.push_back(pageFile(n));
        }
        const std::error_code ec =
            appendCategoryLinks(env_.files, env_.history, env_.context, lit_.category, pageFiles);
        if (!goOn(succeeded(env_.listener, ec, generation::Step::AddLinksToControlScreen,
                            env_.context.controlScreenPath))) {
            return;
        }
    }

    // Whether a page with tile pages can be created where it goes, found by
    // creating it and removing it again: its lines come first, and its tile
    // pages with them, and only then is it created for good, listed at once and
    // written. So the history keeps its order (tile pages before their page,
    // each listed as soon as it is created) and no page stands unlisted while
    // its tile pages are made. A page is listed before its link on the control
    // screen rather than after it: nothing else is listed in between.
    bool mayCreatePage(const std::string& path, std::error_code& ec) {
        std::unique_ptr<platform::TextWriter> out =
            generation::createOwnedFile(env_.files, env_.history, path, ec);
        if (!out) {
            return false;
        }
        (void)out->close();  // empty
        ec = env_.files.removeFile(path);
        if (ec) {
            env_.history.append(path);  // it stays: listed, so a clean-up removes it
            return false;
        }
        return true;
    }

    // Creates the page the writer holds, lists it and writes it; false when the writer must end.
    bool publish(const std::string& path) {
        if (!env_.history.mayCreate()) {
            return false;  // stopped, or the history is full: told once already
        }
        std::error_code ec;
        std::unique_ptr<platform::TextWriter> out =
            generation::createListedFile(env_.files, env_.history, path, ec);
        if (!out) {
            return goOn(succeeded(env_.listener, ec, generation::Step::CreatePage, path));
        }
        out->write(page_);
        return goOn(succeeded(env_.listener, generation::finishListedFile(env_.history, *out),
                              generation::Step::WritePage, path));
    }

    FailurePolicy policyOf() const {
        if (layout_ == Layout::List) {
            return (series_ ? lit_.listSeriesVariant : lit_.listPageVariant).policy;
        }
        return (series_ ? lit_.tableSeriesVariant : lit_.tablePageVariant).policy;
    }

    bool goOn(bool stepSucceeded) const {
        return stepSucceeded || policy_ == FailurePolicy::PassOver;
    }

    std::string pageFile(int n) const { return pageFileOf({lit_.category, layout_, series_}, n); }

    std::string pagePath(int n) const {
        return joinPath(category_.directory, pageFile(n), env_.paths.style);
    }

    std::string_view heading() const {
        if (layout_ == Layout::List) {
            if (!series_) {
                return lit_.listPageVariant.heading;
            }
            return pages_ > 1 ? lit_.listSeriesHeadingNumbered : lit_.listSeriesVariant.heading;
        }
        if (!series_) {
            return lit_.tableCaption;
        }
        return pages_ > 1 ? lit_.tableSeriesCaptionNumbered : lit_.tableSeriesCaptionOne;
    }

    std::string_view title() const {
        if (layout_ == Layout::List) {
            return (series_ ? lit_.listSeriesVariant : lit_.listPageVariant).title;
        }
        return (series_ ? lit_.tableSeriesVariant : lit_.tablePageVariant).title;
    }

    std::string_view bodyLine() const {
        if (layout_ == Layout::List) {
            return kListBody;
        }
        return series_ ? kTableSeriesBody : kTablePageBody;
    }

    const Cells& cells() const {
        const TableVariant& variant = series_ ? lit_.tableSeriesVariant : lit_.tablePageVariant;
        const Cells& set = tiling_ ? variant.tilingCells : variant.cells;
        return set;
    }

    // One page: false when the writer must end here.
    bool writePage(int n) {
        const std::string path = pagePath(n);
        const std::span<const std::string> list =
            series_ ? generation::pageOf(env_.imageList, n, env_.context.pageSize)
                    : std::span<const std::string>(env_.imageList);
        number_ = std::to_string(n);
        fields_.n = number_;

        if (!env_.history.mayCreate()) {
            return false;
        }
        // A page with tile pages is held in memory until they are written;
        // any other is created and listed at once and written as it goes.
        std::error_code ec;
        std::unique_ptr<platform::TextWriter> out;
        if (tiling_) {
            page_.clear();
            if (mayCreatePage(path, ec)) {
                out = std::make_unique<platform::TextWriter>(page_, path);
            }
        } else {
            out = generation::createListedFile(env_.files, env_.history, path, ec);
        }
        if (!goOn(succeeded(env_.listener, ec, generation::Step::CreatePage, path))) {
            return false;
        }
        // A page passed over still has its rows walked: a background's tile
        // pages are written all the same.
        const auto line = [&](std::string_view tmpl) {
            if (out) {
                text_.clear();
                expand(text_, tmpl, fields_);
                out->writeLine(text_);
            }
        };
        line("<HTML>");
        line(title());
        line("</HEAD>");
        line(bodyLine());
        if (layout_ == Layout::List) {
            line("<CENTER>");
        } else {
            line(env_.context.displayStyle == settings::DisplayOption::B ? kTableStyleB
                                                                         : kTableStyleA);
        }
        line(heading());
        if (layout_ == Layout::List) {
            writeImageLines(list, out.get());
        } else {
            writeRows(list, out.get());
        }
        if (layout_ == Layout::Table) {
            line("</TABLE>");
        }
        line("</BODY>");
        line("</HTML>");
        if (!out) {
            return true;
        }
        if (!tiling_) {
            return goOn(succeeded(env_.listener, generation::finishListedFile(env_.history, *out),
                                  generation::Step::WritePage, path));
        }
        (void)out->close();  // into memory: nothing to fail
        return publish(path);
    }

    void writeImageLines(std::span<const std::string> list, platform::TextWriter* out) {
        for (const std::string& entry : list) {
            if (entry.size() < kShortestName || !out) {
                continue;  // a padding line
            }
            setName(entry);
            text_.clear();
            expand(text_, lit_.imageLine, fields_);
            out->writeLine(text_);
        }
    }

    void writeRows(std::span<const std::string> list, platform::TextWriter* out) {
        const size_t columns = lit_.rowShape == RowShape::FiveCells ? 5 : 1;
        // The end is tested only before a row's first entry; a short last row
        // is filled with empty cells.
        // A run that may create no more (stopped, or its history full) leaves the rest.
        for (size_t first = 0; first < list.size() && (!tiling_ || env_.history.mayCreate());
             first += columns) {
            text_ = "<TR>";
            for (size_t column = 0; column < columns; ++column) {
                if (first + column < list.size()) {
                    appendCell(list[first + column], static_cast<int>(column));
                }
                text_ += column + 1 < columns ? "</TD>" : "</TD></TR>";
            }
            if (out) {
                out->writeLine(text_);
            }
        }
    }

    void setName(std::string_view name) {
        name_.clear();
        appendHtmlText(name_, name);
        src_.clear();
        appendUrlAttribute(src_, name);
        fields_.name = name_;
        fields_.src = src_;
    }

    void appendCell(const std::string& entry, int column) {
        if (entry.size() < kShortestName) {
            return;  // a padding line gives an empty cell
        }
        setName(entry);
        std::string tileName;
        if (tiling_) {
            tileName = tileNames_.pageNameOf(entry);
            tileUrl_.clear();
            appendUrlAttribute(tileUrl_, tempUrl() + "/" + tileName);
            fields_.tileUrl = tileUrl_;
        }
        const Cells& set = cells();
        expand(text_,
               env_.context.displayStyle == settings::DisplayOption::B ? set.styleB[column]
                                                                       : set.styleA[column],
               fields_);
        if (tiling_) {
            writeTile(entry, tileName);
        }
    }

    const std::string& tempUrl() const {
        return lit_.tileFolder == TileFolder::Temp1 ? env_.context.temp1Url : env_.context.temp2Url;
    }

    void writeTile(std::string_view entry, const std::string& tileName) {
        if (!env_.history.mayCreate()) {
            return;  // stopped, or the history is full: told once already
        }
        const std::string path =
            joinPath(tileDirectory(lit_, env_.paths), tileName, env_.paths.style);
        const std::string background = category_.url + "/" + std::string(entry);
        bool created = false;  // listed whole or not: it is the program's to delete
        succeeded(env_.listener, writeTilePage(env_.files, env_.history, path, background, created),
                  generation::Step::WriteTilePage, path);
    }

    const CategoryLiterals& lit_;
    Layout layout_;
    bool series_;
    WriterEnvironment& env_;
    const CategoryState& category_;
    FailurePolicy policy_;
    bool tiling_;
    int pages_;         // 1 for a single page
    std::string page_;  // the page at hand, held until its tile pages are written
    // The fields point into these strings and into the context, which outlive every page.
    Fields fields_;
    std::string number_;
    std::string text_;
    std::string name_;
    std::string src_;
    std::string tileUrl_;
    TileNames tileNames_;
};

}  // namespace

void writeCategoryPages(const generation::WriterChoice& choice, WriterEnvironment& env) {
    Writer(choice, env).run();
}

std::vector<std::string> foldersWrittenBy(const generation::WriterChoice& choice,
                                          const generation::GenerationContext& context,
                                          const settings::ProgramPaths& paths) {
    std::vector<std::string> folders{context.categories[choice.category].directory};
    const CategoryLiterals& lit = literalsOf(choice.category);
    if (tiles(lit, choice.layout, context)) {
        folders.push_back(tileDirectory(lit, paths));
    }
    return folders;
}

}  // namespace orlavin::pages
