#pragma once
// One temporary folder for runs of orlavin-batch: the user's home, the
// configuration and state folders and the working folder beneath it, and any
// other folders a test names.

#include <initializer_list>
#include <string>

#include "batch/batch_process.h"
#include "support/temp_dir.h"

namespace orlavin::testing {

class BatchFolders {
  public:
    explicit BatchFolders(std::initializer_list<const char*> others) {
        for (const char* sub : {"home", "config", "state", "work"}) {
            makeDirectory(dir / sub);
        }
        for (const char* sub : others) {
            makeDirectory(dir / sub);
        }
    }

    // A run in the working folder over these folders, its output caught in output.
    BatchEnvironment environment(const std::string& output) const {
        return {dir / "home", dir / "config", dir / "state", dir / "work", output};
    }

    TempDir dir;
};

}  // namespace orlavin::testing
