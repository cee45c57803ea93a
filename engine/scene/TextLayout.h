// UTF-8 text laid out in lines of placed glyphs: measured at once, drawn
// into a picture only when one is asked for.
#pragma once

#include <string_view>
#include <vector>

#include "engine/backends/TrueTypeFonts.h"
#include "engine/core/Image.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Lines are split at '\n'; the layout is as wide as its widest line and each
// line is one line height high. Laying out again reuses the buffers, so a
// text change of a steady size allocates nothing, and the buffers of a new
// layout come from the object pool.
class TextLayout {
public:
    // Nothing is laid out with a null font.
    void layOut(const fonts::Font* font, std::string_view text);

    int width() const { return _width; }
    int height() const { return _lineHeight * static_cast<int>(_lines.size()); }
    // The text in white with glyph coverage as alpha, each line placed in
    // the width() x height() picture by `alignment`; where lines overlap the
    // stronger coverage wins.
    Image picture(TextAlignment alignment) const;

private:
    struct Line {
        int width = 0;
        size_t firstGlyph = 0;
        size_t endGlyph = 0;
    };

    fonts::PlacedGlyphs _glyphs;
    std::vector<Line, object_pool::Allocator<Line>> _lines;
    int _width = 0;
    int _lineHeight = 0;
};

}  // namespace engine
