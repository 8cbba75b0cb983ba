#pragma once
// orlavin-batch started as a script would start it: its own environment, a
// working folder, standard output and error caught, optionally (POSIX) as an
// unprivileged user so that file permissions apply even when the tests run as root.
// On Windows the arguments are quoted as the program's runtime splits them
// again (CommandLineToArgvW), so each reaches it as it was given.

#include <string>
#include <vector>

namespace orlavin::testing {

struct BatchResult {
    int status = -1;  // -1 when it did not exit by itself
    int signal = 0;   // POSIX: the signal that ended it
    std::string out;
    std::string err;
};

struct BatchEnvironment {
    std::string home;        // POSIX only
    std::string configHome;  // XDG_CONFIG_HOME; Windows: %APPDATA%, unset when empty
    std::string stateHome;   // XDG_STATE_HOME; Windows: %LOCALAPPDATA%, unset when empty
    std::string workDirectory;
    std::string outputDirectory;  // where stdout and stderr are caught
    bool unprivileged = false;  // POSIX: as the user nobody, through setpriv, when running as root
};

BatchResult runBatchProcess(const BatchEnvironment& env, std::vector<std::string> arguments);

// The status of a create or clear that reached its end, as its report tells
// it: 3 when a line reports a step passed over, 0 when none does.
int endStatusOf(const BatchResult& result);
#ifndef _WIN32
// The same, started and left running, for a test that stops it or runs
// another beside it; each needs an output folder of its own.
struct BatchProcess {
    int pid;
    std::string outputDirectory;
};
BatchProcess startBatchProcess(const BatchEnvironment& env, std::vector<std::string> arguments);
BatchResult finishBatchProcess(const BatchProcess& process);
#endif

// Whether unprivileged runs are possible here: not root, or root with setpriv.
bool canRunUnprivileged();
// Hands a tree to the user the unprivileged runs use (nothing to do when not root).
void giveToUnprivilegedUser(const std::string& root);

}  // namespace orlavin::testing
