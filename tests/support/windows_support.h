#pragma once
// Helpers of the Windows tests: wide text for the system's calls, and an
// environment variable set or removed for one test.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/windows_text.h"

namespace orlavin::testing {

inline std::wstring wide(const std::string& utf8) {
    std::wstring out;
    platform::windows::widen(utf8, out);
    return out;
}

// Sets a variable of the process (nullptr removes it), which the programs it
// starts inherit, and puts the old value back afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
        std::wstring old(32768, L'\0');
        const DWORD n = ::GetEnvironmentVariableW(name, old.data(), 32768);
        if (n > 0 && n < 32768) {
            old_ = old.substr(0, n);
        }
        ::SetEnvironmentVariableW(name, value);
    }
    ~ScopedVariable() { ::SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

}  // namespace orlavin::testing
