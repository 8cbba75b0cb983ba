#include "generation/history_file.h"

#include "generation/run_errors.h"
#include "platform/write_text_file.h"

namespace orlavin::generation {

void HistoryFile::reset() {
    std::error_code ec;
    if (auto in = files_.openText(path_, ec)) {
        std::string line;
        while (in->readLine(line)) {
            if (line.empty()) {
                continue;
            }
            if (!settings::isAbsolute(line, style_)) {
                succeeded(listener_, RunError::NotAbsolute, "delete generated file", line);
                continue;
            }
            const std::error_code removed = files_.removeFile(line);
            if (removed && removed != std::errc::no_such_file_or_directory) {
                leftOver_.insert(line);
            }
            succeeded(listener_, removed, "delete generated file", line);
        }
        succeeded(listener_, in->error(), "read history", path_);
    } else if (ec != std::errc::no_such_file_or_directory) {
        succeeded(listener_, ec, "read history", path_);
    }
    const std::error_code removed = files_.removeFile(path_);
    if (removed != std::errc::no_such_file_or_directory) {
        succeeded(listener_, removed, "delete history", path_);
    }
    succeeded(listener_,
              platform::writeTextFile(files_, path_, platform::WriteMode::Create,
                                      std::span<const std::string>()),
              "create history", path_);
}

bool HistoryFile::append(const std::string& generatedFile) {
    // One path a line: a path with a line break would come back as two, and a
    // later clean-up would delete the second, a file that was never written.
    if (generatedFile.find_first_of("\r\n") != std::string::npos) {
        listener_.passedOver({"add to history", generatedFile, "path holds a line break"});
        return false;
    }
    written_.insert(generatedFile);
    return succeeded(
        listener_,
        platform::writeTextFile(files_, path_, platform::WriteMode::Append, {generatedFile}),
        "add to history", path_);
}

}  // namespace orlavin::generation
