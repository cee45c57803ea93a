// TrueType fonts on SDL2_ttf: faces, metrics and glyph pictures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/backends/TrueTypeFonts.h"
#include "engine/base/Log.h"

namespace engine::fonts {

struct Font {
    TTF_Font* ttf = nullptr;
    int ascent = 0;
    int lineSkip = 0;
    // Node-based, so references to glyphs stay valid as it grows.
    mutable std::unordered_map<char32_t, Glyph> glyphs;
};

namespace {

// Closes the SDL_ttf handle before freeing the wrapper that holds it.
struct FontCloser {
    void operator()(Font* font) const {
        TTF_CloseFont(font->ttf);
        delete font;
    }
};

// The static keeps the first answer, so a failed start is logged once and not tried again. SDL_ttf
// already started elsewhere counts as ready.
bool ttfReady() {
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        logWarning(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

// Never destroyed: SDL_ttf may be gone by the time static destructors run.
std::map<std::pair<std::string, int>, std::unique_ptr<Font, FontCloser>>& openFonts() {
    static auto* fonts = new std::map<std::pair<std::string, int>, std::unique_ptr<Font, FontCloser>>();
    return *fonts;
}

// The glyph's ink box cut out of SDL_ttf's picture of it alone, a line of one
// glyph: that line starts left of the pen when the ink does, and lower when
// the ink rises above the ascent.
Glyph rasterise(const Font& font, char32_t codepoint) {
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font.ttf, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) return glyph;
    glyph.left = minX;
    glyph.top = maxY;
    if (maxX <= minX || maxY <= minY) return glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font.ttf, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return glyph;
    glyph.width = maxX - minX;
    glyph.height = maxY - minY;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    int originX = std::max(0, -minX) + minX;
    int originY = std::max(0, maxY - font.ascent) + font.ascent - maxY;
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < glyph.height; ++row) {
        int sy = originY + row;
        if (sy < 0 || sy >= rgba->h) continue;
        for (int col = 0; col < glyph.width; ++col) {
            int sx = originX + col;
            if (sx < 0 || sx >= rgba->w) continue;
            glyph.coverage[static_cast<size_t>(row) * glyph.width + col] =
                pixels[static_cast<size_t>(sy) * rgba->pitch + static_cast<size_t>(sx) * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace

const Font* open(const std::string& path, int pixelSize) {
    if (pixelSize <= 0 || path.empty() || !ttfReady()) return nullptr;
    auto key = std::make_pair(path, pixelSize);
    auto& fonts = openFonts();
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second.get();
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), pixelSize);
    if (!ttf) return nullptr;
    Font* font = new Font{ttf, TTF_FontAscent(ttf), TTF_FontLineSkip(ttf), {}};
    fonts.emplace(key, std::unique_ptr<Font, FontCloser>(font));
    return font;
}

int lineHeight(const Font& font) { return font.lineSkip; }

int ascent(const Font& font) { return font.ascent; }

const Glyph& glyph(const Font& font, char32_t codepoint) {
    auto found = font.glyphs.find(codepoint);
    if (found != font.glyphs.end()) return found->second;
    return font.glyphs.emplace(codepoint, rasterise(font, codepoint)).first->second;
}

}  // namespace engine::fonts
