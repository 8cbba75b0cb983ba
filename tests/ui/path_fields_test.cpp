// The main window's path fields as both front ends use them: the dialog's
// title for each, and the held path each choice sets.

#include "ui/logic/path_fields.h"

#include <gtest/gtest.h>

#include "support/session_world.h"

namespace orlavin::testing {
namespace {

TEST(PathFields, TheDialogTitleNamesTheFieldItFills) {
    const std::vector<std::pair<size_t, std::string>> cases = {
        {0, "Path Selection for the control folder"},
        {1, "Path Selection for Backgrounds"},
        {3, "Path Selection for Bars"},
        {5, "Path Selection for Assorted Images"},
    };
    for (const auto& [field, title] : cases) {
        EXPECT_EQ(ui::pathDialogTitle(ui::pathFieldName(field)), title) << field;
    }
    EXPECT_EQ(ui::pathDialogTitle(ui::kBrowserFolderName), "Path Selection for the browser folder");
}

// Each field's choice lands in the path it shows, and in no other.
TEST(PathFields, AChoiceSetsThePathItsFieldShows) {
    for (size_t field = 0; field < ui::kPathFields.size(); ++field) {
        SessionWorld world;
        world.session.startUp(world.listener);
        const std::string chosen = "/ART/FIELD" + std::to_string(field);
        EXPECT_FALSE(ui::pathFieldChosen(world.session, field, chosen)) << field;
        for (size_t other = 0; other < ui::kPathFields.size(); ++other) {
            const std::string& shown = ui::pathShown(world.session.held, other);
            if (other == field) {
                EXPECT_EQ(shown, chosen) << field;
            } else {
                EXPECT_NE(shown, chosen) << field << " shown in " << other;
            }
        }
    }
}

}  // namespace
}  // namespace orlavin::testing
