// Drawing on SDL2's software renderer.
//
// Blending: textures hold straight alpha, while blend functions are written
// as for premultiplied pictures, so a source factor of ONE is drawn as
// SRC_ALPHA (the same result on a straight-alpha picture): (ONE,
// ONE_MINUS_SRC_ALPHA) is normal alpha and (ONE, ONE) is additive. The
// software renderer only has SDL's fixed modes: a function with destination
// factor ONE draws as SDL_BLENDMODE_ADD, (DST_COLOR, ZERO) and (ZERO,
// SRC_COLOR) as SDL_BLENDMODE_MOD, (DST_COLOR, ONE_MINUS_SRC_ALPHA) as
// SDL_BLENDMODE_MUL, everything else as SDL_BLENDMODE_BLEND; subtract and
// reverse subtract draw as add.
#include "engine/backends/SdlRenderBackend.h"

#include "engine/backends/RenderBackends.h"
#include "engine/base/Log.h"
#include "engine/core/Image.h"

namespace engine {

namespace {

// Used by both the mode choice and the exactness test, so the two judge the same function. Only
// the source factor changes; a source that is already SRC_ALPHA passes through.
BlendFunc forStraightAlpha(BlendFunc blend) {
    if (blend.src == gl::ONE) blend.src = gl::SRC_ALPHA;
    return blend;
}

// The order matters: a destination factor of ONE is tested first, so (DST_COLOR, ONE) becomes ADD
// whatever its source factor.
SDL_BlendMode nearestFixedMode(BlendFunc blend) {
    BlendFunc straight = forStraightAlpha(blend);
    if (straight.dst == gl::ONE) return SDL_BLENDMODE_ADD;
    // Both spellings multiply the source colour by the destination colour, which is what MOD does.
    if ((straight.src == gl::DST_COLOR && straight.dst == gl::ZERO) ||
        (straight.src == gl::ZERO && straight.dst == gl::SRC_COLOR))
        return SDL_BLENDMODE_MOD;
    if (straight.src == gl::DST_COLOR && straight.dst == gl::ONE_MINUS_SRC_ALPHA) return SDL_BLENDMODE_MUL;
    return SDL_BLENDMODE_BLEND;
}

// Keeps byte counts within an int: 16384 x 16384 pixels of 4 bytes are 2^30 bytes.
constexpr int kMaxTargetSide = 16384;

}  // namespace

// Stricter than `nearestFixedMode`, which always finds some mode: (ZERO, ONE) draws as ADD but is
// not exact, so the answer is false. The comparison uses the straight form, in which a source of
// ONE no longer occurs.
bool SdlRenderBackend::softwareBlendsExactly(BlendFunc blend, uint32_t equation) {
    if (equation != gl::FUNC_ADD) return false;
    BlendFunc straight = forStraightAlpha(blend);
    for (BlendFunc exact : {BlendFunc::normal(), BlendFunc::additive(), BlendFunc{gl::DST_COLOR, gl::ZERO},
                            BlendFunc{gl::ZERO, gl::SRC_COLOR}, BlendFunc{gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}})
        if (straight == exact) return true;
    return false;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::create(Kind kind, const char* title, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTargetSide || height > kMaxTargetSide) {
        logWarning("cannot draw into a " + std::to_string(width) + "x" + std::to_string(height) + " picture");
        return nullptr;
    }
    // The object exists before anything is opened, so that on failure its destructor releases
    // whatever part was created. The private constructor rules out make_unique.
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    backend->_kind = kind;
    bool opened = false;
    if (kind == Kind::Software) {
        // The renderer draws straight into this surface, so `_target` stays null for this kind and
        // the size is set here rather than in `makeTarget`.
        backend->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (backend->_surface) backend->_renderer = SDL_CreateSoftwareRenderer(backend->_surface);
        backend->_width = width;
        backend->_height = height;
        opened = backend->_renderer != nullptr;
    } else {
        opened = backend->openWindow(title, width, height);
    }
    if (!opened) {
        logWarning(std::string("SDL renderer cannot start: ") + SDL_GetError());
        return nullptr;
    }
    return backend;
}

// Stores each resource in its member as soon as it exists. An early false therefore needs no
// cleanup here: `create` drops the backend and the destructor undoes the steps that were reached.
bool SdlRenderBackend::openWindow(const char* title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    _videoStarted = true;
    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!_window) return false;
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!_renderer) return false;
    int outW = width, outH = height;
    // The target is sized in pixels, which can differ from the window units requested; the
    // requested size is only the starting value.
    SDL_GetWindowSizeInPixels(_window, &outW, &outH);
    return makeTarget(outW, outH);
}

