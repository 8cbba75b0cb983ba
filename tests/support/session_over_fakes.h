#pragma once
// A session over fakes in one temporary folder: its config, state, start and
// web folders beneath it, the paths fixed, the control folder web and every
// image on one page, as the Create tests start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/session.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {

class SessionOverFakes : public ::testing::Test {
  protected:
    SessionOverFakes() : session(fake.platform, paths::PathStyle::Posix) {
        fake.directories.config = dir / "config";
        fake.directories.state = dir / "state";
        fake.files.currentDirectoryPath = dir / "start";
        for (const char* sub : {"config", "state", "start", "web"}) {
            makeDirectory(dir / sub);
        }
        session.fixPaths();
        session.held.controlPath = dir / "web";
        session.held.pageBreaksOption = settings::PageBreaksOption::All;
    }

    std::vector<std::string> history() const { return readCrlfLines(session.paths.historyFile); }

    TempDir dir;
    FakePlatform fake;
    commands::Session session;
    RecordingListener listener;
};

}  // namespace orlavin::testing
