#pragma once
// The colours the window shows for a colour name: the seven panels of the
// colour dialog, and the preview box beside each colour button.

#include <array>
#include <string_view>

namespace orlavin::ui {

struct PreviewColour {
    int red, green, blue;
    bool operator==(const PreviewColour&) const = default;
};

// The colour dialog's panels, top to bottom: colour shown and name given.
struct ColourPanel {
    PreviewColour shown;
    std::string_view name;
};
extern const std::array<ColourPanel, 7> kColourPanels;

// The colour a preview box shows for a colour name.
PreviewColour previewColour(std::string_view colourName);

}  // namespace orlavin::ui
