#include "pages/category_writer.h"

#include <algorithm>
#include <unordered_set>

#include "generation/control_screen.h"
#include "pages/category_literals.h"
#include "pages/html_escape.h"
#include "pages/page_template.h"
#include "pages/tile_page.h"
#include "settings/text.h"

namespace orlavin::pages {

namespace {

using generation::CategoryState;
using generation::Layout;
using settings::joinPath;

constexpr std::string_view kListBody = R"(<BODY BGCOLOR="{body}" TEXT="{body}">)";
constexpr std::string_view kTablePageBody =
    R"(<BODY BGCOLOR="{body}" TEXT="{text}" LINK="{body}" VLINK="{body}">)";
constexpr std::string_view kTableSeriesBody = R"(<BODY BGCOLOR="{body}" TEXT="{text}">)";
constexpr std::string_view kTableStyleA = "<CENTER><TABLE BORDER=0 CELLSPACING=6 CELLPADDING=7>";
constexpr std::string_view kTableStyleB = "<CENTER><TABLE BORDER=3 CELLSPACING=5 CELLPADDING=6>";
constexpr std::string_view kTilingEnabled = "<BR>Tiling Enabled";

// A list line shorter than this is a padding line, not an image.
constexpr size_t kShortestName = 4;

class Writer {
  public:
    Writer(const generation::WriterChoice& choice, WriterEnvironment& env)
        : lit_(literalsOf(choice.category)),
          layout_(choice.layout),
          series_(choice.series),
          env_(env),
          category_(env.context.categories[choice.category]),
          policy_(policyOf()),
          tiling_(layout_ == Layout::Table && lit_.tileFolder != TileFolder::None &&
                  env.context.tilingOn()),
          pages_(series_ ? std::max(1, env.context.pageCount) : 1) {
        fields_.body = category_.bodyColour;
        fields_.text = category_.textColour;
        fields_.tail = env.context.captionTail;
        fields_.tiling = tiling_ ? kTilingEnabled : std::string_view();
    }

    void run() {
        for (int n = 1; n <= pages_; ++n) {
            if (!writePage(n)) {
                return;
            }
        }
        const std::error_code ec = generation::appendToControlScreen(
            env_.files, env_.context.controlScreenPath, controlScreenBlock());
        if (!goOn(succeeded(env_.listener, ec, "add links to control screen",
                            env_.context.controlScreenPath))) {
            return;
        }
        // A single page is listed after its link; a series lists each page as it is done.
        if (!series_ && singlePageCreated_) {
            env_.history.append(pagePath(1));
        }
    }

  private:
    FailurePolicy policyOf() const {
        if (layout_ == Layout::List) {
            return (series_ ? lit_.listSeriesVariant : lit_.listPageVariant).policy;
        }
        return (series_ ? lit_.tableSeriesVariant : lit_.tablePageVariant).policy;
    }

    bool goOn(bool stepSucceeded) const {
        return stepSucceeded || policy_ == FailurePolicy::PassOver;
    }

    std::string pageFile(int n) const {
        if (!series_) {
            return std::string(layout_ == Layout::List ? lit_.listPage : lit_.tablePage);
        }
        return seriesStem() + std::to_string(n) + ".htm";
    }

    std::string seriesStem() const {
        return std::string(layout_ == Layout::List ? lit_.listSeriesStem : lit_.tableSeriesStem);
    }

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
        const std::string listPath = series_ ? env_.lists.page(n) : env_.lists.imageList;
        number_ = std::to_string(n);
        fields_.n = number_;

        std::error_code ec;
        std::unique_ptr<platform::TextWriter> out = env_.files.createText(path, ec);
        if (!goOn(succeeded(env_.listener, ec, "create page", path))) {
            return false;
        }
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
            line(env_.context.displayStyle == "B" ? kTableStyleB : kTableStyleA);
        }
        line(heading());

        if (auto in = env_.files.openText(listPath, ec)) {
            if (layout_ == Layout::List) {
                writeImageLines(*in, out.get());
            } else {
                writeRows(*in, out.get());
            }
            if (!goOn(succeeded(env_.listener, in->error(), "read list file", listPath))) {
                return false;
            }
        } else if (!goOn(succeeded(env_.listener, ec, "read list file", listPath))) {
            return false;
        }

        if (layout_ == Layout::Table) {
            line("</TABLE>");
        }
        line("</BODY>");
        line("</HTML>");
        const bool created = out != nullptr;
        if (out && !goOn(succeeded(env_.listener, out->close(), "write page", path))) {
            return false;
        }
        if (!goOn(succeeded(env_.listener, env_.files.removeFile(listPath), "delete list file",
                            listPath))) {
            return false;
        }
        if (!series_) {
            singlePageCreated_ = created;
        } else if (created && !goOn(env_.history.append(path))) {
            return false;
        }
        return true;
    }

