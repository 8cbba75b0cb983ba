#include <windows.h>

#include "platform/user_directories.h"
#include "platform/windows_text.h"

namespace orlavin::platform {

namespace {

// %VARIABLE%\Orlavin when the variable holds an absolute folder; empty otherwise.
std::string appDirectory(const wchar_t* variable) {
    std::error_code ec;  // an unset variable, or one that cannot be read: no folder
    const std::wstring value = windows::filledText(
        [&](wchar_t* buffer, DWORD room) {
            return ::GetEnvironmentVariableW(variable, buffer, room);
        },
        ec);
    std::string base = windows::narrow(value);
    const bool drive = base.size() >= 3 && base[1] == ':' && (base[2] == '\\' || base[2] == '/');
    const bool share = base.starts_with("\\\\");
    if (!drive && !share) {
        return {};
    }
    while (!base.empty() && (base.back() == '\\' || base.back() == '/')) {
        base.pop_back();
    }
    return base + "\\Orlavin";
}

}  // namespace

std::string NativeDirectories::configDirectory() {
    return appDirectory(L"APPDATA");
}

std::string NativeDirectories::stateDirectory() {
    return appDirectory(L"LOCALAPPDATA");
}

}  // namespace orlavin::platform
