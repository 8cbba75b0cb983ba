// Small versions on Windows come with the Windows Imaging Component; until
// then the cards show the images themselves.

#include "platform/image_shrinker.h"

namespace orlavin::platform {

std::unique_ptr<ImageShrinker> makeNativeShrinker() {
    return std::make_unique<NoShrinker>();
}

}  // namespace orlavin::platform