    void writeImageLines(platform::TextReader& in, platform::TextWriter* out) {
        std::string entry;
        while (in.readLine(entry)) {
            const std::string_view name = settings::trimTrailingSpaces(entry);
            if (name.size() < kShortestName || !out) {
                continue;
            }
            setName(name);
            text_.clear();
            expand(text_, lit_.imageLine, fields_);
            out->writeLine(text_);
        }
    }

    void writeRows(platform::TextReader& in, platform::TextWriter* out) {
        const int columns = lit_.rowShape == RowShape::FiveCells ? 5 : 1;
        std::string entry;
        // The end is tested only before a row's first entry; a short last row
        // is filled with empty cells.
        while (in.readLine(entry)) {
            text_ = "<TR>";
            for (int column = 0; column < columns; ++column) {
                if (column == 0 || in.readLine(entry)) {
                    appendCell(entry, column);
                }
                text_ += column + 1 < columns ? "</TD>" : "</TD></TR>";
                entry.clear();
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
        const std::string_view name = settings::trimTrailingSpaces(entry);
        setName(name);
        std::string tileName;
        if (tiling_) {
            tileName = tilePageName(entry, name);
            tileUrl_.clear();
            appendUrlAttribute(tileUrl_, tempUrl() + "/" + tileName);
            fields_.tileUrl = tileUrl_;
        }
        const Cells& set = cells();
        expand(text_, env_.context.displayStyle == "B" ? set.styleB[column] : set.styleA[column],
               fields_);
        if (tiling_) {
            writeTile(entry, tileName);
        }
    }

    const std::string& tempUrl() const {
        return lit_.tileFolder == TileFolder::Temp1 ? env_.context.temp1Url : env_.context.temp2Url;
    }

    const std::string& tempDirectory() const {
        return lit_.tileFolder == TileFolder::Temp1 ? env_.paths.temp1Directory
                                                    : env_.paths.temp2Directory;
    }

    // The first image of a base name gets base name + ".htm"; a later one its
    // whole name, so every tile page shows its own image.
    std::string tilePageName(std::string_view entry, std::string_view name) {
        const std::string_view base = entry.substr(0, entry.find('.'));
        const std::string key = env_.paths.style == settings::PathStyle::Windows
                                    ? settings::asciiUpper(base)
                                    : std::string(base);
        if (tileNames_.insert(key).second) {
            return std::string(base) + ".htm";
        }
        return std::string(name) + ".htm";
    }

    void writeTile(std::string_view entry, const std::string& tileName) {
        const std::string path = joinPath(tempDirectory(), tileName, env_.paths.style);
        const std::string background = category_.url + "/" + std::string(entry);
        if (succeeded(env_.listener, writeTilePage(env_.files, path, background), "write tile page",
                      path)) {
            env_.history.append(path);
        }
    }

    std::string linkTo(std::string_view file) const {
        std::string href;
        appendUrlAttribute(href, category_.url + "/" + std::string(file));
        return href;
    }

    std::vector<std::string> controlScreenBlock() const {
        if (pages_ == 1) {
            return {"<BR><P><A HREF=\"" + linkTo(pageFile(1)) + "\"><FONT SIZE=+2>" +
                    std::string(lit_.linkText) + "</FONT></A>"};
        }
        std::vector<std::string> lines;
        lines.emplace_back(lit_.indexHeading);
        lines.emplace_back("<TABLE BORDER=0 CELLSPACING=2 CELLPADDING=2><TR>");
        for (int n = 1; n <= pages_; ++n) {
            const std::string number = std::to_string(n);
            lines.push_back("<TD WIDTH=150 ALIGN=MIDDLE><A HREF=\"" +
                            linkTo(seriesStem() + number + ".htm") +
                            "\"><FONT SIZE=+1>Collection # " + number + " </FONT></A></TD>");
            if (n % 3 == 0) {
                lines.emplace_back("</TR>");  // no later row opens with <TR>
            }
        }
        lines.emplace_back("</TABLE>");
        return lines;
    }

    const CategoryLiterals& lit_;
    Layout layout_;
    bool series_;
    WriterEnvironment& env_;
    const CategoryState& category_;
    FailurePolicy policy_;
    bool tiling_;
    int pages_;  // 1 for a single page
    bool singlePageCreated_ = false;
    // The fields point into these strings and into the context, which outlive every page.
    Fields fields_;
    std::string number_;
    std::string text_;
    std::string name_;
    std::string src_;
    std::string tileUrl_;
    std::unordered_set<std::string> tileNames_;
};

}  // namespace

void writeCategoryPages(const generation::WriterChoice& choice, WriterEnvironment& env) {
    Writer(choice, env).run();
}

}  // namespace orlavin::pages
