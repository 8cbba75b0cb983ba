/*
 * Builds the control screen in stages: the head creates the file, later calls append link blocks,
 * and the footer ends the HTML. Nothing stays open between stages, so what links them is the path
 * and the controlScreenCreated flag in the context. The caller has to carry `created` from the
 * head into that flag, or each later append is refused.
 */
#include "generation/control_screen.h"

#include <cstdio>

#include "generation/owned_file.h"
#include "generation/run_errors.h"
#include "platform/write_text_file.h"

namespace orlavin::generation {

using platform::WriteMode;

std::error_code writeControlScreenHead(platform::FileSystem& files, const HistoryFile& history,
                                       const std::string& path, bool& created) {
    created = false;
    if (path.empty()) {
        return {};
    }
    std::error_code ec;
    std::unique_ptr<platform::TextWriter> out = createOwnedFile(files, history, path, ec);
    if (!out) {
        return ec;
    }
    // Set before the writing, so that a head cut short still counts as this run's file.
    created = true;
    return platform::writeAndClose(
        *out, {"<HTML>", "<HEAD><TITLE>Orlavin Control Screen</TITLE>", "</HEAD>",
               R"(<BODY BGCOLOR="#000000" TEXT="#80FF00" LINK="#FF80FF" VLINK="FF80FF">)",
               "<CENTER><FONT SIZE=+3><STRONG>Backgrounds, Buttons and Bars</STRONG></FONT><BR>"});
}

std::error_code appendToControlScreen(platform::FileSystem& files, const GenerationContext& context,
                                      const std::vector<std::string>& lines) {
    // Tested before the flag: having chosen no control folder is a success, not
    // ControlScreenNotWritten.
    if (context.controlScreenPath.empty()) {
        return {};
    }
    // Never into a file this run did not create: it may be a user's own.
    if (!context.controlScreenCreated) {
        return RunError::ControlScreenNotWritten;
    }
    return platform::writeTextFile(files, context.controlScreenPath, WriteMode::AppendExisting,
                                   lines);
}

std::string dateText(const platform::LocalTime& time) {
    char text[32];
    // Padded with zeros to a fixed width: month 3, day 7 of 2024 gives "03-07-2024".
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", time.month, time.day, time.year);
    return text;
}

std::string timeText(const platform::LocalTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

std::error_code writeControlScreenFooter(platform::FileSystem& files,
                                         const GenerationContext& context, platform::Clock& clock) {
    // One reading for both texts: with two, a run ending at midnight could pair the old date with
    // the new time.
    const platform::LocalTime now = clock.now();
    return appendToControlScreen(
        files, context,
        {"<P><FONT SIZE=+1>Last updated " + dateText(now) + " at " + timeText(now), "</BODY>",
         "</HTML>"});
}

}  // namespace orlavin::generation
