#pragma once
// The Windows platform's own helpers: the core speaks UTF-8, the system's
// wide calls UTF-16; which reparse points are links; and the system's error
// numbers as the core compares them.

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace orlavin::platform::windows {

// UTF-8 to UTF-16; false, and nothing converted, for bytes that are not UTF-8.
bool widen(std::string_view utf8, std::wstring& out);
std::string narrow(std::wstring_view wide);

// A path for the wide calls. A long one is made absolute and given the prefix
// "\\?\", so 260 characters are no limit; a name with a NUL byte or bytes
// that are not UTF-8 names no file (ec set).
std::wstring widePath(const std::string& path, std::error_code& ec);
// The path the system gives back, without the "\\?\" prefix.
std::string pathFrom(std::wstring_view wide);

// Text that a call writes into a buffer: given too little room it returns the
// room it needs (the final NUL counted), given enough the length it wrote, 0
// on failure (GetCurrentDirectoryW, GetFullPathNameW, GetEnvironmentVariableW).
// Asked again while the text grows between two calls. Empty with ec set when
// the call fails; empty without an error only when the text is empty.
std::wstring filledText(const std::function<unsigned long(wchar_t*, unsigned long)>& call,
                        std::error_code& ec);

// One argument of a command line as the started program splits it again
// (CommandLineToArgvW's rules): quoted whole, so blanks stay inside it;
// backslashes doubled only where a quote follows them.
std::wstring quotedArgument(std::wstring_view argument);

// Whether a reparse point of this tag is a link: a symbolic link or a mount
// point (a junction). Any other (a file a sync or deduplication tool holds in
// its own way, an app alias) is a file like any other.
bool isLinkTag(unsigned long reparseTag);

// A Win32 error as the portable condition it means (file_exists,
// no_such_file_or_directory...), so the core compares the same on every system.
std::error_code errorFrom(unsigned long win32Error);
std::error_code lastError();

}  // namespace orlavin::platform::windows
