#include "generation/control_screen.h"

#include <cstdio>

#include "platform/write_text_file.h"

namespace orlavin::generation {

using platform::WriteMode;

std::error_code writeControlScreenHead(platform::FileSystem& files, const std::string& path,
                                       bool& created) {
    created = false;
    if (path.empty()) {
        return {};
    }
    return platform::writeTextFile(
        files, path, WriteMode::Create,
        {"<HTML>", "<HEAD><TITLE>Orlavin Control Screen</TITLE>", "</HEAD>",
         R"(<BODY BGCOLOR="#000000" TEXT="#80FF00" LINK="#FF80FF" VLINK="FF80FF">)",
         "<CENTER><FONT SIZE=+3><STRONG>Backgrounds, Buttons and Bars</STRONG></FONT><BR>"},
        &created);
}

std::error_code appendToControlScreen(platform::FileSystem& files, const std::string& path,
                                      const std::vector<std::string>& lines) {
    if (path.empty()) {
        return {};
    }
    return platform::writeTextFile(files, path, WriteMode::Append, lines);
}

std::string dateText(const platform::LocalTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", time.month, time.day, time.year);
    return text;
}

std::string timeText(const platform::LocalTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

std::error_code writeControlScreenFooter(platform::FileSystem& files, const std::string& path,
                                         platform::Clock& clock) {
    const platform::LocalTime now = clock.now();
    return appendToControlScreen(
        files, path,
        {"<P><FONT SIZE=+1>Last updated " + dateText(now) + " at " + timeText(now), "</BODY>",
         "</HTML>"});
}

}  // namespace orlavin::generation
