// A picture and its copy in the drawing backend, uploaded on first use.
//
// A texture made from a picture file knows its size from the file's header
// and decodes the pixels only when they are first needed (drawing, or
// getImage()): a run that never draws never decodes. A file that then fails
// to decode, or no longer has the size it had, gives an empty picture that
// draws nothing, with one warning.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Image.h"
#include "engine/core/RenderBackend.h"

namespace engine {

class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image image);
    explicit Texture2D(Image image);
    // The picture file at `path`, `width` by `height` pixels, decoded when first needed.
    Texture2D(std::string path, int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    // The pixels, decoded now when they have not been yet.
    const Image& getImage() const;
    // Whether the pixels are in memory (always, for a texture not made from a file).
    bool isDecoded() const { return _file.empty(); }

    // The backend's handle for this picture, uploading it when the backend is
    // new (a director restart brings a new backend); null when the backend
    // refuses the picture (then it is not drawn).
    RenderBackend::TextureHandle handleFor(RenderBackend& backend);

private:
    void releaseHandle();

    int _width = 0;
    int _height = 0;
    // The picture file still to decode; empty once decoded (or tried).
    mutable std::string _file;
    mutable Image _image;
    RenderBackend::TextureHandle _handle = nullptr;
    RenderBackend* _backend = nullptr;
    uint64_t _backendSerial = 0;
};

}  // namespace engine
