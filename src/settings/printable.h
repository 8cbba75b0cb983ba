#pragma once
// Names reach the terminal and the window's report only through this: a
// control byte in a file name could otherwise move the cursor, retitle the
// window or hide a line, and a bidi control could make a line read otherwise.

#include <cstddef>
#include <string>
#include <string_view>

namespace orlavin::settings {

// Text as it may be printed. Control characters (C0, DEL and the C1 range),
// the bidi controls that reorder a line (U+061C, U+200E, U+200F, U+202A to
// U+202E, U+2066 to U+2069) and bytes that are not UTF-8 become <hh> a byte,
// two lower-case hex digits (U+202E is <e2><80><ae>), and "<" itself becomes
// <3c>; everything else, UTF-8 letters and backslashes
// included, stays as it is, so a path prints as the user types it and can be
// copied out of the report. Windows allows no "<" in a name, so there an
// escape can never be read as part of a path; a POSIX name may hold one, and
// since every "<" printed begins an escape, distinct texts stay distinct.
std::string printable(std::string_view text);

// The most of a text a report line shows: a torn line of a damaged history
// may be megabytes long.
inline constexpr std::size_t kReportedBytes = 400;

// A path or a reason as a report line shows it: printable, and a text longer
// than kReportedBytes cut at the start of a character there, with "…" and
// how many bytes were left out: "/art/xxx… (49603 more bytes)".
std::string reportable(std::string_view text);

}  // namespace orlavin::settings
