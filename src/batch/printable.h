#pragma once
// Names reach the terminal only through this: a control byte in a file name
// could otherwise move the cursor, retitle the window or hide a line.

#include <string>
#include <string_view>

namespace orlavin::batch {

// Text as it may be printed: control characters (C0, DEL and the C1 range)
// and bytes that are not UTF-8 become \xHH, a backslash \\; everything else,
// UTF-8 letters included, stays as it is. Distinct texts stay distinct.
std::string printable(std::string_view text);

}  // namespace orlavin::batch
