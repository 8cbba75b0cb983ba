#pragma once
// The list of every file the last run generated, one full path a line, so the
// next run, Clear Files and Exit can delete them again.

#include <string>

#include "generation/run_listener.h"
#include "platform/file_system.h"

namespace orlavin::generation {

class HistoryFile {
  public:
    HistoryFile(platform::FileSystem& files, std::string path, RunListener& listener)
        : files_(files), path_(std::move(path)), listener_(listener) {}

    // Deletes every listed plain file, then starts an empty history.
    // A missing history counts as an empty one.
    void reset();
    // Adds one path, written through before the call returns.
    bool append(const std::string& generatedFile);

  private:
    platform::FileSystem& files_;
    std::string path_;
    RunListener& listener_;
};

}  // namespace orlavin::generation
