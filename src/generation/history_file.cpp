#include "generation/history_file.h"

namespace orlavin::generation {

void HistoryFile::reset() {
    std::error_code ec;
    if (auto in = files_.openText(path_, ec)) {
        std::string line;
        while (in->readLine(line)) {
            if (!line.empty()) {
                succeeded(listener_, files_.removeFile(line), "delete generated file", line);
            }
        }
        succeeded(listener_, in->error(), "read history", path_);
    } else if (ec != std::errc::no_such_file_or_directory) {
        succeeded(listener_, ec, "read history", path_);
    }
    const std::error_code removed = files_.removeFile(path_);
    if (removed != std::errc::no_such_file_or_directory) {
        succeeded(listener_, removed, "delete history", path_);
    }
    if (auto out = files_.createText(path_, ec)) {
        ec = out->close();
    }
    succeeded(listener_, ec, "create history", path_);
}

bool HistoryFile::append(const std::string& generatedFile) {
    // One path a line: a path with a line break would come back as two, and a
    // later clean-up would delete the second, a file that was never written.
    if (generatedFile.find_first_of("\r\n") != std::string::npos) {
        listener_.passedOver({"add to history", generatedFile, "path holds a line break"});
        return false;
    }
    std::error_code ec;
    if (auto out = files_.appendText(path_, ec)) {
        out->writeLine(generatedFile);
        ec = out->close();
    }
    return succeeded(listener_, ec, "add to history", path_);
}

}  // namespace orlavin::generation
