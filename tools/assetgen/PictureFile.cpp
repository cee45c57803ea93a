/*
 * Passes a canvas to SDL_image in a format chosen from the final path, whatever the temporary file
 * is called. JPEG gets a three-byte copy with alpha already multiplied in; any other extension
 * gets PNG from the four-byte pixels.
 */
#include "tools/assetgen/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "tools/assetgen/FileNames.h"
#include "tools/assetgen/FileOutput.h"
#include "tools/assetgen/GenerationError.h"

namespace assetgen {

namespace {

constexpr int kJpegQuality = 90;
constexpr std::array<std::string_view, 2> kJpegExtensions = {".jpg", ".jpeg"};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The surface points into `pixels` without copying them, and freeing it leaves that memory alone.
// The vector must therefore outlive the surface and must not be resized meanwhile. Rows have no
// padding: 10 pixels of 3 bytes make a pitch of 30.
Surface surfaceOver(std::vector<uint8_t>& pixels, int width, int height, int bytesPerPixel, Uint32 format) {
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, bytesPerPixel * 8,
                                                       width * bytesPerPixel, format),
                    SDL_FreeSurface);
    if (!surface) throw GenerationError(std::string("cannot make a picture surface: ") + SDL_GetError());
    return surface;
}

std::vector<uint8_t> overBlack(const Canvas& canvas) {
    const std::vector<uint8_t>& rgba = canvas.bytes();
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 = 101,
    // where plain division gives 100.
    for (size_t at = 0; at < rgba.size(); at += 4)
        for (size_t channel = 0; channel < 3; ++channel)
            rgb.push_back(static_cast<uint8_t>((rgba[at + channel] * rgba[at + 3] + 127) / 255));
    return rgb;
}

}  // namespace

void savePicture(const Canvas& canvas, const std::filesystem::path& path) {
    const bool jpeg = hasExtension(path.string(), kJpegExtensions);
    std::vector<uint8_t> pixels = jpeg ? overBlack(canvas) : canvas.bytes();
    // Both formats name the order of the bytes in memory, so they hold on little-endian and
    // big-endian machines alike.
    Surface surface = jpeg ? surfaceOver(pixels, canvas.width(), canvas.height(), 3, SDL_PIXELFORMAT_RGB24)
                           : surfaceOver(pixels, canvas.width(), canvas.height(), 4, SDL_PIXELFORMAT_RGBA32);
    writeThroughTemporary(path, [&](const std::filesystem::path& temporary) {
        int result = jpeg ? IMG_SaveJPG(surface.get(), temporary.c_str(), kJpegQuality)
                          : IMG_SavePNG(surface.get(), temporary.c_str());
        if (result != 0) throw GenerationError("cannot write " + path.string() + ": " + IMG_GetError());
    });
}

}  // namespace assetgen
