#pragma once

namespace orlavin::platform {

// Whether standard error goes to a terminal, where a line can be rewritten in place.
bool standardErrorIsTerminal();

}  // namespace orlavin::platform
