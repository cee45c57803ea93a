/*
 * Draws a centred, outlined line of text onto a Canvas with SDL2_ttf. write tries sizes downwards,
 * measures each without an outline, and at the first fit renders twice and blends both surfaces
 * in. Size and outline are settings on the shared font handle, so write changes its state although
 * it is const, and each step sets the values it depends on.
 */
#include "tools/assetgen/LabelFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "tools/assetgen/GenerationError.h"

namespace assetgen {

namespace {

// Below this, letters are no longer readable.
constexpr int kSmallestLabel = 8;

int outlineWidth(int pixelSize) { return pixelSize >= 14 ? 2 : 1; }

// Lays the rendered text over the canvas with its top left at (left, top).
void layOver(Canvas& canvas, SDL_Surface* text, int left, int top) {
    SDL_LockSurface(text);
    for (int y = 0; y < text->h; ++y) {
        // Rows are pitch bytes apart, which can be more than the width times the pixel size.
        const auto* row = static_cast<const uint8_t*>(text->pixels) + static_cast<ptrdiff_t>(y) * text->pitch;
        for (int x = 0; x < text->w; ++x) {
            Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, text->format, &r, &g, &b, &a);
            // The glyph's alpha becomes the coverage and the colour goes in opaque, so alpha
            // counts once.
            canvas.blend(left + x, top + y, {r, g, b, 255}, a / 255.0f);
        }
    }
    SDL_UnlockSurface(text);
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface render(_TTF_Font* font, const std::string& text, Colour colour, int outline) {
    TTF_SetFontOutline(font, outline);
    Surface rendered(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255}),
                     SDL_FreeSurface);
    if (!rendered) throw GenerationError("cannot draw the label \"" + text + "\": " + TTF_GetError());
    return rendered;
}

}  // namespace

LabelFont::LabelFont(const std::filesystem::path& fontFile) {
    if (TTF_Init() != 0) throw GenerationError(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    _font = TTF_OpenFont(fontFile.c_str(), kSmallestLabel);
    if (!_font) {
        // Copied before TTF_Quit so that shutting down cannot change the reported reason.
        std::string reason = TTF_GetError();
        TTF_Quit();
        throw GenerationError("cannot open the font " + fontFile.string() + ": " + reason);
    }
}

LabelFont::~LabelFont() {
    TTF_CloseFont(_font);
    TTF_Quit();
}

bool LabelFont::write(Canvas& canvas, const std::string& text, int largest, LabelBox box, Colour fill,
                      Colour outline) const {
    for (int size = largest; size >= kSmallestLabel; --size) {
        TTF_SetFontSize(_font, size);
        TTF_SetFontOutline(_font, 0);
        int width = 0;
        int height = 0;
        if (TTF_SizeUTF8(_font, text.c_str(), &width, &height) != 0) return false;
        // The edge counts on both sides: at size 20 a text 60 wide needs a box 64 wide.
        const int edge = outlineWidth(size);
        if (width + 2 * edge > box.width || height + 2 * edge > box.height) continue;

        const int left = (canvas.width() - width) / 2;
        const int top = (canvas.height() - height) / 2;
        // The outline goes first so that the fill covers its middle. Its surface is larger by the
        // edge on each side, hence the shift up and left.
        layOver(canvas, render(_font, text, outline, edge).get(), left - edge, top - edge);
        layOver(canvas, render(_font, text, fill, 0).get(), left, top);
        return true;
    }
    return false;
}

}  // namespace assetgen
