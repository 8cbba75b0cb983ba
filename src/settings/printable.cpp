#include "settings/printable.h"

#include <string>

namespace orlavin::settings {

namespace {

void escapeByte(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '<';
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
    out += '>';
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
size_t utf8Length(std::string_view text, unsigned& codePoint) {
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    unsigned minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07u, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

// The marks and controls that reorder the text around them: an override can
// make the rest of a report line read backwards.
bool isBidiControl(unsigned codePoint) {
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7F || byte == '<') {
                escapeByte(out, byte);
            } else {
                out += static_cast<char>(byte);
            }
            ++i;
            continue;
        }
        unsigned codePoint = 0;
        const size_t length = utf8Length(text.substr(i), codePoint);
        if (length == 0 || codePoint <= 0x9F || isBidiControl(codePoint)) {
            // Not UTF-8, a C1 control or a bidi control: byte by byte, since a lone
            // continuation byte is escaped too.
            escapeByte(out, byte);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string reportable(std::string_view text) {
    if (text.size() <= kReportedBytes) {
        return printable(text);
    }
    // Back to the start of a character (of at most four bytes): a continuation
    // byte belongs to the one before.
    size_t kept = kReportedBytes;
    while (kept > kReportedBytes - 3 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) {
        --kept;
    }
    const size_t left = text.size() - kept;
    return printable(text.substr(0, kept)) + "\u2026 (" + std::to_string(left) + " more " +
           (left == 1 ? "byte" : "bytes") + ")";
}

}  // namespace orlavin::settings
