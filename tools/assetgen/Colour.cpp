/*
 * Turns colour words into RGBA values and does small arithmetic on them. parseColour sends text
 * with a leading '#' to the hex reader and looks everything else up in kPalette, so neither route
 * falls back to the other. The same table feeds colourNames, which keeps the listed names in step
 * with those accepted.
 */
#include "tools/assetgen/Colour.h"

#include <array>
#include <charconv>
#include <cmath>

namespace assetgen {

namespace {

struct NamedColour {
    std::string_view name;
    Colour colour;
};

constexpr std::array kPalette = {
    NamedColour{"black", {0, 0, 0}},         NamedColour{"white", {255, 255, 255}},
    NamedColour{"grey", {128, 128, 128}},    NamedColour{"red", {220, 40, 40}},
    NamedColour{"orange", {245, 140, 30}},   NamedColour{"yellow", {245, 215, 40}},
    NamedColour{"gold", {210, 170, 50}},     NamedColour{"green", {50, 170, 70}},
    NamedColour{"teal", {30, 150, 150}},     NamedColour{"cyan", {60, 200, 230}},
    NamedColour{"blue", {40, 90, 220}},      NamedColour{"navy", {25, 35, 90}},
    NamedColour{"purple", {140, 60, 190}},   NamedColour{"pink", {240, 120, 180}},
    NamedColour{"brown", {130, 80, 40}},
};

// The end check refuses partly read pairs: for "1g" the conversion stops after the 1 and the
// result is empty.
std::optional<uint8_t> hexByte(std::string_view two) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
    return static_cast<uint8_t>(value);
}

std::optional<Colour> parseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts opaque, so six digits fill only the first three channels.
    std::array<uint8_t, 4> channels = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 < digits.size(); ++i) {
        auto byte = hexByte(digits.substr(i * 2, 2));
        if (!byte) return std::nullopt;
        channels[i] = *byte;
    }
    return Colour{channels[0], channels[1], channels[2], channels[3]};
}

// Clamps before rounding, because converting an out-of-range number to uint8_t would wrap instead
// of saturating.
uint8_t toByte(float value) { return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))); }

}  // namespace

std::optional<Colour> parseColour(std::string_view text) {
    if (text.starts_with('#')) return parseHex(text.substr(1));
    for (const NamedColour& named : kPalette)
        if (named.name == text) return named.colour;
    return std::nullopt;
}

std::string colourNames() {
    std::string names;
    for (const NamedColour& named : kPalette) {
        if (!names.empty()) names += ", ";
        names += named.name;
    }
    return names;
}

float luminance(Colour colour) { return (0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b) / 255.0f; }

Colour mix(Colour from, Colour to, float amount) {
    // Works on each channel separately: 200 towards 100 by 0.25 gives 200 - 25 = 175.
    auto channel = [amount](uint8_t a, uint8_t b) { return toByte(a + (float(b) - float(a)) * amount); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), from.a};
}

}  // namespace assetgen
