#pragma once
// A temporary tree in which one page writer runs as a generation run would
// call it: the five Category folders, the work directory with temp1 and temp2,
// the control screen with its head, an empty history and the list files.

#include <string>
#include <vector>

#include "generation/generation_context.h"
#include "generation/history_file.h"
#include "settings/program_paths.h"
#include "support/fakes.h"
#include "support/golden.h"
#include "support/temp_dir.h"

namespace orlavin::testing {

// A file a writer leaves behind. A Category page is named by its file name in
// the Category's folder; a tile page by its path below the root, with the image
// it tiles as that image's name stands in a URL.
struct Written {
    std::string file;
    std::string tiledImage;  // empty for a Category page
    bool listed = true;      // whether the history lists it
};

Written page(std::string name, bool listed = true);
Written tile1(std::string pageName, std::string image);
Written tile2(std::string pageName, std::string image);

// The names followed by padding lines up to a multiple of five.
std::vector<std::string> padded(std::vector<std::string> names);

// The writer a DispatchCode numbers, and its Category as 1 to 5.
generation::WriterChoice writerOfCode(int code);
int categoryOfCode(int code);

class PageScene {
  public:
    PageScene();

    // Moves a Category to another folder below the root; the folder is not created.
    void setFolder(int category, const std::string& folder);
    std::string folderPath(int category) const;
    // The context's values of Category 1 to 5.
    generation::CategoryState& state(int category);
    const generation::CategoryState& state(int category) const;

    // The image list for a page writer (odd code), or the pages of a series
    // writer (even code), whose first page sets the page size; sets the PageCount.
    void writeLists(int code, const std::vector<std::vector<std::string>>& lists);
    void run(int code);

    // @URL@ the Category's folder URL as it stands in a page, @TEMP1@ and @TEMP2@
    // the tile directories' URLs.
    Substitutions marks(int category, const std::string& urlFolder) const;

    // The control screen holds its head and then the golden block (none when empty).
    void expectControlScreen(const std::string& blockGolden, const Substitutions& marks) const;
    // The history lists the listed files in order, the pages match their goldens
    // (when a golden folder is given), every tile page its image, and nothing else
    // is left below the root: no list file is ever written.
    void expectWritten(int category, const std::vector<Written>& written,
                       const std::string& goldenFolder, const Substitutions& marks) const;

    TempDir root;
    FaultyFileSystem files;
    settings::ProgramPaths paths;
    generation::GenerationContext context;
    RecordingListener listener;
    FakeStopSignal stop;
    generation::HistoryFile history;
    std::vector<std::string> imageList;

  private:
    std::string resolve(int category, const Written& w) const;
    std::string controlHead_;
};

}  // namespace orlavin::testing
