#pragma once
// Work over many items split between this thread and one more.

#include <cstddef>
#include <functional>

namespace orlavin::platform {

// Below this many items one thread does it all: a second costs more than it saves.
inline constexpr std::size_t kSecondThreadFrom = 64;

// Calls work(from, to) over [0, count) in two halves at once; over the whole
// range on this thread alone when the count is small or no thread can start.
// Each half may only touch its own items. What one half throws is thrown
// here once both have ended.
void inTwoHalves(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace orlavin::platform
