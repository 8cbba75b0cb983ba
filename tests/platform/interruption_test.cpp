// A signal that stopped a command is passed on once the command has ended:
// the program then ends as it would have between two commands.

#include "platform/interruption.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace orlavin::testing {
namespace {

// The child's end: the signal that ended it, or 100 + its exit status.
int endOf(void (*body)()) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : 100 + WEXITSTATUS(status);
}

TEST(StopSignal, EndsTheProgramOnlyAfterTheCommand) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        static int sent;
        sent = signal;
        EXPECT_EQ(endOf([] {
                      {
                          const platform::StopRequests during;
                          (void)::raise(sent);
                          if (!platform::SystemStopSignal().requested()) {
                              ::_exit(1);  // the command would not have stopped
                          }
                      }
                      platform::passOnStopSignal();
                      ::_exit(2);  // still running
                  }),
                  signal);
    }
    // Asked without a signal (as the tests ask), or not at all: nothing ends.
    EXPECT_EQ(endOf([] {
                  platform::requestStop();
                  platform::passOnStopSignal();
                  platform::passOnStopSignal();
              }),
              100);
}

}  // namespace
}  // namespace orlavin::testing
