#pragma once
// What orlavin-batch tells the person who started it. Every passed-over step is
// printed on a line of its own. At a terminal, each Category also gets a line of
// progress, rewritten in place at most every 100 ms; a run ends with a one-line
// summary. Quiet prints the passed-over steps alone.

#include <chrono>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "generation/run_listener.h"
#include "platform/clock.h"

namespace orlavin::batch {

enum class ReportMode { Quiet, Plain, Terminal };

class ProgressReport final : public generation::RunListener {
  public:
    ProgressReport(std::ostream& err, platform::Clock& clock, ReportMode mode);
    ~ProgressReport() override { flush(); }
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    void passedOver(const generation::PassedOverStep& step) override;
    void fileListed(const std::string& path) override;
    void smallVersionListed(const std::string& path) override;
    void categoryListed(settings::Category category, std::size_t images) override;

    // Ends the last line of progress and writes the summary of the run.
    void finish();
    void flush();

    std::size_t stepsPassedOver() const { return passedOver_; }

  private:
    struct Progress {
        settings::Category category;
        std::size_t images = 0;
        std::size_t pages = 0;
        std::size_t smallVersions = 0;
    };

    void endProgressLine();
    void drawProgress();
    void eraseProgress();
    void flushWhenDue();

    std::ostream& err_;
    platform::Clock& clock_;
    ReportMode mode_;
    std::string buffer_;
    std::optional<Progress> progress_;  // the Category whose pages are being written
    std::size_t shownWidth_ = 0;        // of the line of progress on the terminal
    std::chrono::milliseconds started_;
    std::chrono::milliseconds lastFlush_;
    std::size_t pages_ = 0;
    std::size_t smallVersions_ = 0;
    std::size_t images_ = 0;
    std::size_t passedOver_ = 0;
};

}  // namespace orlavin::batch
