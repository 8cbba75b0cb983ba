#pragma once
// One reader per format: each recognises its own first bytes and returns
// nothing when the head is not of its type.

#include <optional>

#include "images/bytes.h"
#include "images/image_facts.h"

namespace orlavin::images {

std::optional<ImageFacts> readGif(Bytes head);
std::optional<ImageFacts> readJpeg(Bytes head);
std::optional<ImageFacts> readPng(Bytes head);
std::optional<ImageFacts> readWebP(Bytes head);
std::optional<ImageFacts> readAvif(Bytes head);
std::optional<ImageFacts> readBmp(Bytes head);
std::optional<ImageFacts> readIco(Bytes head);
std::optional<ImageFacts> readJpegXl(Bytes head);
std::optional<ImageFacts> readSvg(Bytes head);

}  // namespace orlavin::images
