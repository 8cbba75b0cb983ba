#include <windows.h>

#include <atomic>

#include "platform/interruption.h"

namespace orlavin::platform {

namespace {

std::atomic<bool> stopFlag{false};
std::atomic<bool> running{false};

BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            stopFlag = true;
            return TRUE;
        case CTRL_CLOSE_EVENT:
            // The system ends the process once this returns: give the command
            // the few seconds it allows to finish the file at hand and list it.
            stopFlag = true;
            for (int waited = 0; running && waited < 4500; waited += 50) {
                ::Sleep(50);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

StopRequests::StopRequests() {
    stopFlag = false;
    running = true;
    (void)::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

StopRequests::~StopRequests() {
    running = false;
    (void)::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

// The console's events come on a thread of their own, and a process ended
// by one cannot be held back long enough to matter here: nothing waits.
DeferredStops::DeferredStops() = default;
DeferredStops::~DeferredStops() = default;

bool SystemStopSignal::requested() const {
    return stopFlag;
}

void requestStop() {
    stopFlag = true;
}

void passOnStopSignal() {
    stopFlag = false;
}

}  // namespace orlavin::platform
