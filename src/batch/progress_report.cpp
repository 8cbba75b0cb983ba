/*
 * Turns the events of a run into text on one stream. Each event raises a total for the run and,
 * for files listed while a Category is open, that Category's own count. Text gathers in buffer_
 * until flush writes it. At a terminal the progress line is redrawn in place, so a message must
 * blank it first, and shownWidth_ holds how much to blank. finish belongs after the last event,
 * since it closes the line and prints the totals.
 */
#include "batch/progress_report.h"
#include "settings/printable.h"

#include <algorithm>
#include <string_view>

namespace orlavin::batch {

using settings::reportable;

namespace {

// A report of a million passed-over steps is bound by its writes: they go out
// in large pieces.
constexpr std::size_t kFlushAt = 64 * 1024;
constexpr std::chrono::milliseconds kRedrawEvery{100};

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    std::string text = std::to_string(n);
    text += ' ';
    text += n == 1 ? one : many;
    return text;
}

// Cuts to tenths without rounding: 1999 ms gives "1.9 s". A negative time counts as 0.
std::string seconds(std::chrono::milliseconds time) {
    const auto ms = std::max<std::chrono::milliseconds::rep>(time.count(), 0);
    return std::to_string(ms / 1000) + '.' + std::to_string(ms % 1000 / 100) + " s";
}

}  // namespace

// lastFlush_ copies started_, which works because the class declares started_ before it.
ProgressReport::ProgressReport(std::ostream& err, platform::Clock& clock, ReportMode mode)
    : err_(err), clock_(clock), mode_(mode), started_(clock.elapsed()), lastFlush_(started_) {}

void ProgressReport::passedOver(const generation::PassedOverStep& step) {
    ++passedOver_;
    // The message takes the place of the progress line, which is then drawn again below it.
    // Outside Terminal mode shownWidth_ stays 0, so nothing is erased.
    eraseProgress();
    buffer_ += "orlavin-batch: ";
    buffer_ += generation::wordsOf(step.step).name;
    buffer_ += ": ";
    if (!step.path.empty()) {  // a step about no file (no state folder, no control folder)
        buffer_ += reportable(step.path);
        buffer_ += ": ";
    }
    buffer_ += reportable(step.reason);
    buffer_ += '\n';
    drawProgress();
    flushWhenDue();
}

void ProgressReport::fileListed(const std::string& /*path*/) {
    ++pages_;
    if (progress_) {
        ++progress_->pages;
    }
    if (mode_ == ReportMode::Terminal) {
        flushWhenDue();
    }
}

void ProgressReport::smallVersionListed(const std::string& /*path*/) {
    ++smallVersions_;
    if (progress_) {
        ++progress_->smallVersions;
    }
    if (mode_ == ReportMode::Terminal) {
        flushWhenDue();  // each one takes a while: the line moves with them
    }
}

void ProgressReport::categoryListed(settings::Category category, std::size_t images) {
    // Must come before progress_ is replaced, or the previous Category's final counts would be
    // lost.
    endProgressLine();
    images_ += images;
    progress_ = Progress{category, images, 0};
    if (mode_ == ReportMode::Terminal) {
        // A new Category shows at once, whatever the time since the last line.
        drawProgress();
        flush();
    }
}

void ProgressReport::finish() {
    endProgressLine();
    if (mode_ != ReportMode::Quiet) {
        buffer_ += "orlavin-batch: ";
        buffer_ += counted(pages_, "page", "pages");
        buffer_ += " written, ";
        if (smallVersions_ > 0) {
            buffer_ += counted(smallVersions_, "small version", "small versions");
            buffer_ += ", ";
        }
        buffer_ += counted(images_, "image", "images");
        buffer_ += ", ";
        buffer_ += seconds(clock_.elapsed() - started_);
        buffer_ += ", ";
        buffer_ += counted(passedOver_, "step", "steps");
        buffer_ += " passed over\n";
    }
    flush();
}

// Restarts the redraw interval even when the buffer is empty. The destructor calls it too, so text
// added after finish still goes out.
void ProgressReport::flush() {
    if (!buffer_.empty()) {
        err_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
    err_.flush();
    lastFlush_ = clock_.elapsed();
}

void ProgressReport::endProgressLine() {
    if (progress_ && mode_ == ReportMode::Terminal) {
        drawProgress();  // with the final counts
        buffer_ += '\n';
        // The finished line stays on the screen: with a width of 0, no later erase or padding
        // counts it.
        shownWidth_ = 0;
    }
    progress_.reset();
}

void ProgressReport::drawProgress() {
    if (!progress_ || mode_ != ReportMode::Terminal) {
        return;
    }
    std::string line(settings::nameOf(progress_->category));
    line += ": ";
    line += counted(progress_->images, "image", "images");
    line += " listed, ";
    if (progress_->smallVersions > 0) {
        line += counted(progress_->smallVersions, "small version", "small versions");
        line += " made, ";
    }
    line += counted(progress_->pages, "page", "pages");
    line += " written";
    buffer_ += '\r';
    buffer_ += line;
    // Blanks over what is left of a longer line; no terminal escapes needed.
    if (line.size() < shownWidth_) {
        buffer_.append(shownWidth_ - line.size(), ' ');
    }
    // Going from "0 pages" to "1 page" shortens the line by one, so one blank is added and the
    // larger width is kept.
    shownWidth_ = std::max(shownWidth_, line.size());
}

void ProgressReport::eraseProgress() {
    if (shownWidth_ > 0) {
        buffer_ += '\r';
        buffer_.append(shownWidth_, ' ');
        buffer_ += '\r';
        shownWidth_ = 0;
    }
}

// Terminal mode writes once 100 ms have passed, or sooner at 65536 bytes. The other modes go by
// size alone, so their text can wait until finish.
void ProgressReport::flushWhenDue() {
    if (mode_ == ReportMode::Terminal && clock_.elapsed() - lastFlush_ >= kRedrawEvery) {
        drawProgress();
        flush();
    } else if (buffer_.size() >= kFlushAt) {
        flush();
    }
}

}  // namespace orlavin::batch
