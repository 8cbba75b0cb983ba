/*
 * Turns SIGINT, SIGTERM and SIGHUP into flags that ordinary code acts on later, in two separate
 * ways. While a StopRequests lives, a caught signal only sets stopFlag, which requested() polls
 * and passOnStopSignal() later raises again. DeferredStops holds back signals that would end the
 * process at once and raises the last one in its destructor. Saved actions and flags are
 * file-wide, shared by all objects of a type.
 */
#include <signal.h>

#include <array>
#include <csignal>

#include "platform/interruption.h"

namespace orlavin::platform {

namespace {

volatile std::sig_atomic_t stopFlag = 0;  // the signal, or -1 when no signal asked

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> before{};
std::array<bool, 3> caught{};

// A handler can interrupt code at any point, so it only stores to a volatile sig_atomic_t.
extern "C" void onStopSignal(int signal) {
    stopFlag = signal;
}

volatile std::sig_atomic_t deferredSignal = 0;
std::array<struct sigaction, 3> beforeDeferral{};
std::array<bool, 3> deferring{};

extern "C" void onDeferredSignal(int signal) {
    deferredSignal = signal;
}

}  // namespace

DeferredStops::DeferredStops() {
    deferredSignal = 0;
    for (size_t i = 0; i < kStopSignals.size(); ++i) {
        deferring[i] = false;
        // A caught signal (a command's StopRequests) already waits for the
        // command; an ignored one ends nothing.
        if (::sigaction(kStopSignals[i], nullptr, &beforeDeferral[i]) != 0 ||
            (beforeDeferral[i].sa_flags & SA_SIGINFO) != 0 ||
            beforeDeferral[i].sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onDeferredSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        deferring[i] = ::sigaction(kStopSignals[i], &action, nullptr) == 0;
    }
}

DeferredStops::~DeferredStops() {
    for (size_t i = 0; i < kStopSignals.size(); ++i) {
        if (deferring[i]) {
            (void)::sigaction(kStopSignals[i], &beforeDeferral[i], nullptr);
        }
    }
    // The default action is back by now, so this raise ends the process; before the loop it would
    // only set deferredSignal again.
    if (deferredSignal > 0) {
        (void)::raise(deferredSignal);
    }
}

StopRequests::StopRequests() {
    stopFlag = 0;
    for (size_t i = 0; i < kStopSignals.size(); ++i) {
        caught[i] = false;
        // A signal ignored from the start, such as SIGHUP under nohup, stays ignored.
        if (::sigaction(kStopSignals[i], nullptr, &before[i]) != 0 ||
            before[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;  // a read or write in progress goes on
        caught[i] = ::sigaction(kStopSignals[i], &action, nullptr) == 0;
    }
}

StopRequests::~StopRequests() {
    for (size_t i = 0; i < kStopSignals.size(); ++i) {
        if (caught[i]) {
            (void)::sigaction(kStopSignals[i], &before[i], nullptr);
        }
    }
}

bool SystemStopSignal::requested() const {
    return stopFlag != 0;
}

void requestStop() {
    stopFlag = -1;
}

// Call it once StopRequests is gone: while its handler is installed, the raise would only set
// stopFlag again. A stop from requestStop() is -1, so it is cleared and nothing is raised.
void passOnStopSignal() {
    const int signal = stopFlag;
    stopFlag = 0;
    if (signal > 0) {
        (void)::raise(signal);
    }
}

}  // namespace orlavin::platform
