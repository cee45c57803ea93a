// The backend that draws nothing: logic tests and headless runs without pictures.
#include "engine/backends/RenderBackends.h"
#include "engine/core/Image.h"

namespace engine {

namespace {

class NullRenderBackend final : public RenderBackend {
public:
    NullRenderBackend(int width, int height) : _size(float(width), float(height)) {}

    TextureHandle createTexture(int, int, const uint8_t*) override { return &_textureToken; }
    void destroyTexture(TextureHandle) override {}
    Size getOutputSize() const override { return _size; }
    void beginFrame(Color4B) override {}
    void drawTriangles(TextureHandle, const Vertex*, int, const int*, int, BlendFunc, uint32_t) override {}
    void endFrame() override {}
    bool readPixels(Image&) override { return false; }

private:
    Size _size;
    // Every texture shares this handle: nothing is ever read through it.
    char _textureToken = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> createNullBackend(int width, int height) {
    return std::make_unique<NullRenderBackend>(width, height);
}

}  // namespace engine
