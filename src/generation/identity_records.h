#pragma once
// The identity file beside the history (orlavin.ids): what each listed file
// was when the run finished it, one record a line: volume, index, size, time,
// the path's length and the path. The length tells a line cut short (the last
// one of a run that was killed) from a whole one.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_identity.h"
#include "platform/file_system.h"

namespace orlavin::generation {

// The records are kept by the hash of their path: a million pages cost no
// million strings.
std::size_t pathHash(std::string_view path);

// One record into `line`, which is cleared first (a run reuses one line).
void composeRecord(std::string& line, const std::string& path,
                   const platform::FileIdentity& identity);
std::string recordLine(const std::string& path, const platform::FileIdentity& identity);
// A whole record: its path and identity (known). False for a line cut short
// or damaged, which is no record.
bool parseRecord(std::string_view text, std::string_view& path, platform::FileIdentity& identity);

// Each whole record of the identity file, in its order; none when it cannot be
// read. The system's reason when it could not be read, IdentityFileDamaged when
// it is no plain file or holds a line that is no record.
std::error_code forEachRecord(
    platform::FileSystem& files, const std::string& identityFile,
    const std::function<void(std::string_view, const platform::FileIdentity&)>& take);

// Every record of an identity file by the hash of its path, the last record
// of a path winning.
class RecordedIdentities {
  public:
    // As forEachRecord tells it.
    std::error_code read(platform::FileSystem& files, const std::string& identityFile);
    // The last record of the path; null when none.
    const platform::FileIdentity* find(const std::string& path) const;

  private:
    struct Recorded {
        std::size_t hash;
        platform::FileIdentity identity;
    };
    std::vector<Recorded> recorded_;
};

}  // namespace orlavin::generation
