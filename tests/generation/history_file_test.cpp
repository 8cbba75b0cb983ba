// Which files a run may replace: the ones it listed itself.

#include "generation/history_file.h"

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

TEST(HistoryFile, OwnsWhatThisRunListedAndNothingElse) {
    TempDir dir;
    platform::NativeFileSystem files;
    RecordingListener listener;
    generation::HistoryFile history(files, dir / "orlavin.hst", listener,
                                    settings::PathStyle::Posix);
    history.reset();
    ASSERT_TRUE(history.append(dir / "a.htm"));
    EXPECT_TRUE(history.owns(dir / "a.htm"));
    EXPECT_FALSE(history.owns(dir / "b.htm"));
    ASSERT_TRUE(history.append(dir / "b.htm"));  // listed after the first question
    EXPECT_TRUE(history.owns(dir / "b.htm"));

    history.reset();  // a new run: the last one's files are gone, not its own
    EXPECT_FALSE(history.owns(dir / "a.htm"));
    history.close();
    EXPECT_TRUE(listener.steps.empty()) << "pages already gone are dropped without a word";
}

}  // namespace
}  // namespace orlavin::testing
