#pragma once
// A function of a system library, found when it is first needed rather than
// imported: the program then maps at its start only what its start needs.

#include <windows.h>

#include <type_traits>

namespace orlavin::platform::windows {

// From the system folder only, so no file beside the program can stand in for
// the library; null when the library or the function is not there. The
// library stays loaded for the process's life.
template <typename Function>
Function systemFunction(const wchar_t* library, const char* name) {
    static_assert(std::is_pointer_v<Function>);
    HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr) {
        return nullptr;
    }
    // Through void (*)(), the one cast from FARPROC that GCC takes as meant.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace orlavin::platform::windows
