// TrueType fonts on SDL2_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <utility>

#include "engine/backends/TrueTypeFonts.h"
#include "engine/base/Log.h"
#include "engine/core/Image.h"

namespace engine::fonts {

// Wraps the SDL_ttf handle, which the header keeps out of sight by only declaring Font.
struct Font {
    TTF_Font* ttf;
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

}  // namespace

const Font* open(const std::string& path, int pixelSize) {
    if (pixelSize <= 0 || path.empty() || !ttfReady()) return nullptr;
    // Size is part of the key, so one file at 12 and at 24 pixels gives two separate fonts.
    auto key = std::make_pair(path, pixelSize);
    auto& fonts = openFonts();
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second.get();
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), pixelSize);
    // A failure is not stored, so a later call with the same arguments tries the file again.
    if (!ttf) return nullptr;
    Font* font = new Font{ttf};
    // The map owns the font and no entry is ever erased, so the returned pointer stays valid.
    fonts.emplace(key, std::unique_ptr<Font, FontCloser>(font));
    return font;
}

int lineHeight(const Font& font) { return TTF_FontLineSkip(font.ttf); }

int lineWidth(const Font& font, const std::string& utf8) {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font.ttf, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

void drawLine(const Font& font, const std::string& utf8, Image& into, int x, int y) {
    if (utf8.empty() || into.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which is why alpha sits
    // at offset 3 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= into.height) continue;
        for (int col = 0; col < rgba->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= into.width) continue;
            // Rows are stepped by pitch because they may be padded beyond 4 bytes a pixel. With a
            // pitch of 64, row 2 and column 3 read byte 2*64 + 3*4 + 3 = 143.
            uint8_t alpha = source[static_cast<size_t>(row) * rgba->pitch + static_cast<size_t>(col) * 4 + 3];
            uint8_t* target = &into.pixels[(static_cast<size_t>(ty) * into.width + tx) * 4];
            // Lines may overlap by a few pixels; keep the stronger coverage.
            if (alpha > target[3]) target[3] = alpha;
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace engine::fonts
