// A decoded picture and its copy in the drawing backend, uploaded on first use.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Image.h"
#include "engine/core/RenderBackend.h"

namespace engine {

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image image);
    explicit Texture2D(Image image) : _image(std::move(image)) {}
    ~Texture2D() override;

    int getPixelsWide() const { return _image.width; }
    int getPixelsHigh() const { return _image.height; }
    Size getContentSize() const { return Size(float(_image.width), float(_image.height)); }
    const Image& getImage() const { return _image; }

    // The backend's handle for this picture, uploading it when the backend is
    // new (a director restart brings a new backend); null when the backend
    // refuses the picture (then it is not drawn).
    RenderBackend::TextureHandle handleFor(RenderBackend& backend);

private:
    void releaseHandle();

    Image _image;
    RenderBackend::TextureHandle _handle = nullptr;
    RenderBackend* _backend = nullptr;
    uint64_t _backendSerial = 0;
};

}  // namespace engine