// Replaces the window's frame picture and makes it the current render target. The old contents are
// lost, so this is called only on opening and before a frame is cleared.
bool SdlRenderBackend::makeTarget(int width, int height) {
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!_target) return false;
    // Showing the frame must copy it as it is; with blending on, its alpha would mix it with what
    // the window held.
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    // `toSdl` flips y with this height, so it has to change together with the target.
    _width = width;
    _height = height;
    return SDL_SetRenderTarget(_renderer, _target) == 0;
}

// Textures belong to the renderer and go before it. The renderer in turn uses the surface or the
// window, so those go after it, and the video subsystem last.
SdlRenderBackend::~SdlRenderBackend() {
    for (SDL_Texture* texture : _textures) SDL_DestroyTexture(texture);
    if (_target) SDL_DestroyTexture(_target);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

RenderBackend::TextureHandle SdlRenderBackend::createTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    // Rows are expected tightly packed, `width * 4` bytes each, from the top of `rgba` on.
    if (SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // This set tells live textures from other handles when drawing and destroying, and lets the
    // destructor free what callers left.
    _textures.insert(texture);
    return texture;
}

void SdlRenderBackend::destroyTexture(TextureHandle handle) {
    auto* texture = static_cast<SDL_Texture*>(handle);
    // A null, unknown or already destroyed handle is not in the set, so nothing happens.
    if (_textures.erase(texture)) SDL_DestroyTexture(texture);
}

Size SdlRenderBackend::getOutputSize() const {
    // A window is asked for its present size, which after a resize can differ from `_width` and
    // `_height` until the next `beginFrame`.
    if (_kind != Kind::Window) return Size(float(_width), float(_height));
    int w = _width, h = _height;
    SDL_GetWindowSizeInPixels(_window, &w, &h);
    return Size(float(w), float(h));
}

void SdlRenderBackend::beginFrame(Color4B clear) {
    if (_kind == Kind::Window) {
        // The window was resized: the frame picture follows it.
        int w = _width, h = _height;
        SDL_GetWindowSizeInPixels(_window, &w, &h);
        // A size of zero, as a minimised window may report, keeps the old target, because a
        // texture cannot be empty.
        if ((w != _width || h != _height) && w > 0 && h > 0) makeTarget(w, h);
    }
    // `endFrame` leaves a window's renderer aimed at the window itself, so each frame has to
    // select the target again.
    if (_target) SDL_SetRenderTarget(_renderer, _target);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

// SDL takes the blend mode from the texture for textured geometry and from the renderer for plain
// coloured geometry, so it is set where the coming draw will look.
void SdlRenderBackend::applyBlendMode(SDL_Texture* texture, BlendFunc blend) {
    SDL_BlendMode mode = nearestFixedMode(blend);
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(_renderer, mode);
}

void SdlRenderBackend::drawTriangles(TextureHandle handle, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount, BlendFunc blend, uint32_t) {
    auto* texture = static_cast<SDL_Texture*>(handle);
    // A null handle is valid and draws in vertex colours alone; a handle that is not live drops
    // the draw.
    if (texture && !_textures.count(texture)) return;
    // The buffer is a member so that its memory is reused from draw to draw.
    _sdlVertices.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // Positions are flipped to y down: in a picture 600 high, y = 0 becomes 600 and y = 600
        // becomes 0. Texture coordinates are passed on unchanged.
        _sdlVertices[i] = SDL_Vertex{toSdl(v.position), SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                     SDL_FPoint{v.texCoord.x, v.texCoord.y}};
    }
    applyBlendMode(texture, blend);
    SDL_RenderGeometry(_renderer, texture, _sdlVertices.data(), vertexCount, indices, indexCount);
}

void SdlRenderBackend::endFrame() {
    // The software renderer has drawn every call once its queue is flushed.
    SDL_RenderFlush(_renderer);
    if (_kind != Kind::Window) return;
    // A null target means the window. The frame picture is copied, not consumed, so `readPixels`
    // can still return it after the frame has been shown.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

bool SdlRenderBackend::readPixels(Image& out) {
    // After `endFrame` the window is the current target, and its contents are undefined once
    // presented; the frame picture is read instead.
    if (_target) SDL_SetRenderTarget(_renderer, _target);
    // Filled apart from `out`, so a failed read leaves the caller's image as it was.
    Image picture;
    picture.width = _width;
    picture.height = _height;
    picture.pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), _width * 4) != 0)
        return false;
    out = std::move(picture);
    return true;
}

std::unique_ptr<RenderBackend> createSoftwareOffscreenBackend(int width, int height) {
    return SdlRenderBackend::create(SdlRenderBackend::Kind::Software, "battle", width, height);
}

}  // namespace engine
