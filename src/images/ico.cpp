// ICO: the first entry of the icon directory; a size byte of 0 means 256.

#include "images/format_readers.h"

namespace orlavin::images {

std::optional<ImageFacts> readIco(Bytes head) {
    if (!holds(head, 0, 4) || head[0] != 0 || head[1] != 0 || head[2] != 1 || head[3] != 0) {
        return std::nullopt;
    }
    ImageFacts facts{.type = ImageType::Ico, .mayBeTransparent = true};
    const auto count = readLittle(head, 4, 2);
    if (count && *count > 0 && holds(head, 6, 2)) {
        facts.width = head[6] == 0 ? 256U : head[6];
        facts.height = head[7] == 0 ? 256U : head[7];
    }
    return facts;
}

}  // namespace orlavin::images
