// The font that writes names on placeholder pictures (SDL2_ttf).
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/Canvas.h"

struct _TTF_Font;

namespace assetgen {

struct LabelBox {
    int width = 0;
    int height = 0;
};

class LabelFont {
public:
    // Throws GenerationError when the font cannot be opened.
    explicit LabelFont(const std::filesystem::path& fontFile);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    // Writes one line of `text` centred on the canvas in `fill` with an
    // `outline` edge, at the largest pixel size up to `largest` that fits in
    // `box`; false, and nothing written, when not even the smallest fits.
    bool write(Canvas& canvas, const std::string& text, int largest, LabelBox box, Colour fill,
               Colour outline) const;

private:
    _TTF_Font* _font = nullptr;
};

}  // namespace assetgen
