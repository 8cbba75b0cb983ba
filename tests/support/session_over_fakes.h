#pragma once
// The session world as the Create tests start: a control folder web beside
// the start folder, the paths fixed and every image on one page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session_world.h"

namespace orlavin::testing {

class SessionOverFakes : public ::testing::Test, protected SessionWorld {
  protected:
    SessionOverFakes() {
        makeDirectory(dir / "web");
        session.fixPaths();
        session.held.controlPath = dir / "web";
        session.held.pageBreaksOption = settings::PageBreaksOption::All;
    }

    std::vector<std::string> history() const { return readCrlfLines(session.paths.historyFile); }
};

}  // namespace orlavin::testing
