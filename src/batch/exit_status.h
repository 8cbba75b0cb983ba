#pragma once
// The exit statuses of orlavin-batch, so that a script can tell how a command
// ended: each one's number and what it means, once for the command, its --help
// and the manual's EXIT STATUS entries.

#include <array>
#include <cstddef>
#include <string_view>

namespace orlavin::batch {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNotStarted = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitPassedOver = 3;

struct ExitStatus {
    int status;
    std::string_view meaning;   // how the manual's entry begins
    std::string_view examples;  // what --help adds in brackets; may be empty
};

// In the order --help and the manual give them.
inline constexpr std::array<ExitStatus, 4> kExitStatuses = {{
    {kExitOk, "the command reached its end and passed nothing over", ""},
    {kExitPassedOver, "the command reached its end but passed over at least one step",
     "each one is reported"},
    {kExitNotStarted, "the command did not start, and wrote nothing",
     "no settings file, no state folder, the history held by another run, a settings file "
     "that defaults would replace"},
    {kExitUsage, "a usage error", ""},
}};

// The status of a command that reached its end.
constexpr int finishedStatus(std::size_t stepsPassedOver) {
    return stepsPassedOver == 0 ? kExitOk : kExitPassedOver;
}

}  // namespace orlavin::batch
