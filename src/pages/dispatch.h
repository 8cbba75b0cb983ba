#pragma once
// The sixteen writers, numbered by DispatchCode: odd codes write one page,
// even codes a series.

#include "generation/generation_context.h"
#include "pages/category_writer.h"

namespace orlavin::pages {

// The code for an active Category (1 to 5) under the context's settings.
int dispatchCode(const generation::GenerationContext& context, int category);

// Calls the writer the code selects; an unknown code writes nothing.
void writeForDispatchCode(int code, WriterEnvironment& env);

}  // namespace orlavin::pages
