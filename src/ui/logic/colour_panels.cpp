#include "ui/logic/colour_panels.h"

#include "settings/text.h"

namespace orlavin::ui {

const std::array<ColourPanel, 7> kColourPanels = {{
    {{0, 0, 0}, "BLACK"},
    {{0, 0, 255}, "BLUE"},
    {{0, 255, 0}, "GREEN"},
    {{255, 0, 0}, "RED"},
    {{255, 255, 0}, "YELLOW"},
    {{192, 192, 192}, "GRAY"},
    {{255, 255, 255}, "WHITE"},
}};

PreviewColour previewColour(std::string_view colourName) {
    const std::string name = settings::asciiUpper(colourName);
    for (const ColourPanel& panel : kColourPanels) {
        if (panel.name == name) {
            return panel.shown;
        }
    }
    return {192, 192, 192};  // any other text shows light grey, as GRAY does
}

}  // namespace orlavin::ui
