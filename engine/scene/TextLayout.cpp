/*
 * Splits a text into lines of placed glyphs and, on request, paints them into an RGBA picture.
 * layOut appends the glyphs of all lines to one shared list and records each line's range in it,
 * along with the widest width. picture reads those results, so it shows the text of the latest
 * layOut.
 */
#include "engine/scene/TextLayout.h"

#include <algorithm>

namespace engine {

void TextLayout::layOut(const fonts::Font* font, std::string_view text) {
    _glyphs.clear();
    _lines.clear();
    _width = 0;
    _lineHeight = 0;
    // Returning here leaves width and height at 0, so picture returns an empty image.
    if (!font || text.empty()) return;
    _lineHeight = fonts::lineHeight(*font);
    size_t start = 0;
    for (;;) {
        // A newline at the end adds an empty last line: "a\n" gives two lines and twice the line
        // height.
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Line placed;
        placed.firstGlyph = _glyphs.size();
        placed.width = fonts::placeLine(*font, line, _glyphs);
        placed.endGlyph = _glyphs.size();
        _lines.push_back(placed);
        _width = std::max(_width, placed.width);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

Image TextLayout::picture(TextAlignment alignment) const {
    Image picture;
    picture.width = _width;
    picture.height = height();
    if (picture.empty()) return picture;
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height * 4, 255);
    // Every pixel stays white and only alpha varies, starting from fully transparent.
    for (size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 0;
    for (size_t index = 0; index < _lines.size(); ++index) {
        const Line& line = _lines[index];
        int slack = _width - line.width;
        // Integer division rounds the centre offset down: a slack of 5 puts the line at 2.
        int left = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Right ? slack : slack / 2;
        int top = static_cast<int>(index) * _lineHeight;
        for (size_t k = line.firstGlyph; k < line.endGlyph; ++k) {
            const fonts::PlacedGlyph& placed = _glyphs[k];
            const fonts::Glyph& glyph = *placed.glyph;
            for (int row = 0; row < glyph.height; ++row) {
                int y = top + placed.y + row;
                // Glyph parts that reach outside the picture are cut off, which keeps the pixel
                // index in bounds.
                if (y < 0 || y >= picture.height) continue;
                for (int col = 0; col < glyph.width; ++col) {
                    int x = left + placed.x + col;
                    if (x < 0 || x >= picture.width) continue;
                    uint8_t coverage = glyph.coverage[static_cast<size_t>(row) * glyph.width + col];
                    uint8_t& alpha = picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4 + 3];
                    alpha = std::max(alpha, coverage);
                }
            }
        }
    }
    return picture;
}

}  // namespace engine
