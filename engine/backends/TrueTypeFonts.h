// TrueType fonts for labels: opened once per (file, pixel size), each glyph
// rasterised once per font and kept, lines placed glyph by glyph. Works
// without any drawing backend.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ObjectPool.h"

namespace engine {

namespace fonts {

struct Font;

// A glyph's coverage picture and where it sits: its ink box starts `left`
// pixels right of the pen and `top` pixels above the baseline.
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width * height values, rows from the top
};

// A glyph of a placed line: the top left of its ink box, in pixels from the
// top left of the line.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    int x = 0;
    int y = 0;
};
// Placed glyphs are kept in the object pool: a label made or changed lays out
// its text again.
using PlacedGlyphs = std::vector<PlacedGlyph, object_pool::Allocator<PlacedGlyph>>;

// The font at `path` rendered at `pixelSize` pixels per em, opened on first
// use and kept for the process; null when the file cannot be opened.
const Font* open(const std::string& path, int pixelSize);

// Distance in pixels from one line's top to the next.
int lineHeight(const Font& font);
// Distance in pixels from a line's top to its baseline.
int ascent(const Font& font);
// The glyph of `codepoint`, rasterised on first use and kept with the font.
const Glyph& glyph(const Font& font, char32_t codepoint);

// Places one line of UTF-8 text (it ends at a NUL; invalid bytes show as
// U+FFFD) as SDL_ttf lays out a line: glyphs follow their advances; ink left
// of the first pen position or above the ascent moves the whole line right
// or down. Appends the glyphs that have ink to `out` and returns the line's
// width: from its leftmost ink (or pen start) to its rightmost ink (or pen end).
int placeLine(const Font& font, std::string_view utf8, PlacedGlyphs& out);
// Width in pixels of one line of UTF-8 text.
int lineWidth(const Font& font, std::string_view utf8);

}  // namespace fonts
}  // namespace engine
