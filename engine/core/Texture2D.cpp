/*
 * Uploads a picture when a backend first asks for it and remembers the handle with that backend's
 * serial. A backend with another serial makes it release the old handle and upload again from the
 * image it keeps.
 */
#include "engine/core/Texture2D.h"

#include "engine/base/Log.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image image) {
    auto* texture = new Texture2D(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() { releaseHandle(); }

void Texture2D::releaseHandle() {
    // A handle of a backend that is gone died with it.
    if (_handle && RenderBackend::isAlive(_backendSerial)) _backend->destroyTexture(_handle);
    _handle = nullptr;
    _backend = nullptr;
    _backendSerial = 0;
}

RenderBackend::TextureHandle Texture2D::handleFor(RenderBackend& backend) {
    // An empty or refused picture matches here too and yields null again, so each new backend gets
    // one upload attempt. Serials start at 1, so the initial 0 matches no backend.
    if (_backendSerial == backend.serial()) return _handle;
    releaseHandle();
    _backend = &backend;
    _backendSerial = backend.serial();
    if (_image.empty()) return nullptr;
    _handle = backend.createTexture(_image.width, _image.height, _image.pixels.data());
    if (!_handle)
        logWarningOnce("a " + std::to_string(_image.width) + "x" + std::to_string(_image.height) +
                       " picture could not be uploaded to the drawing backend; it is not drawn");
    return _handle;
}

}  // namespace engine
