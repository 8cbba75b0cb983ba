/*
 * Flattens a folder into a map from path to a text of its contents, so that two walks of the same
 * root, before and after a run, can be compared entry by entry.
 */
#include "batch/user_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

namespace orlavin::testing {

namespace fs = std::filesystem;

Tree snapshot(const std::string& root, const std::vector<std::string>& leftOut) {
    Tree tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string path = it->path().string();
        // Matched as whole strings: leftOut must spell paths as the walk does, starting with root
        // as given.
        if (std::find(leftOut.begin(), leftOut.end(), path) != leftOut.end()) {
            // Without this the walk would still enter the folder, whose children match nothing in
            // leftOut.
            it.disable_recursion_pending();
            continue;
        }
        // Asked first, since is_directory() follows links and would record a link to a folder as
        // "folder".
        if (it->is_symlink()) {
            tree[path] = "link to " + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            tree[path] = "folder";
        } else {
            // The prefix keeps a file holding the text "folder" from passing as one.
            tree[path] = "file: " + readFile(path);
        }
    }
    return tree;
}

void expectKeptAndListed(const Tree& before, const Tree& after,
                         const std::vector<std::string>& listed) {
    for (const auto& [path, what] : before) {
        const auto found = after.find(path);
        if (found == after.end()) {
            ADD_FAILURE() << path << " was lost";
            continue;
        }
        EXPECT_EQ(found->second, what) << path << " was changed";
    }
    for (const auto& [path, what] : after) {
        // A new link needs listing too.
        if (before.count(path) == 0 && what != "folder") {
            EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end())
                << path << " was made but is not in the history";
        }
    }
}

void expectNothingNewLeft(const Tree& before, const Tree& after) {
    for (const auto& [path, what] : after) {
        if (before.count(path) == 0) {
            EXPECT_EQ(what, "folder") << path << " outlived the clean-up";
        }
    }
}

}  // namespace orlavin::testing
