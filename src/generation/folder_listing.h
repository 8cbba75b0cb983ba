#pragma once
// The names of a folder's files as the gallery lists them: regular files
// only, no hidden ones, sorted by name without regard to ASCII case.

#include <string>
#include <vector>

#include "generation/run_listener.h"
#include "platform/file_system.h"

namespace orlavin::generation {

// A byte below 32, or 127: such a name cannot stand on a line of its own.
bool holdsControlCharacter(std::string_view name);

// Byte order after folding ASCII upper case to lower; ties by plain byte order.
bool listingOrder(const std::string& a, const std::string& b);

// A folder that cannot be listed gives an empty list (reported). A name with a
// control character is left out and reported: the list files hold one name a line.
std::vector<std::string> listFolder(platform::FileSystem& files, const std::string& dir,
                                    RunListener& listener);

}  // namespace orlavin::generation
