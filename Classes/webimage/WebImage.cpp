/*
 * Chooses the decoder from the end of the file name alone, without looking at the file's content.
 */
#include "webimage/WebImage.h"

#include <string>

namespace {

engine::ImageFormat formatForName(const TextArgument& path) {
    if (WebImage::_endsWith(path, ".jpg") || WebImage::_endsWith(path, ".jpeg")) return engine::ImageFormat::Jpeg;
    if (WebImage::_endsWith(path, ".png")) return engine::ImageFormat::Png;
    if (WebImage::_endsWith(path, ".tif") || WebImage::_endsWith(path, ".tiff")) return engine::ImageFormat::Tiff;
    return engine::ImageFormat::Png;
}

}  // namespace

bool WebImage::initWithImageFile(const TextArgument& path) {
    // Checked first, so a missing path is reported once and not again by every suffix test.
    if (!WEBIMAGE_TEXT_GIVEN(path)) return false;
    std::string file = path.str();
    if (file.find('\0') != std::string::npos) return false;
    return initWithFile(file, formatForName(path));
}

bool WebImage::_endsWith(const TextArgument& text, const TextArgument& suffix) {
    if (!WEBIMAGE_TEXT_GIVEN(text) || !WEBIMAGE_TEXT_GIVEN(suffix)) return false;
    // An empty suffix matches any text.
    return text.view().ends_with(suffix.view());
}
