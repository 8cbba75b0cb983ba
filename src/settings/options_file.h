#pragma once
// The options file beside the settings file: one "key = value" a line, read
// with every line it cannot take reported, and saved so that everything the
// program did not change stays as the user wrote it.

#include <array>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_system.h"
#include "settings/options.h"

namespace orlavin::settings {

struct OptionProblem {
    int line;            // counted from 1
    std::string text;    // the line as the file holds it, without its line end
    std::string reason;  // "no '=' in the line", "unknown key 'x'", "... given again; line 2
                         // counts", a value reason
    bool operator==(const OptionProblem&) const = default;
};

enum class OptionOrigin { Default, File, CommandLine };

struct OptionsRead {
    Options options;
    std::array<OptionOrigin, kOptionDefs.size()> origin{};  // by OptionKey's value
    std::array<int, kOptionDefs.size()> line{};             // the file's line that set it, else 0
    std::vector<OptionProblem> problems;
};

// The file's text, any bytes. LF and CR LF read alike.
OptionsRead parseOptionsText(std::string_view text);

// A missing file gives the defaults and no error. A file that cannot be read (or is larger than
// kOptionsFileLimit, or is not a plain file) gives the defaults and an error.
inline constexpr std::size_t kOptionsFileLimit = 64 * 1024;
OptionsRead readOptionsFile(platform::FileSystem& files, const std::string& path,
                            std::error_code& ec);

// The text a save writes: `current` (the file as it stands; empty for none) with each value that
// changed rewritten in its line, everything else byte for byte, missing keys appended.
std::string composeOptionsText(std::string_view current, const Options& options);

// Reads the file as it stands, composes, and replaces it atomically (a link stays a link, the
// file's permissions stay). Writes nothing when the bytes would not change. Refuses (an error,
// nothing written) when the file that stands cannot be read wholly, so a save never loses what
// it could not read.
std::error_code saveOptionsFile(platform::FileSystem& files, const std::string& path,
                                const Options& options);

// Why an options file is not read, beyond the system's own reasons.
enum class OptionsFileError {
    TooLarge = 1,   // more than kOptionsFileLimit: no options file a person writes
    NotAPlainFile,  // a folder, a FIFO, a device
};
const std::error_category& optionsFileErrorCategory();
inline std::error_code make_error_code(OptionsFileError error) {
    return {static_cast<int>(error), optionsFileErrorCategory()};
}

}  // namespace orlavin::settings

template <>
struct std::is_error_code_enum<orlavin::settings::OptionsFileError> : std::true_type {};
