#pragma once
// A tree of the user's files, taken before a run and compared after it: the
// promise that no file of the user's is ever lost or changed, and that every
// file a run makes is in the history, so a clean-up can remove it again.

#include <map>
#include <string>
#include <vector>

namespace orlavin::testing {

// Every entry below root but the given folders: a file's bytes, a link's
// target, or "folder".
using Tree = std::map<std::string, std::string>;
Tree snapshot(const std::string& root, const std::vector<std::string>& leftOut);

// Every entry of before as it was; every new file (not folder) among listed.
void expectKeptAndListed(const Tree& before, const Tree& after,
                         const std::vector<std::string>& listed);
// Nothing but folders is new.
void expectNothingNewLeft(const Tree& before, const Tree& after);

}  // namespace orlavin::testing
