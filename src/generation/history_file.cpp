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
            succeeded(listener_, removeListed(line), "delete generated file", line);
        }
        succeeded(listener_, in->error(), "read history", path_);
    } else if (ec != std::errc::no_such_file_or_directory) {
        succeeded(listener_, ec, "read history", path_);
    }
    const std::error_code removed = files_.removeFile(path_);
    if (removed != std::errc::no_such_file_or_directory) {
        succeeded(listener_, removed, "delete history", path_);
    }
    writable_ = succeeded(listener_,
                          platform::writeTextFile(files_, path_, platform::WriteMode::Create,
                                                  std::span<const std::string>()),
                          "create history", path_);
}

std::error_code HistoryFile::removeListed(const std::string& line) {
    // Only what the program could have written goes: an absolute path to a
    // plain .htm file. A damaged history must not take a user's file with it.
    if (!settings::isAbsolute(line, style_)) {
        return RunError::NotAbsolute;
    }
    if (!line.ends_with(".htm")) {
        return RunError::NotAPage;
    }
    std::error_code ec;
    const platform::FileKind kind = files_.entryKind(line, ec);
    if (ec) {
        return ec;
    }
    if (kind == platform::FileKind::Missing) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    if (kind != platform::FileKind::Regular) {
        return RunError::NotAPlainFile;
    }
    ec = files_.removeFile(line);
    if (ec) {
        leftOver_.insert(line);
    }
    return ec;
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
