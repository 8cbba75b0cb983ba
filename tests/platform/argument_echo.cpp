// Started by the launcher's test: writes the arguments it was given, as the
// system splits its command line, one a line in UTF-8, to its own path + ".txt".

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::wstring text;
    for (int i = 1; i < count; ++i) {
        text += arguments[i];
        text += L'\n';
    }
    std::string bytes(text.size() * 3, '\0');
    bytes.resize(static_cast<size_t>(
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                              static_cast<int>(bytes.size()), nullptr, nullptr)));

    std::wstring self(32768, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    // Written whole under another name first, so the test never reads half of it.
    const std::wstring partial = self + L".part";
    HANDLE out = ::CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    const bool ok =
        ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
    ::CloseHandle(out);
    return ok && ::MoveFileW(partial.c_str(), (self + L".txt").c_str()) ? 0 : 1;
}
