// Lines of text placed glyph by glyph, on the glyphs of any font backend.
#include <algorithm>

#include "engine/backends/TrueTypeFonts.h"

namespace engine::fonts {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at `text[i]`, moving `i` past it; malformed bytes give U+FFFD.
char32_t nextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    // Lead bytes 0x80 to 0xC1 are continuation bytes or could only begin an overlong pair, so they
    // give -1, as do those from 0xF8 up. 0xF5 to 0xF7 pass here and are turned down by the
    // 0x10FFFF limit below.
    int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    // On this return and the one in the loop `i` has moved past the lead byte only, so the bytes
    // after it are decoded afresh.
    if (extra < 0 || i + extra > text.size()) return kReplacement;
    char32_t codepoint = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return kReplacement;
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    i += extra;
    static constexpr char32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
    bool valid = codepoint >= kShortest[extra] && codepoint <= 0x10FFFF && (codepoint < 0xD800 || codepoint > 0xDFFF);
    return valid ? codepoint : kReplacement;
}

}  // namespace

int placeLine(const Font& font, std::string_view utf8, PlacedGlyphs& out) {
    size_t first = out.size();
    int pen = 0, minX = 0, maxX = 0, rise = 0;
    int fontAscent = ascent(font);
    for (size_t i = 0; i < utf8.size() && utf8[i] != '\0';) {
        const Glyph& g = glyph(font, nextCodepoint(utf8, i));
        if (g.width > 0 && g.height > 0) {
            minX = std::min(minX, pen + g.left);
            maxX = std::max(maxX, pen + g.left + g.width);
            rise = std::max(rise, g.top - fontAscent);
            out.push_back(PlacedGlyph{&g, pen + g.left, fontAscent - g.top});
        }
        pen += g.advance;
    }
    maxX = std::max(maxX, pen);
    // Starts at `first`, so glyphs already in `out` stay put. A lone glyph with left -2, width 10
    // and advance 7 gives minX -2 and maxX 8: it moves to x 0 and the line is 10 wide.
    for (size_t k = first; k < out.size(); ++k) {
        out[k].x -= minX;
        out[k].y += rise;
    }
    return maxX - minX;
}

int lineWidth(const Font& font, std::string_view utf8) {
    PlacedGlyphs placed;
    return placeLine(font, utf8, placed);
}

}  // namespace engine::fonts
