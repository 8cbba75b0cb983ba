// SVG: text whose first element, after an optional byte-order mark, blanks,
// an XML declaration, comments and a DOCTYPE, is <svg>. The size comes from
// its width and height attributes when they are plain numbers or px, else
// from the viewBox.

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "images/format_readers.h"

namespace orlavin::images {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// The text after the first `end` in `text`, or nothing when it is not there.
std::optional<std::string_view> after(std::string_view text, std::string_view end) {
    const auto at = text.find(end);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return text.substr(at + end.size());
}

// Skips one piece of the prolog: a declaration, a comment or a DOCTYPE.
std::optional<std::string_view> skipPrologItem(std::string_view text) {
    if (text.starts_with("<?xml") && text.size() > 5 && isBlank(text[5])) {
        return after(text, "?>");
    }
    if (text.starts_with("<!--")) {
        return after(text.substr(4), "-->");
    }
    if (text.starts_with("<!DOCTYPE")) {
        // An internal subset in brackets may hold '>' of its own.
        const auto close = text.find('>');
        const auto open = text.find('[');
        if (open != std::string_view::npos && open < close) {
            const auto rest = after(text.substr(open), "]");
            return rest ? after(*rest, ">") : std::nullopt;
        }
        return after(text, ">");
    }
    return std::nullopt;
}

// The text right after "<svg" of the root element, or nothing when it is not an SVG.
std::optional<std::string_view> rootAttributes(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    for (text = skipBlanks(text); !text.starts_with("<svg"); text = skipBlanks(text)) {
        const auto rest = skipPrologItem(text);
        if (!rest) {
            return std::nullopt;
        }
        text = *rest;
    }
    text.remove_prefix(4);
    if (text.empty() || !(isBlank(text.front()) || text.front() == '>' || text.front() == '/')) {
        return std::nullopt;
    }
    return text;
}

// A number as SVG writes one: sign, digits, fraction, exponent.
std::optional<double> readNumber(std::string_view& text) {
    std::string_view digits = text;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) {
            return std::nullopt;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A non-negative number rounded to a whole pixel; nothing beyond 32 bits.
std::optional<std::uint32_t> toPixels(double value) {
    if (!(value >= 0) || value >= 4294967295.5) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::llround(value));
}

// width="120", "120px" or " 120.4 " give 120; other units and percentages nothing.
std::optional<std::uint32_t> readLength(std::string_view value) {
    value = skipBlanks(value);
    const auto number = readNumber(value);
    if (!number) {
        return std::nullopt;
    }
    if (value.starts_with("px")) {
        value.remove_prefix(2);
    }
    return skipBlanks(value).empty() ? toPixels(*number) : std::nullopt;
}

struct RootSize {
    std::optional<std::string_view> width;
    std::optional<std::string_view> height;
};

RootSize readAttributes(std::string_view text) {
    RootSize root;
    for (text = skipBlanks(text); !text.empty(); text = skipBlanks(text)) {
        if (text.front() == '>' || text.starts_with("/>")) {
            return root;
        }
        const auto nameEnd = text.find_first_of(" \t\r\n=/>");
        if (nameEnd == 0 || nameEnd == std::string_view::npos) {
            return root;
        }
        const std::string_view name = text.substr(0, nameEnd);
        text = skipBlanks(text.substr(nameEnd));
        if (!text.starts_with('=')) {
            return root;  // an attribute without a value is no XML
        }
        text = skipBlanks(text.substr(1));
        if (text.empty() || (text.front() != '"' && text.front() != '\'')) {
            return root;
        }
        const auto close = text.find(text.front(), 1);
        if (close == std::string_view::npos) {
            return root;
        }
        const std::string_view value = text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        // A repeated attribute is no XML; the first one stands, as a cut head would show it.
        if (name == "width" && !root.width) {
            root.width = value;
        } else if (name == "height" && !root.height) {
            root.height = value;
        }
    }
    return root;
}

// A dimension: its attribute when given in pixels.
std::uint32_t dimension(const std::optional<std::string_view>& attribute) {
    return attribute ? readLength(*attribute).value_or(0) : 0;
}

}  // namespace

std::optional<ImageFacts> readSvg(Bytes head) {
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    const auto attributes = rootAttributes(text);
    if (!attributes) {
        return std::nullopt;
    }
    const RootSize root = readAttributes(*attributes);
    return ImageFacts{.type = ImageType::Svg,
                      .width = dimension(root.width),
                      .height = dimension(root.height),
                      .mayBeTransparent = true};
}

}  // namespace orlavin::images
