#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/launcher.h"

extern char** environ;

namespace orlavin::platform {

long NativeLauncher::start(const std::string& program, const std::vector<std::string>& arguments,
                           std::error_code& ec) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        ec = {error, std::generic_category()};
        return -1;
    }
    ec.clear();
    // The program runs on its own; reap it when it ends so no zombie stays behind.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return pid;
}

}  // namespace orlavin::platform
