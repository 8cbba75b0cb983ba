#pragma once
// A request to stop a running command after the file at hand: SIGINT, SIGTERM
// and SIGHUP on POSIX; Ctrl-C, Ctrl-Break and closing the console on Windows.
// The handler only sets a flag; the command looks at it between two files,
// through the StopSignal the platform hands it.

namespace orlavin::platform {

// Whether the command at hand was asked to stop.
class StopSignal {
  public:
    virtual ~StopSignal() = default;
    virtual bool requested() const = 0;
};

// The requests the system's signals (or console events) made while a
// StopRequests caught them.
class SystemStopSignal final : public StopSignal {
  public:
    bool requested() const override;
};

// Catches the requests while it lives (a signal the process ignored, as under
// nohup, stays ignored) and puts back what was there before when it goes.
class StopRequests {
  public:
    StopRequests();
    ~StopRequests();
    StopRequests(const StopRequests&) = delete;
    StopRequests& operator=(const StopRequests&) = delete;
};

// While it lives, a stop signal that would end the process outright (none is
// caught or ignored) waits, so that a file being replaced is renamed or removed
// first, never left half made beside the one it replaces; when it goes, that
// signal does what it does. One lives at a time.
class DeferredStops {
  public:
    DeferredStops();
    ~DeferredStops();
    DeferredStops(const DeferredStops&) = delete;
    DeferredStops& operator=(const DeferredStops&) = delete;
};

// Once the command a signal stopped has ended and its StopRequests is gone,
// the signal does what it does when no command runs: the window ends, as it
// would have between two commands. Returns when no signal asked (a request of
// the tests, or the console's events on Windows, whose system ends the process).
void passOnStopSignal();
// What a signal does, for the tests.
void requestStop();

}  // namespace orlavin::platform
