#include "ui/logic/path_fields.h"

#include "ui/logic/forms.h"

namespace orlavin::ui {

settings::Category categoryOfField(size_t field) {
    return settings::kCategories[field - 1];
}

const std::string& pathShown(const settings::HeldValues& held, size_t field) {
    return field == 0 ? held.controlPath : held.categoryPaths[categoryOfField(field)];
}

std::string pathFieldName(size_t field) {
    return field == 0 ? "the control folder"
                      : std::string(settings::nameOf(categoryOfField(field)));
}

std::string pathDialogTitle(std::string_view fieldName) {
    return pathForm().title + " for " + std::string(fieldName);
}

std::error_code pathFieldChosen(commands::Session& session, size_t field,
                                const std::string& chosen) {
    return field == 0 ? session.controlPathChosen(chosen)
                      : session.categoryPathChosen(categoryOfField(field), chosen);
}

}  // namespace orlavin::ui
