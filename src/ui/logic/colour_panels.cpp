/*
 * Turns a colour name into the red, green and blue to show for it, by a linear search of one table
 * that pairs seven shades with the shared colour names.
 */
#include "ui/logic/colour_panels.h"

#include "settings/colour_names.h"
#include "settings/text.h"

namespace orlavin::ui {

using settings::kColourNames;

const std::array<ColourPanel, 7> kColourPanels = {{
    {{0, 0, 0}, kColourNames[0]},
    {{0, 0, 255}, kColourNames[1]},
    {{0, 255, 0}, kColourNames[2]},
    {{255, 0, 0}, kColourNames[3]},
    {{255, 255, 0}, kColourNames[4]},
    {{192, 192, 192}, kColourNames[5]},
    {{255, 255, 255}, kColourNames[6]},
}};

PreviewColour previewColour(std::string_view colourName) {
    // Only the argument is folded, so a name in the table has to be upper-case to be found.
    const std::string name = settings::asciiUpper(colourName);
    for (const ColourPanel& panel : kColourPanels) {
        if (panel.name == name) {
            return panel.shown;
        }
    }
    return {192, 192, 192};  // any other text shows light grey, as GRAY does
}

}  // namespace orlavin::ui
