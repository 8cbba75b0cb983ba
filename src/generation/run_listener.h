#pragma once
// How the core tells its caller about a step it passed over, and how far a run
// has come. The window lists the steps when the command ends; the batch command
// prints each one and, at a terminal, a line of progress.

#include <cstddef>
#include <string>
#include <system_error>

#include "generation/step.h"
#include "settings/category.h"

namespace orlavin::generation {

// How a command that works on the history ended.
enum class RunOutcome {
    Finished,    // reached its end (steps may have been passed over)
    Stopped,     // asked to stop: ended after the file at hand
    NotStarted,  // no state folder, or another run holds the history: nothing done
};

struct PassedOverStep {
    Step step;           // what was being done
    std::string path;    // the file or folder concerned
    std::string reason;  // the system's reason
};

class RunListener {
  public:
    virtual ~RunListener() = default;
    virtual void passedOver(const PassedOverStep& step) = 0;
    // A file the run wrote has been listed in the history: the window counts them.
    virtual void fileListed(const std::string& /*path*/) {}
    // A small version of a large image has been listed (it is no page).
    virtual void smallVersionListed(const std::string& /*path*/) {}
    // A file the last run listed has been deleted: Clear Files counts them.
    virtual void fileRemoved(const std::string& /*path*/) {}
    // A small version of a large image has been deleted (it is no page).
    virtual void smallVersionRemoved(const std::string& /*path*/) {}
    // A Category's folder has been listed; its pages come next.
    virtual void categoryListed(settings::Category /*category*/, std::size_t /*images*/) {}
};

class IgnoringListener final : public RunListener {
  public:
    void passedOver(const PassedOverStep&) override {}
};

// Reports a failed step to the listener; true when the step succeeded.
inline bool succeeded(RunListener& listener, std::error_code ec, Step step, std::string_view path) {
    if (!ec) {
        return true;
    }
    listener.passedOver({step, std::string(path), ec.message()});
    return false;
}

}  // namespace orlavin::generation
