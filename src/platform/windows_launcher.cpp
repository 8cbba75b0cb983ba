/*
 * Starts a program as a separate process and returns its process id, or -1 with ec set. Program
 * and arguments are turned into UTF-16 first, so text that cannot be converted fails before any
 * process exists. The arguments are then quoted and joined, because CreateProcessW takes one
 * string.
 */
#include <windows.h>

#include "platform/launcher.h"
#include "platform/windows_text.h"

namespace orlavin::platform {

long NativeLauncher::start(const std::string& program, const std::vector<std::string>& arguments,
                           std::error_code& ec) {
    const std::wstring application = windows::widePath(program, ec);
    if (ec) {
        return -1;
    }
    std::wstring commandLine;
    std::wstring wide;
    // The result needs no check, since widePath has already refused bytes that are not UTF-8. The
    // command line opens with the program's path as given, without any long-path prefix.
    windows::widen(program, wide);
    commandLine = windows::quotedArgument(wide);
    for (const std::string& argument : arguments) {
        if (argument.find('\0') != std::string::npos || !windows::widen(argument, wide)) {
            ec = std::make_error_code(std::errc::invalid_argument);
            return -1;
        }
        commandLine += L' ';
        commandLine += windows::quotedArgument(wide);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The program itself by its path: no shell, no search along PATH.
    if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, nullptr, &startup, &process)) {
        ec = windows::lastError();
        return -1;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);  // it runs on its own; nothing waits for it
    ec.clear();
    return static_cast<long>(process.dwProcessId);
}

}  // namespace orlavin::platform
