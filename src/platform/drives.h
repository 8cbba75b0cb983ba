#pragma once
// The drives a path dialog offers.

#include <string>
#include <vector>

namespace orlavin::platform {

// Windows: the root of every drive, "C:\" and so on. POSIX has no drive
// letters and gives none (the mount table tells what is mounted there).
std::vector<std::string> driveRoots();

}  // namespace orlavin::platform
