#pragma once
// When a failed save of the settings is told. A settings folder that stays
// read-only fails every save: it is told when the save first fails, then once
// per command, never after every change.

#include <system_error>

#include "generation/run_listener.h"
#include "settings/settings_file.h"

namespace orlavin::commands {

class SaveNotice {
  public:
    // A save's result. A failure goes to the listener unless it was told
    // already since the last save that worked or the start of the command.
    // True when the save worked.
    bool tell(generation::RunListener& listener, std::error_code ec,
              const settings::SaveFailure& failure) {
        if (!ec) {
            told_ = false;
            return true;
        }
        if (!told_) {
            listener.passedOver({generation::Step::SaveSettings, failure.path, failure.reason});
            told_ = true;
        }
        return false;
    }
    // A new command: it tells a failure once again.
    void renew() { told_ = false; }

  private:
    bool told_ = false;
};

}  // namespace orlavin::commands
