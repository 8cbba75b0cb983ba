#pragma once
// Starting another program. Always an argument vector, never a shell line.

#include <string>
#include <system_error>
#include <vector>

namespace orlavin::platform {

class Launcher {
  public:
    virtual ~Launcher() = default;
    // Starts the program without waiting for it; the task id, or -1 with ec set.
    virtual long start(const std::string& program, const std::vector<std::string>& arguments,
                       std::error_code& ec) = 0;
    // There is no portable and safe way to raise another program's window or to
    // press a key in it; the calls are kept so the order of events stays visible.
    virtual void bringToFront(long taskId) = 0;
    virtual void sendEnter() = 0;
};

// posix_spawn, or CreateProcessW with the arguments quoted as the C runtime
// splits them again; the program itself, never a shell, in both.
class NativeLauncher final : public Launcher {
  public:
    long start(const std::string& program, const std::vector<std::string>& arguments,
               std::error_code& ec) override;
    void bringToFront(long) override {}
    void sendEnter() override {}
};

}  // namespace orlavin::platform
