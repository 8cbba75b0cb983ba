#include <windows.h>

#include "platform/user_directories.h"
#include "platform/windows_text.h"

namespace orlavin::platform {

namespace {

// %VARIABLE%\Orlavin when the variable holds an absolute folder; empty otherwise.
std::string appDirectory(const wchar_t* variable) {
    const DWORD needed = ::GetEnvironmentVariableW(variable, nullptr, 0);
    if (needed == 0) {
        return {};
    }
    std::wstring value(needed, L'\0');
    const DWORD n = ::GetEnvironmentVariableW(variable, value.data(), needed);
    if (n == 0 || n >= needed) {
        return {};
    }
    value.resize(n);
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
