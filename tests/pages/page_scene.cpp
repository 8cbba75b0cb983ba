#include "pages/page_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "generation/writer_choice.h"
#include "pages/category_writer.h"
#include "pages/control_screen.h"

namespace orlavin::testing {

namespace {

namespace fs = std::filesystem;

// Row n - 1 belongs to Category n, so the order of the rows matters: code 11 leads to Category 4
// and the "extra" row.
struct CategorySetup {
    const char* folder;
    const char* body;
    const char* text;
};

// Every Category has its own folder and colours, so a page that shows another
// Category's values fails.
constexpr std::array<CategorySetup, 5> kCategories = {{
    {"backs", "#000000", "#FFFFFF"},
    {"buttons", "#BFBFBF", "#000000"},
    {"bars", "#FFFF00", "#000000"},
    {"extra", "#0000FF", "#FFFFFF"},
    {"assorted", "#228B22", "#FFFFFF"},
}};

std::string fileUrl(const std::string& path) {
    return "file://" + path;
}

// Every regular file below dir, relative to it, sorted.
std::vector<std::string> filesBelow(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), dir).string());
        }
    }
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// The empty image name marks an ordinary page; resolve and expectWritten tell it from a tile page
// by that alone.
Written page(std::string name, bool listed) {
    return {std::move(name), "", listed};
}
// The image is given as it stands in the URL, already escaped, and must not be empty.
Written tile1(std::string pageName, std::string image) {
    return {"htmlwork/temp1/" + pageName, std::move(image)};
}
Written tile2(std::string pageName, std::string image) {
    return {"htmlwork/temp2/" + pageName, std::move(image)};
}

// Fills the last row of five with blank names: seven names become ten, five stay five, and an
// empty list stays empty.
std::vector<std::string> padded(std::vector<std::string> names) {
    while (names.size() % 5 != 0) {
        names.emplace_back(" ");
    }
    return names;
}

// Inverts dispatchCode by trying the possible choices until one yields the code. An unknown code
// fails the test but still returns a default choice, so the caller runs on.
generation::WriterChoice writerOfCode(int code) {
    for (settings::Category category : settings::kCategories) {
        for (generation::Layout layout : {generation::Layout::List, generation::Layout::Table}) {
            if (layout == generation::Layout::List && !settings::hasTwoLayouts(category)) {
                continue;  // the background Categories are always tables
            }
            for (bool series : {false, true}) {
                const generation::WriterChoice choice{category, layout, series};
                if (generation::dispatchCode(choice) == code) {
                    return choice;
                }
            }
        }
    }
    ADD_FAILURE() << "no writer has the code " << code;
    return {};
}

int categoryOfCode(int code) {
    return static_cast<int>(settings::indexOf(writerOfCode(code).category)) + 1;
}

// Categories count from 1 here and the array from 0. Category 0 would wrap to a huge index, which
// at() rejects.
generation::CategoryState& PageScene::state(int category) {
    return context.categories[settings::kCategories.at(static_cast<size_t>(category - 1))];
}

const generation::CategoryState& PageScene::state(int category) const {
    return context.categories[settings::kCategories.at(static_cast<size_t>(category - 1))];
}

