// Saves pictures: PNG with alpha, or JPEG laid over black (JPEG keeps no
// alpha; the game draws its JPEG effects with additive blending, where black
// is the same as transparent).
#pragma once

#include <filesystem>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The format follows the extension of `path` (.png, .jpg, .jpeg). Throws
// GenerationError when the file cannot be written.
void savePicture(const Canvas& canvas, const std::filesystem::path& path);

}  // namespace assetgen
