// Any bytes as a settings file: start-up reads them, a save writes them back,
// and from then on the file is stable: read and saved again, it gives the same
// bytes, and a run reads the same folders and colours the window holds.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "settings/settings_file.h"
#include "settings/text.h"
#include "support/memory_file_system.h"

using namespace orlavin;

namespace {

// The held values as start-up leaves them after reading the file.
settings::HeldValues startUp(platform::FileSystem& files, const std::string& path) {
    settings::HeldValues held;
    held.pageBreaksOption = settings::PageBreaksOption::All;  // start-up's own first value
    std::error_code ec;
    settings::applySettingsItems(held, settings::readSettingsItems(files, path, ec));
    return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing::MemoryFileSystem files;
    files.addDirectory("/config");
    const settings::ProgramPaths paths =
        settings::formPaths(paths::PathStyle::Posix, "/config", "/state", "/start");
    files.setContent(paths.settingsFile, std::string(reinterpret_cast<const char*>(data), size));

    settings::HeldValues first = startUp(files, paths.settingsFile);
    FUZZ_CHECK(!settings::saveSettings(first, paths, files));
    const std::string saved = files.content(paths.settingsFile);

    settings::HeldValues second = startUp(files, paths.settingsFile);
    FUZZ_CHECK(!settings::saveSettings(second, paths, files));
    FUZZ_CHECK(files.content(paths.settingsFile) == saved);

    std::error_code ec;
    const settings::RunSettings run = settings::readRunSettings(files, paths.settingsFile, ec);
    FUZZ_CHECK(!ec);
    FUZZ_CHECK(run.controlDirectory == settings::trimTrailingSpaces(second.controlPath));
    for (settings::Category category : settings::kCategories) {
        const settings::CategoryValue& read = run.categories[category];
        FUZZ_CHECK(read.directory == settings::trimTrailingSpaces(second.categoryPaths[category]));
        const std::string& colour = second.categoryColours[category];
        FUZZ_CHECK(read.colourName ==
                   (colour.empty() ? std::nullopt : std::optional<std::string>(colour)));
    }
    return 0;
}
