// AVIF: recognised by its ftyp brands; the size is the ispe property of the
// primary item (meta -> iprp -> ipco, tied to items by ipma), or the first
// ispe when the meta box lies within the head and ties none to a primary item.
// A major brand avis is a sequence, whose frames the moov box's track counts.

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "images/format_readers.h"
#include "images/iso_boxes.h"

namespace orlavin::images {

namespace {

constexpr std::uint64_t kFileEnd = std::numeric_limits<std::uint64_t>::max();
constexpr std::array<std::string_view, 2> kAlphaUrns = {
    "urn:mpeg:mpegB:cicp:systems:auxiliary:alpha", "urn:mpeg:hevc:2015:auxid:1"};

bool isAvifBrand(Bytes head, std::uint64_t at) {
    return startsWith(head, at, "avif") || startsWith(head, at, "avis");
}

// The bytes of a box that lie within the head.
Bytes inside(Bytes head, const Box& box) {
    return head.first(static_cast<std::size_t>(std::min<std::uint64_t>(box.end, head.size())));
}

bool hasAvifBrand(Bytes head, const Box& ftyp) {
    // Major brand, minor version, then compatible brands to the end of the box.
    // The box must end within the head: a real one is a few dozen bytes, and
    // text such as "<!--ftyp" must not pass for a box of a gigabyte.
    if (ftyp.end > head.size() || ftyp.end - ftyp.payload < 8) {
        return false;
    }
    const Bytes brands = inside(head, ftyp);
    if (isAvifBrand(brands, ftyp.payload)) {
        return true;
    }
    for (std::uint64_t at = ftyp.payload + 8; holds(brands, at, 4); at += 4) {
        if (isAvifBrand(brands, at)) {
            return true;
        }
    }
    return false;
}

struct ItemProperties {
    std::optional<std::uint32_t> primaryItem;
    std::vector<Box> properties;  // ipco's children; ipma counts them from 1
    std::optional<Box> associations;
};

// The property indices ipma ties to `item`.
std::vector<std::uint64_t> propertiesOf(Bytes head, const Box& ipma, std::uint32_t item) {
    std::vector<std::uint64_t> indices;
    const Bytes box = inside(head, ipma);
    const auto version = readBig(box, ipma.payload, 1);
    const auto flags = readBig(box, ipma.payload + 1, 3);
    const auto count = readBig(box, ipma.payload + 4, 4);
    if (!version || !flags || !count) {
        return indices;
    }
    const unsigned idBytes = *version < 1 ? 2 : 4;
    const bool wideIndex = (*flags & 1) != 0;
    std::uint64_t at = ipma.payload + 8;
    for (std::uint64_t entry = 0; entry < *count; ++entry) {
        const auto id = readBig(box, at, idBytes);
        const auto associationCount = readBig(box, at + idBytes, 1);
        if (!id || !associationCount) {
            break;
        }
        at += idBytes + 1;
        for (std::uint64_t i = 0; i < *associationCount; ++i) {
            const auto association = readBig(box, at, wideIndex ? 2 : 1);
            if (!association) {
                return indices;
            }
            at += wideIndex ? 2 : 1;
            if (*id == item) {
                indices.push_back(*association & (wideIndex ? 0x7FFFU : 0x7FU));
            }
        }
        if (*id == item) {
            break;
        }
    }
    return indices;
}

std::optional<std::uint32_t> primaryItem(Bytes head, const Box& pitm) {
    const Bytes box = inside(head, pitm);
    const auto version = readBig(box, pitm.payload, 1);
    if (!version) {
        return std::nullopt;
    }
    const auto id = readBig(box, pitm.payload + 4, *version == 0 ? 2 : 4);
    return id ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*id)) : std::nullopt;
}

ItemProperties readMeta(Bytes head, const Box& meta) {
    ItemProperties found;
    // meta is a full box: version and flags before its children.
    forEachBox(head, meta.payload + 4, meta.end, [&](const Box& box) {
        if (box.type == "pitm") {
            found.primaryItem = primaryItem(head, box);
        } else if (box.type == "iprp") {
            forEachBox(head, box.payload, box.end, [&](const Box& child) {
                if (child.type == "ipco") {
                    forEachBox(head, child.payload, child.end, [&](const Box& property) {
                        found.properties.push_back(property);
                        return true;
                    });
                } else if (child.type == "ipma" && !found.associations) {
                    found.associations = child;
                }
                return true;
            });
        }
        return true;
    });
    return found;
}