// Members are initialised in the order the class declares them, and paths needs root while history
// needs paths, so that order must hold.
PageScene::PageScene()
    : paths(settings::formPaths(paths::PathStyle::Posix, root / "windows", root / "system",
                                root.path())),
      history(files, paths.historyFile, listener, paths.style, stop) {
    // The expected URLs hold the root as it is; it must need no escaping.
    EXPECT_EQ(root.path().find_first_not_of(
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/_.-"),
              std::string::npos);
    for (const std::string& dir : {paths.configDirectory, paths.stateDirectory,
                                   paths.temp1Directory, paths.temp2Directory, root / "control"}) {
        makeDirectory(dir);
    }
    context.style = paths::PathStyle::Posix;
    context.controlDirectory = root / "control";
    context.controlScreenPath = root / "control/orlavin.htm";
    context.displayStyle = settings::DisplayOption::A;
    context.captionTail = "</CAPTION>";
    context.temp1Url = fileUrl(paths.temp1Directory);
    context.temp2Url = fileUrl(paths.temp2Directory);
    for (int category = 1; category <= 5; ++category) {
        const CategorySetup& setup = kCategories[static_cast<size_t>(category - 1)];
        generation::CategoryState& state = this->state(category);
        state.bodyColour = setup.body;
        state.textColour = setup.text;
        state.active = true;
        setFolder(category, setup.folder);
    }
    EXPECT_FALSE(pages::writeControlScreenHead(files, history, context.controlScreenPath,
                                               context.controlScreenCreated));
    // Kept so that expectControlScreen can compare the whole file as this head plus the block of
    // the run.
    controlHead_ = readFile(context.controlScreenPath);
    // Starts the history empty after the head is written, so the lines compared later come from
    // the run alone.
    writeFile(paths.historyFile, "");
}

// Sets path and URL together so they cannot disagree. The folder is not created, and the URL keeps
// blanks and % raw.
void PageScene::setFolder(int category, const std::string& folder) {
    generation::CategoryState& state = this->state(category);
    state.directory = root / folder;
    state.url = fileUrl(state.directory);
}

std::string PageScene::folderPath(int category) const {
    return state(category).directory;
}

// Odd codes take a single list and even codes a series, joined into one flat list. Three lists of
// five names give a page size of 5, a page count of 3 and 15 names.
void PageScene::writeLists(int code, const std::vector<std::vector<std::string>>& pages) {
    // One scene may run several writers in turn, so the names of the previous run must go.
    imageList.clear();
    if (code % 2 == 1) {
        ASSERT_EQ(pages.size(), 1u) << "a page writer reads one list";
        imageList = pages[0];
        return;
    }
    // An empty first list still gives a page size of 1, never zero.
    context.pageSize = static_cast<int>(std::max<size_t>(1, pages[0].size()));
    context.pageCount = static_cast<int>(pages.size());
    for (size_t n = 0; n < pages.size(); ++n) {
        // The flat list has no page marks, so a short page in the middle would shift the names of
        // later pages.
        if (n + 1 < pages.size()) {
            ASSERT_EQ(pages[n].size(), pages[0].size()) << "only the last page may be short";
        }
        imageList.insert(imageList.end(), pages[n].begin(), pages[n].end());
    }
}

void PageScene::run(int code) {
    context.writer = writerOfCode(code);
    platform::NoShrinker shrinker;
    pages::WriterEnvironment env{context, paths, files, history, imageList, listener, shrinker};
    pages::writeCategoryPages(context.writer, env);
}

// The stored URL is unescaped, so a folder such as "back drops%" needs its escaped form passed in
// urlFolder.
Substitutions PageScene::marks(int category, const std::string& urlFolder) const {
    const std::string folderUrl =
        urlFolder.empty() ? state(category).url : fileUrl(root / urlFolder);
    return {{"URL", folderUrl}, {"TEMP1", context.temp1Url}, {"TEMP2", context.temp2Url}};
}

void PageScene::expectControlScreen(const std::string& blockGolden,
                                    const Substitutions& marks) const {
    const std::string block =
        blockGolden.empty() ? std::string() : expectedFile("pages/control/" + blockGolden, marks);
    EXPECT_EQ(readFile(context.controlScreenPath), controlHead_ + block)
        << "control screen block " << (blockGolden.empty() ? "(none)" : blockGolden);
}

// Tile pages are named from the root, other pages from their Category's folder.
std::string PageScene::resolve(int category, const Written& w) const {
    if (!w.tiledImage.empty()) {
        return root / w.file;
    }
    return folderPath(category) + "/" + w.file;
}

void PageScene::expectWritten(int category, const std::vector<Written>& written,
                              const std::string& goldenFolder, const Substitutions& marks) const {
    std::vector<std::string> listedPaths;
    // These two exist whatever the writer does; each expected page is added below.
    std::vector<std::string> left = {"control/orlavin.htm", "system/orlavin.hst"};
    for (const Written& w : written) {
        const std::string path = resolve(category, w);
        if (w.listed) {
            // An unlisted file must still exist, but has to be absent from the history. The order
            // of written is kept, since the history is compared in order.
            listedPaths.push_back(path);
        }
        left.push_back(fs::relative(path, root.path()).string());
        if (!w.tiledImage.empty()) {
            Substitutions tileMarks = marks;
            tileMarks["BACKGROUND"] = marks.at("URL") + "/" + w.tiledImage;
            expectMatchesGolden(path, "pages/tile.htm", tileMarks);
        } else if (!goldenFolder.empty()) {
            expectMatchesGolden(path, "pages/" + goldenFolder + "/" + w.file, marks);
        }
    }
    EXPECT_EQ(readCrlfLines(paths.historyFile), listedPaths) << "history";
    std::sort(left.begin(), left.end());
    // The records are the history's concern, tested there.
    std::vector<std::string> found = filesBelow(root.path());
    // The comparison is exact, so a list file that the writer failed to delete would show up here
    // as an extra.
    std::erase(found, "system/orlavin.ids");
    EXPECT_EQ(found, left) << "files left below the root";
}

}  // namespace orlavin::testing
