#include "ui/win32/program_data.h"

#include <windows.h>

#include <cctype>

#include "paths/paths.h"
#include "platform/windows_text.h"
#include "settings/program_paths.h"

namespace orlavin::win32 {

namespace {

// The folder with each one missing above it, as SHCreateDirectoryExW makes
// them, but without loading the shell's libraries at start-up for it.
void makeFolders(const std::string& folder) {
    std::error_code ec;
    const std::wstring wide = platform::windows::widePath(folder, ec);
    if (ec || CreateDirectoryW(wide.c_str(), nullptr) || GetLastError() != ERROR_PATH_NOT_FOUND) {
        return;
    }
    const std::string_view parent = paths::folderOfPath(folder, paths::PathStyle::Windows);
    if (!parent.empty() && parent.size() < folder.size()) {
        makeFolders(std::string(parent));
        CreateDirectoryW(wide.c_str(), nullptr);
    }
}

}  // namespace

void installMissingSounds(const std::string& settingsDirectory) {
    if (settingsDirectory.empty()) {
        return;
    }
    makeFolders(settingsDirectory);
    std::error_code ec;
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