bool setSize(Bytes head, const Box& ispe, ImageFacts& facts) {
    // Full box header, then 32-bit width and height.
    const Bytes box = inside(head, ispe);
    const auto width = readBig(box, ispe.payload + 4, 4);
    const auto height = readBig(box, ispe.payload + 8, 4);
    if (!width || !height) {
        return false;
    }
    facts.width = static_cast<std::uint32_t>(*width);
    facts.height = static_cast<std::uint32_t>(*height);
    return true;
}

bool isAlpha(Bytes head, const Box& auxC) {
    // Full box header, then the auxiliary type as a NUL-terminated string.
    const Bytes box = inside(head, auxC);
    return std::any_of(kAlphaUrns.begin(), kAlphaUrns.end(), [&](std::string_view urn) {
        return startsWith(box, auxC.payload + 4, urn) &&
               readBig(box, auxC.payload + 4 + urn.size(), 1) == 0U;
    });
}

// The sample count of the first track's sample size box (moov -> trak -> mdia
// -> minf -> stbl -> stsz), when the head holds it.
std::optional<std::uint32_t> sequenceFrames(Bytes head, const Box& moov) {
    static constexpr std::array<std::string_view, 5> kPath = {"trak", "mdia", "minf", "stbl",
                                                              "stsz"};
    std::optional<Box> box = moov;
    for (std::string_view type : kPath) {
        std::optional<Box> child;
        forEachBox(head, box->payload, box->end, [&](const Box& b) {
            if (b.type == type) {
                child = b;
            }
            return !child;
        });
        if (!child) {
            return std::nullopt;
        }
        box = child;
    }
    // Full box header, the size of every sample (0: each its own), then the count.
    const auto count = readBig(inside(head, *box), box->payload + 8, 4);
    return count ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*count)) : std::nullopt;
}

}  // namespace

std::optional<ImageFacts> readAvif(Bytes head) {
    const auto ftyp = boxAt(head, 0, kFileEnd);
    if (!ftyp || ftyp->type != "ftyp" || !hasAvifBrand(head, *ftyp)) {
        return std::nullopt;
    }
    ImageFacts facts{.type = ImageType::Avif};
    std::optional<Box> meta;
    // Browsers play the sequence only when avis is the major brand, else show the primary item.
    const bool sequence = startsWith(head, ftyp->payload, "avis");
    facts.animated = sequence;
    bool counted = false;
    forEachBox(head, ftyp->end, kFileEnd, [&](const Box& box) {
        if (box.type == "meta" && !meta) {
            meta = box;
        } else if (box.type == "moov" && sequence && !counted) {
            counted = true;
            // A sequence of one frame is a still image; a count past the head says nothing.
            if (const auto frames = sequenceFrames(head, box)) {
                facts.animated = *frames > 1;
                facts.frames = *frames > 1 ? *frames : 0;
            }
        }
        return !meta || (sequence && !counted);
    });
    if (!meta) {
        return facts;
    }
    const ItemProperties items = readMeta(head, *meta);
    bool sized = false;
    if (items.primaryItem && items.associations) {
        for (const std::uint64_t index :
             propertiesOf(head, *items.associations, *items.primaryItem)) {
            if (index > items.properties.size()) {
                break;  // past the properties the head holds: the ispe may be there
            }
            if (index >= 1 && items.properties[index - 1].type == "ispe") {
                sized = setSize(head, items.properties[index - 1], facts);
                break;
            }
        }
    }
    // Any other ispe may be a tile's or the alpha's: take the first only when the
    // whole meta box was read and named no primary item's ispe.
    const bool metaRead = meta->end <= head.size();
    for (const Box& property : items.properties) {
        if (!sized && metaRead && property.type == "ispe") {
            sized = setSize(head, property, facts);
        }
        if (property.type == "auxC" && isAlpha(head, property)) {
            facts.mayBeTransparent = true;
        }
    }
    return facts;
}

}  // namespace orlavin::images
