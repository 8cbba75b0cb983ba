// The manuals, written by hand, against the tables the programs and their
// --help use: the exit statuses and the page styles.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "batch/exit_status.h"
#include "settings/page_styles.h"
#include "settings/text.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

struct ManualEntry {
    std::string status;     // after ".B"
    std::string firstLine;  // the text under it
    bool operator==(const ManualEntry&) const = default;
};

void PrintTo(const ManualEntry& entry, std::ostream* out) {
    *out << entry.status << ": " << entry.firstLine;
}

// Each ".TP" entry of a section: its ".B" line and the line after it.
std::vector<ManualEntry> sectionEntries(const std::string& page, const std::string& section) {
    std::istringstream text(page);
    std::vector<ManualEntry> entries;
    bool inside = false;
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (line.starts_with(".SH ")) {
            inside = line == ".SH " + section;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i] == ".TP" && lines[i + 1].starts_with(".B ")) {
            entries.push_back({lines[i + 1].substr(3), lines[i + 2]});
        }
    }
    return entries;
}

TEST(Manual, NamesEveryExitStatusInOrderWithItsMeaning) {
    std::vector<ManualEntry> expected;
    for (const batch::ExitStatus& entry : batch::kExitStatuses) {
        std::string meaning(entry.meaning);
        meaning.front() = settings::asciiUpper(meaning.front());
        expected.push_back({std::to_string(entry.status), meaning});
    }
    std::vector<ManualEntry> found =
        sectionEntries(readFile(ORLAVIN_SOURCE_DIR "/man/orlavin-batch.1.in"), "EXIT STATUS");
    // The manual goes on after the meaning; only its start must match.
    for (size_t i = 0; i < found.size() && i < expected.size(); ++i) {
        found[i].firstLine.resize(
            std::min(found[i].firstLine.size(), expected[i].firstLine.size()));
    }
    EXPECT_EQ(found, expected);
}

// The man pages' text is written by hand: each names every style with its word and its help.
TEST(PageStyleOption, EveryStyleIsInBothManPages) {
    const auto bold = [](const std::string& line, std::string_view word) {
        const std::string b = ".B " + std::string(word);
        const std::string br = ".BR " + std::string(word);
        return line == b || line == br || line.starts_with(br + " ");
    };
    for (const char* page : {"orlavin.1.in", "orlavin-batch.1.in"}) {
        std::istringstream text(readFile(std::string(ORLAVIN_SOURCE_DIR "/man/") + page));
        // The paragraph that first names the option: up to the next tagged paragraph.
        std::vector<std::string> lines;
        std::string joined;
        bool in = false;
        for (std::string line; std::getline(text, line);) {
            if (in && line.starts_with(".TP")) {
                break;
            }
            in = in || line.find("page style") != std::string::npos;
            if (in) {
                lines.push_back(line);
                joined += line + " ";
            }
        }
        for (const settings::PageStyleName& name : settings::kPageStyles) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return bold(line, name.word); }))
                << page << ": " << name.word;
            EXPECT_NE(joined.find(name.help), std::string::npos) << page << ": " << name.help;
        }
    }
}

}  // namespace
}  // namespace orlavin::testing
