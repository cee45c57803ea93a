// engine::Image decoding and PNG saving through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Image.h"

namespace engine {

namespace {

// Larger pictures are refused: no device texture holds them and the pixel
// count must stay far from integer overflow.
constexpr int kMaxPictureSide = 16384;

// SDL_image's type name for a file extension, or null to detect from the data.
const char* typeForExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    // A dot counts only in the last path component: in "res.d/icon" the slash after the dot means
    // there is no extension, so the type is detected from the data.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return nullptr;
    std::string ext = path.substr(dot + 1);
    // Going through unsigned char matters: std::tolower is undefined for the negative values that
    // a plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "png") return "PNG";
    if (ext == "jpg" || ext == "jpeg") return "JPG";
    if (ext == "tif" || ext == "tiff") return "TIF";
    return nullptr;
}

// Takes over `decoded` and frees it on every path, so callers pass a loader's result straight in;
// null means the load failed. `out` is written only on success, so an Image keeps its old picture
// when a load fails.
bool copyFromSurface(SDL_Surface* decoded, Image& out) {
    if (!decoded) return false;
    bool ok = false;
    if (decoded->w > 0 && decoded->h > 0 && decoded->w <= kMaxPictureSide && decoded->h <= kMaxPictureSide) {
        // RGBA32 means the bytes R, G, B, A in memory order on either endianness, whatever format
        // the file decoded to.
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0)) {
            size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
            std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
            SDL_LockSurface(rgba);
            const auto* source = static_cast<const uint8_t*>(rgba->pixels);
            // Copied row by row because a surface's pitch may exceed its row bytes, while Image
            // rows are packed: a 3 pixel wide picture takes exactly 12 bytes a row.
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y), source + static_cast<size_t>(y) * rgba->pitch,
                            rowBytes);
            SDL_UnlockSurface(rgba);
            out.width = rgba->w;
            out.height = rgba->h;
            out.pixels = std::move(pixels);
            SDL_FreeSurface(rgba);
            ok = true;
        }
    }
    SDL_FreeSurface(decoded);
    return ok;
}

}  // namespace

bool Image::initWithFile(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    const char* type = typeForExtension(path);
    // The 1 makes SDL_image close the stream, even when decoding fails.
    SDL_Surface* decoded = type ? IMG_LoadTyped_RW(file, 1, type) : IMG_Load_RW(file, 1);
    return copyFromSurface(decoded, *this);
}

bool Image::initWithFile(const std::string& path, ImageFormat format) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_Surface* decoded = nullptr;
    switch (format) {
    case ImageFormat::Png:
        decoded = IMG_LoadPNG_RW(file);
        break;
    case ImageFormat::Jpeg:
        decoded = IMG_LoadJPG_RW(file);
        break;
    case ImageFormat::Tiff:
        decoded = IMG_LoadTIF_RW(file);
        break;
    }
    // Unlike the calls with a 1 argument, the loaders for a single format leave the stream open,
    // so it is closed here once for all cases.
    SDL_RWclose(file);
    return copyFromSurface(decoded, *this);
}

bool Image::initWithData(const uint8_t* data, size_t size) {
    // SDL takes the length as an int; a larger size would be cut or turn negative in the cast
    // below.
    if (!data || size == 0 || size > size_t(std::numeric_limits<int>::max())) return false;
    // The stream reads `data` in place, so the bytes must stay valid until this call returns.
    SDL_RWops* memory = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!memory) return false;
    return copyFromSurface(IMG_Load_RW(memory, 1), *this);
}

bool Image::saveToPNG(const std::string& path) const {
    // A 2x2 picture needs 16 bytes; with fewer, SDL would read past the end of the vector.
    if (empty() || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    // SDL only reads the pixels; the cast is for its C interface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // Frees only the surface header: the pixels still belong to this Image.
    SDL_FreeSurface(surface);
    if (!ok) logWarning("cannot write PNG " + path + ": " + SDL_GetError());
    return ok;
}

}  // namespace engine
