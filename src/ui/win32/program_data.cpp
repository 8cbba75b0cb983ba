#include "ui/win32/program_data.h"

#include <windows.h>
// after windows.h, which it needs
#include <shlobj.h>

#include <cctype>

#include "paths/paths.h"
#include "platform/windows_text.h"
#include "settings/program_paths.h"

namespace orlavin::win32 {

void installMissingSounds(const std::string& settingsDirectory) {
    std::error_code ec;
    const std::wstring folder = platform::windows::widePath(settingsDirectory, ec);
    if (ec || settingsDirectory.empty()) {
        return;
    }
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    for (const settings::Sound which : settings::kSounds) {
        const std::string name(settings::soundFileName(which));
        // The resource's name: the file's, upper-cased, with '_' for the dot.
        std::wstring resource;
        for (const char c : name) {
            resource +=
                c == '.' ? L'_' : static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(c)));
        }
        HRSRC found = FindResourceW(nullptr, resource.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
        HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) {
            continue;
        }
        const std::wstring target = platform::windows::widePath(
            paths::joinPath(settingsDirectory, name, paths::PathStyle::Windows), ec);
        // CREATE_NEW: a sound the user put there is never written over.
        HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            continue;
        }
        DWORD written = 0;
        const DWORD size = SizeofResource(nullptr, found);
        const bool whole = WriteFile(file, bytes, size, &written, nullptr) && written == size;
        CloseHandle(file);
        if (!whole) {
            DeleteFileW(target.c_str());  // a part of a sound would play as noise
        }
    }
}

}  // namespace orlavin::win32
