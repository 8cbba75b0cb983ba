#pragma once
// Why Create or Launch is greyed out, and what to do about it: the tooltip of
// the greyed control. Empty when the control is not greyed.

#include <string>

#include "paths/paths.h"
#include "settings/held_values.h"

namespace orlavin::ui {

std::string createGreyedReason(const settings::HeldValues& held);
std::string launchGreyedReason(const settings::HeldValues& held, paths::PathStyle style);

}  // namespace orlavin::ui
