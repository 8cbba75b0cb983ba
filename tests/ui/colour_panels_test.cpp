// The preview colour of a colour name: the colour of its panel in the colour dialog.

#include <gtest/gtest.h>

#include "ui/logic/colour_panels.h"

namespace orlavin::testing {
namespace {

using ui::PreviewColour;

TEST(PreviewColour, EachNameShowsItsPanelAndAnythingElseLightGrey) {
    const std::vector<std::pair<std::string, PreviewColour>> cases = {
        {"RED", {255, 0, 0}},        {"red", {255, 0, 0}},      {"GREEN", {0, 255, 0}},
        {"BLUE", {0, 0, 255}},       {"YELLOW", {255, 255, 0}}, {"BLACK", {0, 0, 0}},
        {"WHITE", {255, 255, 255}},  {"GRAY", {192, 192, 192}}, {"", {192, 192, 192}},
        {"PURPLE", {192, 192, 192}},
    };
    for (const auto& [name, colour] : cases) {
        EXPECT_EQ(ui::previewColour(name), colour) << name;
    }
}

}  // namespace
}  // namespace orlavin::testing
