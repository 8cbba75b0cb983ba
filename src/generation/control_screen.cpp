#include "generation/control_screen.h"

#include <cstdio>

namespace orlavin::generation {

std::error_code writeControlScreenHead(platform::FileSystem& files, const std::string& path,
                                       bool& created) {
    created = false;
    if (path.empty()) {
        return {};
    }
    std::error_code ec;
    auto out = files.createText(path, ec);
    if (!out) {
        return ec;
    }
    created = true;
    out->writeLine("<HTML>");
    out->writeLine("<HEAD><TITLE>Orlavin Control Screen</TITLE>");
    out->writeLine("</HEAD>");
    out->writeLine(R"(<BODY BGCOLOR="#000000" TEXT="#80FF00" LINK="#FF80FF" VLINK="FF80FF">)");
    out->writeLine(
        "<CENTER><FONT SIZE=+3><STRONG>Backgrounds, Buttons and Bars</STRONG></FONT><BR>");
    return out->close();
}

std::error_code appendToControlScreen(platform::FileSystem& files, const std::string& path,
                                      const std::vector<std::string>& lines) {
    if (path.empty()) {
        return {};
    }
    std::error_code ec;
    auto out = files.appendText(path, ec);
    if (!out) {
        return ec;
    }
    for (const std::string& line : lines) {
        out->writeLine(line);
    }
    return out->close();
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
