/*
 * Starts orlavin-batch with CreateProcessW, waits for it, and hands back its exit status and both
 * output streams. The streams go to the files stdout and stderr in the output folder, which are
 * read once the process has been waited for and the handles are closed. When the program cannot be
 * started, the test gets a failure and the status stays -1.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "batch/batch_process.h"
#include "support/temp_dir.h"
#include "support/windows_support.h"

namespace orlavin::testing {

BatchResult runBatchProcess(const BatchEnvironment& env, std::vector<std::string> arguments) {
    // The program inherits the test's environment, with the two folders set for it.
    const std::wstring appData = wide(env.configHome);
    const std::wstring localAppData = wide(env.stateHome);
    // Both variables must stay set until CreateProcessW: its null environment argument gives the
    // child a copy of this process's variables.
    ScopedVariable appDataVariable(L"APPDATA", appData.empty() ? nullptr : appData.c_str());
    ScopedVariable localVariable(L"LOCALAPPDATA",
                                 localAppData.empty() ? nullptr : localAppData.c_str());

    // The TRUE makes the two file handles inheritable; the child can write to them only because
    // CreateProcessW is told to inherit as well.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const std::string outPath = env.outputDirectory + "\\stdout";
    const std::string errPath = env.outputDirectory + "\\stderr";
    HANDLE out = ::CreateFileW(wide(outPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE err = ::CreateFileW(wide(errPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = err;
    const std::wstring program =
        std::filesystem::absolute(nativePath(ORLAVIN_BATCH_PATH)).wstring();
    // The program's path comes first, as its runtime takes the first argument for the program's
    // name. CreateProcessW may write into this buffer, hence a string that can change.
    std::wstring commandLine = platform::windows::quotedArgument(program);
    for (const std::string& argument : arguments) {
        commandLine += L' ' + platform::windows::quotedArgument(wide(argument));
    }
    PROCESS_INFORMATION process{};
    BatchResult result;
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         wide(env.workDirectory).c_str(), &startup, &process)) {
        DWORD status = 0;
        ::WaitForSingleObject(process.hProcess, 120000);
        ::GetExitCodeProcess(process.hProcess, &status);
        result.status = static_cast<int>(status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << ORLAVIN_BATCH_PATH;
    }
    ::CloseHandle(out);
    ::CloseHandle(err);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

}  // namespace orlavin::testing
