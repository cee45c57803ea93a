// Colours of manifest pictures: a name from a small palette or #RRGGBB[AA].
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace assetgen {

struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const Colour&) const = default;
};

std::optional<Colour> parseColour(std::string_view text);
// The palette's names, for error messages.
std::string colourNames();

// Perceived brightness, 0 (black) to 1 (white).
float luminance(Colour colour);
// `from` moved towards `to` by `amount` (0..1); alpha from `from`.
Colour mix(Colour from, Colour to, float amount);

}  // namespace assetgen
