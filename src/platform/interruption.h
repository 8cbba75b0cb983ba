#pragma once
// A request to stop a running command after the file at hand: SIGINT, SIGTERM
// and SIGHUP on POSIX; Ctrl-C, Ctrl-Break and closing the console on Windows.
// The handler only sets a flag; the command looks at it between two files.

namespace orlavin::platform {

// Catches the requests while it lives (a signal the process ignored, as under
// nohup, stays ignored) and puts back what was there before when it goes.
class StopRequests {
  public:
    StopRequests();
    ~StopRequests();
    StopRequests(const StopRequests&) = delete;
    StopRequests& operator=(const StopRequests&) = delete;
};

bool stopRequested();
// What a signal does, for the tests.
void requestStop();
void clearStopRequest();

}  // namespace orlavin::platform
