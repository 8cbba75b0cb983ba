/*
 * Runs the orlavin-batch program as a child process for tests and collects its exit status, signal
 * and output. startBatchProcess sends both output streams to files in the output directory and
 * returns at once; finishBatchProcess waits for the end and reads those files back. When the tests
 * run as root, the child can be started through setpriv as another user, who must first be given
 * the folders.
 */
#include "batch/batch_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string_view>

#include "support/temp_dir.h"

extern char** environ;

namespace orlavin::testing {

namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";
constexpr uid_t kNobody = 65534;

}  // namespace

// Without root the child is unprivileged anyway; with root it takes setpriv to make it so.
bool canRunUnprivileged() {
    return ::geteuid() != 0 || ::access(kSetpriv, X_OK) == 0;
}

void giveToUnprivilegedUser(const std::string& root) {
    if (::geteuid() != 0) {
        return;
    }
    namespace fs = std::filesystem;
    (void)::lchown(root.c_str(), kNobody, kNobody);
    // The iterator does not yield root itself, hence the separate call before it. lchown changes a
    // symbolic link and not what it points to.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        (void)::lchown(entry.path().c_str(), kNobody, kNobody);
    }
}

BatchProcess startBatchProcess(const BatchEnvironment& env, std::vector<std::string> arguments) {
    const std::string outPath = env.outputDirectory + "/stdout";
    const std::string errPath = env.outputDirectory + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The actions run in the order added, so a relative output path is opened from the test's own
    // folder, before the child changes to its working folder.
    posix_spawn_file_actions_addchdir_np(&actions, env.workDirectory.c_str());

    std::vector<std::string> variables = {"HOME=" + env.home, "XDG_CONFIG_HOME=" + env.configHome,
                                          "XDG_STATE_HOME=" + env.stateHome, "PATH=/usr/bin:/bin"};
    // The child's environment is built from nothing; of the test's own variables only the
    // sanitizer options are passed on.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view variable(*e);
        if (variable.rfind("ASAN_", 0) == 0 || variable.rfind("UBSAN_", 0) == 0) {
            variables.emplace_back(variable);
        }
    }
    arguments.insert(arguments.begin(), ORLAVIN_BATCH_PATH);
    if (env.unprivileged && ::geteuid() == 0) {
        const std::string id = std::to_string(kNobody);
        // Put in front of the program's path, so setpriv becomes argv[0] and starts the program
        // after the "--", which ends its own options.
        arguments.insert(arguments.begin(),
                         {kSetpriv, "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
    }
    // These pointers lead into the strings of arguments and variables, so neither vector may
    // change from here until the spawn.
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);

    // A pid of -1 marks a process that did not start; finishBatchProcess then returns an untouched
    // result instead of waiting.
    BatchProcess process{-1, env.outputDirectory};
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return process;
    }
    process.pid = pid;
    return process;
}

// Call it once for each process: waitpid removes the ended child, and its pid means nothing
// afterwards.
BatchResult finishBatchProcess(const BatchProcess& process) {
    BatchResult result;
    if (process.pid < 0) {
        return result;
    }
    int status = 0;
    // A signal to the test can interrupt the wait; only that case is tried again.
    while (waitpid(process.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with 3 gives status 3 and signal 0; an end by signal 11 gives status -1 and signal
    // 11.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.out = readFile(process.outputDirectory + "/stdout");
    result.err = readFile(process.outputDirectory + "/stderr");
    return result;
}

// Derives the expected exit status from the error output: 0 when it is empty or holds only
// summaries, such as "orlavin-batch: 1 page written, 2 passed over", and 3 at the first other
// line.
int endStatusOf(const BatchResult& result) {
    // Every line is a step passed over, but the summary that ends a create.
    static const std::regex summary("orlavin-batch: [0-9]+ pages? written, .* passed over");
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
        if (!std::regex_match(line, summary)) {
            return 3;
        }
    }
    return 0;
}

BatchResult runBatchProcess(const BatchEnvironment& env, std::vector<std::string> arguments) {
    return finishBatchProcess(startBatchProcess(env, std::move(arguments)));
}

}  // namespace orlavin::testing
