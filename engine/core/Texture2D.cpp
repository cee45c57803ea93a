/*
 * Decodes and uploads a picture lazily. handleFor drives it: a new backend serial drops the old
 * handle, getImage decodes a pending file, and the pixels go to the backend. Failures stay
 * recorded as an empty picture or a null handle.
 */
#include "engine/core/Texture2D.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image image) {
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

// The size is read before the move empties `image`, because _width and _height are declared ahead
// of _image.
Texture2D::Texture2D(Image image) : _width(image.width), _height(image.height), _image(std::move(image)) {}

Texture2D::Texture2D(std::string path, int width, int height) : _width(width), _height(height), _file(std::move(path)) {}

Texture2D::~Texture2D() { releaseHandle(); }

const Image& Texture2D::getImage() const {
    if (_file.empty()) return _image;
    const std::string file = std::move(_file);
    // A moved-from string has no guaranteed value, so this clear is what marks the file as tried,
    // even if decoding fails below.
    _file.clear();
    if (!_image.initWithFile(file)) {
        logWarningOnce("picture \"" + file + "\" cannot be decoded; it is not drawn");
        _image = Image();
    } else if (_image.width != _width || _image.height != _height) {
        logWarningOnce("picture \"" + file + "\" changed its size since it was loaded; it is not drawn");
        _image = Image();
    }
    return _image;
}

void Texture2D::releaseHandle() {
    // A handle of a backend that is gone died with it.
    if (_handle && RenderBackend::isAlive(_backendSerial)) _backend->destroyTexture(_handle);
    _handle = nullptr;
    _backend = nullptr;
    _backendSerial = 0;
}

RenderBackend::TextureHandle Texture2D::handleFor(RenderBackend& backend) {
    // This may return null: a picture that this backend refused is not uploaded again on every
    // draw.
    if (_backendSerial == backend.serial()) return _handle;
    releaseHandle();
    _backend = &backend;
    _backendSerial = backend.serial();
    const Image& image = getImage();
    if (image.empty()) return nullptr;
    _handle = backend.createTexture(image.width, image.height, image.pixels.data());
    if (!_handle)
        logWarningOnce("a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                       " picture could not be uploaded to the drawing backend; it is not drawn");
    return _handle;
}

}  // namespace engine
