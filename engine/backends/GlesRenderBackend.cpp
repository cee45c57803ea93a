// Drawing on OpenGL ES 2.0 (libGLESv2, libEGL) into the current context.
//
// Blending: textures hold straight alpha, while blend functions are written
// as for premultiplied pictures, so a source factor of ONE is drawn as
// SRC_ALPHA (the same result on a straight-alpha picture): (ONE,
// ONE_MINUS_SRC_ALPHA) is normal alpha and (ONE, ONE) is additive. The colour
// channels take the blend function and equation; the alpha channel is always
// (ONE, ONE_MINUS_SRC_ALPHA) with add, as the SDL renderers compose it, so
// every renderer leaves the same alpha in the picture.
#include "engine/backends/GlesRenderBackend.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/backends/GlesQuadShaders.h"
#include "engine/backends/RenderBackends.h"
#include "engine/base/Log.h"
#include "engine/core/Image.h"

namespace engine {

namespace {

// Indices are 16 bits: GL ES 2 has no 32-bit indices without an extension.
constexpr size_t kMaxBatchVertices = 65536;
constexpr GLuint kPositionAttribute = gles::kPositionAttribute;
constexpr GLuint kTexCoordAttribute = gles::kTexCoordAttribute;
constexpr GLuint kColorAttribute = gles::kColorAttribute;
// glGetError returns one queued error per call; a lost context may keep answering.
constexpr int kMaxQueuedErrors = 16;

// Errors left by the host or by earlier calls would otherwise be blamed on the calls checked next.
void clearErrors() {
    for (int i = 0; i < kMaxQueuedErrors && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Returns 0 when the shader cannot be made or does not compile; the compiler's log goes into the
// warning.
GLuint compileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    if (!shader) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    char log[512] = "";
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    logWarning(std::string("GL ES shader does not compile: ") + log);
    glDeleteShader(shader);
    return 0;
}

GLuint linkProgram() {
    GLuint vertex = compileShader(GL_VERTEX_SHADER, gles::kQuadVertexShader);
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, gles::kQuadFragmentShader);
    // One failed shader is enough to give up, yet the other is still deleted below.
    GLuint program = vertex && fragment ? glCreateProgram() : 0;
    if (program) {
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Locations take effect only when bound before linking. flush relies on these fixed
        // numbers to set up its arrays.
        glBindAttribLocation(program, kPositionAttribute, "a_position");
        glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
        glBindAttribLocation(program, kColorAttribute, "a_color");
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            char log[512] = "";
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            logWarning(std::string("GL ES program does not link: ") + log);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The program keeps its shaders alive while it lives.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}

bool knownFactor(uint32_t factor) {
    switch (factor) {
        case gl::ZERO:
        case gl::ONE:
        case gl::SRC_COLOR:
        case gl::ONE_MINUS_SRC_COLOR:
        case gl::SRC_ALPHA:
        case gl::ONE_MINUS_SRC_ALPHA:
        case gl::DST_ALPHA:
        case gl::ONE_MINUS_DST_ALPHA:
        case gl::DST_COLOR:
        case gl::ONE_MINUS_DST_COLOR:
            return true;
        default:
            return false;
    }
}

// The blend function as drawn on straight-alpha pictures, unknown factors as ONE.
BlendFunc drawnBlend(BlendFunc blend) {
    // Works on the by-value copy, so the caller's blend function stays as it was. GL would reject
    // an unknown factor and go on with the previous blend function.
    for (uint32_t* factor : {&blend.src, &blend.dst})
        if (!knownFactor(*factor)) {
            logWarningOnce("unknown blend factor " + std::to_string(*factor) + "; drawn as ONE");
            *factor = gl::ONE;
        }
    // Comes after the replacement above, so an unknown source ends as SRC_ALPHA as well: (unknown,
    // ONE) is drawn as (SRC_ALPHA, ONE), additive. The destination factor keeps its ONE.
    if (blend.src == gl::ONE) blend.src = gl::SRC_ALPHA;
    return blend;
}

uint32_t drawnEquation(uint32_t equation) {
    if (equation == gl::FUNC_ADD || equation == gl::FUNC_SUBTRACT || equation == gl::FUNC_REVERSE_SUBTRACT)
        return equation;
    logWarningOnce("unknown blend equation " + std::to_string(equation) + "; drawn as add");
    return gl::FUNC_ADD;
}

}  // namespace

bool isGlContextCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

std::unique_ptr<RenderBackend> createGlesBackend(int width, int height) { return GlesRenderBackend::create(width, height); }

bool drawsIntoHostContext(const RenderBackend& backend) {
    auto* gles = dynamic_cast<const GlesRenderBackend*>(&backend);
    return gles && gles->drawsIntoCurrentContext();
}

std::unique_ptr<GlesRenderBackend> GlesRenderBackend::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logWarning("cannot draw into a " + std::to_string(width) + "x" + std::to_string(height) + " surface");
        return nullptr;
    }
    return start(std::unique_ptr<GlesRenderBackend>(new GlesRenderBackend(width, height)));
}

// The context must be current before start(), which records the current context as the one the
// backend's objects belong to.
std::unique_ptr<GlesRenderBackend> GlesRenderBackend::createOwning(std::unique_ptr<GlesContext> context) {
    if (!context) return nullptr;
    Size size = context->size();
    std::unique_ptr<GlesRenderBackend> backend(new GlesRenderBackend(int(size.width), int(size.height)));
    backend->_ownContext = std::move(context);
    if (!backend->useOwnContext()) {
        logWarning("the GL ES context cannot be made current: nothing to draw into");
        return nullptr;
    }
    return start(std::move(backend));
}

std::unique_ptr<GlesRenderBackend> GlesRenderBackend::start(std::unique_ptr<GlesRenderBackend> backend) {
    if (!isGlContextCurrent()) {
        logWarning("no GL ES context is current on this thread: nothing to draw into");
        return nullptr;
    }
    // Remembered so that ownsCurrentContext can tell later whether the objects made next are valid
    // in whatever context is current then.
    backend->_context = eglGetCurrentContext();
    if (!backend->makeObjects()) return nullptr;
    return backend;
}

// Also true for a backend without a context of its own, so it does not prove that the right
// context is current; callers that touch GL objects ask ownsCurrentContext as well.
bool GlesRenderBackend::useOwnContext() const { return !_ownContext || _ownContext->makeCurrent(); }

// Makes what every draw needs: the program, a vertex and an index buffer, and the white texture.
// Called for a new backend and again for each adopted context. Errors are cleared at the start, so
// the single check at the end covers all the calls between.
bool GlesRenderBackend::makeObjects() {
    clearErrors();
    _program = linkProgram();
    if (!_program) return false;
    _toClipLocation = glGetUniformLocation(_program, "u_toClip");
    glUseProgram(_program);
    // glUniform acts on the program in use, hence glUseProgram first. Unit 0 is the one every
    // texture here is bound to.
    glUniform1i(glGetUniformLocation(_program, "u_texture"), 0);
    glGenBuffers(2, _buffers);
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    _maxTextureSide = maxSide;
    // Stands in for the picture in draws without a texture: the shader multiplies the texel by the
    // vertex colour, and 1.0 * 0.5 leaves 0.5, so one program serves both kinds of draw.
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _white);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete
    // and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (glGetError() != GL_NO_ERROR || !_buffers[0] || !_buffers[1] || !_white) {
        logWarning("GL ES objects cannot be made: nothing is drawn");
        return false;
    }
    return true;
}

GlesRenderBackend::~GlesRenderBackend() {
    // Names of a lost context, or of one that is not current here, are not
    // ours to free: they may name another context's objects.
    if (!useOwnContext() || !ownsCurrentContext()) return;
    deleteDeadTextures();
    for (const auto& [handle, texture] : _textures) glDeleteTextures(1, &texture->name);
    glDeleteTextures(1, &_white);
    glDeleteBuffers(2, _buffers);
    glDeleteProgram(_program);
}

// Comparing contexts is not enough, since a new context may get the handle value of a destroyed
// one; glIsProgram then notices that the program's name means nothing there. A _program of 0, left
// by a failed adoption, makes this false, so the next frame tries to adopt again.
bool GlesRenderBackend::ownsCurrentContext() const {
    return _program && eglGetCurrentContext() == _context && glIsProgram(_program) == GL_TRUE;
}

// Starts over in the current context. Old names are forgotten, not deleted, because in this
// context they could belong to somebody else. Handles given out earlier are no longer in
// _textures, and draws that use them are skipped.
void GlesRenderBackend::adoptCurrentContext() {
    _textures.clear();
    _deadNames.clear();
    _draws.clear();
    _vertices.clear();
    _indices.clear();
    _program = 0;
    _buffers[0] = _buffers[1] = 0;
    _white = 0;
    renewSerial();
    _context = eglGetCurrentContext();
    // makeObjects can fail after the program has linked; 0 marks the whole set as unusable, which
    // beginFrame checks.
    if (_context != EGL_NO_CONTEXT && !makeObjects()) _program = 0;
}

void GlesRenderBackend::contextRecreated() { adoptCurrentContext(); }

// Answers 0 for a handle that is unknown, destroyed or from before an adoption; GL never gives a
// texture that name.
unsigned GlesRenderBackend::textureName(TextureHandle handle) const {
    auto found = _textures.find(handle);
    return found == _textures.end() ? 0 : found->second->name;
}

// Null means refused: a bad size, no pixels, a side above the device's limit, the wrong context,
// or a GL error such as running out of memory. Expects width * height * 4 bytes without padding
// between rows.
RenderBackend::TextureHandle GlesRenderBackend::createTexture(int width, int height, const uint8_t* rgba) {
    // A new context is adopted when a frame starts, which renews every
    // handle; a texture refused here uploads again then.
    if (!useOwnContext()) return nullptr;
    if (width <= 0 || height <= 0 || !rgba || !ownsCurrentContext()) return nullptr;
    if (width > _maxTextureSide || height > _maxTextureSide) return nullptr;
    // Makes the glGetError below speak for this upload alone.
    clearErrors();
    auto texture = std::make_unique<Texture>();
    glGenTextures(1, &texture->name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Pictures of any size: GL ES 2 samples those only clamped and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows from the top: the picture's first row is texture coordinate 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!texture->name || glGetError() != GL_NO_ERROR) {
        if (texture->name) glDeleteTextures(1, &texture->name);
        return nullptr;
    }
    // The handle is the address of the heap object, which stays put when the map takes over
    // ownership.
    TextureHandle handle = texture.get();
    _textures.emplace(handle, std::move(texture));
    return handle;
}

// The handle stops working at once, but the GL name may live on in _deadNames. Collected draws
// hold names, not handles, so erasing the entry does not disturb them.
void GlesRenderBackend::destroyTexture(TextureHandle handle) {
    auto found = _textures.find(handle);
    if (found == _textures.end()) return;
    // Draws collected earlier may still use it.
    _deadNames.push_back(found->second->name);
    _textures.erase(found);
    // With no draws waiting the name can go now; otherwise flush deletes it after drawing, or the
    // destructor does.
    if (_draws.empty() && useOwnContext() && ownsCurrentContext()) deleteDeadTextures();
}

void GlesRenderBackend::deleteDeadTextures() {
    if (!_deadNames.empty()) glDeleteTextures(static_cast<GLsizei>(_deadNames.size()), _deadNames.data());
    _deadNames.clear();
}

Size GlesRenderBackend::getOutputSize() const {
    if (_ownContext) {
        // A minimised window has no pixels: its last size stands in.
        Size size = _ownContext->size();
        return size.width > 0 && size.height > 0 ? size : Size(float(_width), float(_height));
    }
    // Asks for the host's surface on every call, so a resize is followed without being told. The
    // size given at creation serves when EGL has no answer.
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint w = 0, h = 0;
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &w) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &h) && w > 0 && h > 0)
        return Size(float(w), float(h));
    return Size(float(_width), float(_height));
}

// Sets all the state drawing depends on instead of assuming it, since a host sharing the context
// may have changed it between calls. Used before the clear and again at each flush.
void GlesRenderBackend::applyState(Size output) {
    glViewport(0, 0, static_cast<GLsizei>(output.width), static_cast<GLsizei>(output.height));
    for (GLenum capability : {GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_CULL_FACE, GL_DITHER})
        glDisable(capability);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(_program);
    // The shader computes position * factor - 1. For a width of 800 the factor is 0.0025: x = 0
    // gives -1 (left edge), 400 gives 0 and 800 gives 1.
    glUniform2f(_toClipLocation, 2.0f / output.width, 2.0f / output.height);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
    // An array the host left enabled would be read past its end.
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    // Starts at 3, just past the three arrays that flush enables itself.
    for (GLint i = kColorAttribute + 1; i < attributes; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
}

// Draws left over from an unfinished frame are discarded. When no usable context is found,
// _frameDropped stays set until the next beginFrame, and drawTriangles and flush then draw
// nothing.
void GlesRenderBackend::beginFrame(Color4B clear) {
    _draws.clear();
    _vertices.clear();
    _indices.clear();
    _frameDropped = false;
    if (!useOwnContext()) {
        logWarningOnce("the GL ES context cannot be made current: frames are not drawn");
        _frameDropped = true;
        return;
    }
    // The context was lost or replaced since the last frame. With another one current, the objects
    // are made anew in it; with none, there is nothing to make them in.
    if (!ownsCurrentContext()) {
        if (!isGlContextCurrent()) {
            logWarningOnce("no GL ES context is current when a frame starts: frames are not drawn until one is");
            _frameDropped = true;
            return;
        }
        adoptCurrentContext();
        if (!_program) {
            _frameDropped = true;
            return;
        }
    }
    // Must precede the clear: glClear obeys the scissor test and the colour mask, so the host's
    // settings could leave parts of the surface uncleared.
    applyState(getOutputSize());
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Only collects: the triangles reach GL in flush, which runs when a batch is full, at the end of
// the frame or before pixels are read. Vertices and indices are copied, so the caller may reuse
// its arrays at once.
void GlesRenderBackend::drawTriangles(TextureHandle handle, const Vertex* vertices, int vertexCount,
                                      const int* indices, int indexCount, BlendFunc blend, uint32_t equation) {
    if (_frameDropped || vertexCount <= 0 || indexCount <= 0) return;
    unsigned texture = _white;
    if (handle) {
        texture = textureName(handle);
        // A null handle means untextured, but a handle that is no longer known draws nothing
        // instead of a white shape.
        if (!texture) return;
    }
    // One index out of range drops the whole call. The append methods trust the indices after
    // this: they read vertices through them or narrow them to 16 bits.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    blend = drawnBlend(blend);
    equation = drawnEquation(equation);
    // Exactly 65536 vertices still fit, with indices 0 to 65535.
    if (static_cast<size_t>(vertexCount) > kMaxBatchVertices) {
        appendUnindexed(texture, vertices, indices, indexCount, blend, equation);
        return;
    }
    appendIndexed(texture, vertices, vertexCount, indices, indexCount, blend, equation);
}

void GlesRenderBackend::appendIndexed(unsigned texture, const Vertex* vertices, int vertexCount, const int* indices,
                                      int indexCount, BlendFunc blend, uint32_t equation) {
    // The caller has made sure that vertexCount alone fits, so there is room after the flush.
    if (_vertices.size() + static_cast<size_t>(vertexCount) > kMaxBatchVertices) flush();
    // Read after the possible flush, which resets it to 0. With 100 vertices already collected,
    // the caller's index 2 becomes 102.
    size_t base = _vertices.size();
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) _indices.push_back(static_cast<uint16_t>(base + static_cast<size_t>(indices[i])));
    addDraw(texture, blend, equation, static_cast<size_t>(indexCount));
}

// More vertices than 16-bit indices reach: drawn triangle by triangle, each
// with its own three vertices, in as few batches as fit.
void GlesRenderBackend::appendUnindexed(unsigned texture, const Vertex* vertices, const int* indices,
                                        int indexCount, BlendFunc blend, uint32_t equation) {
    // An incomplete triangle at the end is ignored: 8 indices give triangles at 0 and 3, and the
    // last two are left out.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        // An empty batch takes 21845 triangles, 65535 vertices; the next triangle would need 65538
        // and starts a new batch.
        if (_vertices.size() + 3 > kMaxBatchVertices) flush();
        for (int corner = 0; corner < 3; ++corner) {
            // The index is pushed before its vertex, while the size still equals the position that
            // vertex will take.
            _indices.push_back(static_cast<uint16_t>(_vertices.size()));
            _vertices.push_back(vertices[indices[i + corner]]);
        }
        addDraw(texture, blend, equation, 3);
    }
}

// Expects the indices to be in _indices already, as the last indexCount entries: with 18 there and
// 6 of them new, the draw starts at 12.
void GlesRenderBackend::addDraw(unsigned texture, BlendFunc blend, uint32_t equation, size_t indexCount) {
    // Only add-equation draws share a call, as the render queue merges them.
    if (!_draws.empty()) {
        Draw& last = _draws.back();
        // Only the latest draw is a candidate: its indices end where the new ones begin, and
        // joining an earlier one would change the painting order.
        if (last.texture == texture && last.blend == blend && last.equation == equation &&
            equation == gl::FUNC_ADD) {
            last.indexCount += indexCount;
            return;
        }
    }
    _draws.push_back(Draw{texture, blend, equation, _indices.size() - indexCount, indexCount});
}

// Draws everything collected, in order, and leaves the lists empty on every path. appendIndexed
// and appendUnindexed count on that when they flush to make room.
void GlesRenderBackend::flush() {
    // Draws made for a lost context name textures that do not exist in the current one, so they
    // are dropped.
    if (_draws.empty() || _frameDropped || !ownsCurrentContext()) {
        _draws.clear();
        _vertices.clear();
        _indices.clear();
        if (ownsCurrentContext()) deleteDeadTextures();
        return;
    }
    // Repeated although beginFrame did it: whatever ran since then may have bound other buffers or
    // another program.
    applyState(getOutputSize());
    // Replaces the buffer's whole contents, so firstIndex and the index values count from the
    // start of this batch.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint16_t)),
                 _indices.data(), GL_STREAM_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    // With a buffer bound, the last argument is a byte offset into it, not an address.
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    // GL_TRUE scales the channel bytes from 0..255 to 0..1, as the shader expects.
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnable(GL_BLEND);
    const Draw* previous = nullptr;
    for (const Draw& draw : _draws) {
        // The first draw sets texture, blend function and equation, since their current values are
        // unknown; later draws set only what differs from the draw before.
        if (!previous || previous->texture != draw.texture) glBindTexture(GL_TEXTURE_2D, draw.texture);
        if (!previous || previous->blend != draw.blend)
            glBlendFuncSeparate(draw.blend.src, draw.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (!previous || previous->equation != draw.equation) glBlendEquationSeparate(draw.equation, GL_FUNC_ADD);
        // The offset is in bytes: a draw whose firstIndex is 12 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(draw.firstIndex * sizeof(uint16_t)));
        previous = &draw;
    }
    _draws.clear();
    _vertices.clear();
    _indices.clear();
    // Only now has every draw that could use these textures been issued.
    deleteDeadTextures();
}

void GlesRenderBackend::endFrame() {
    if (!useOwnContext()) return;
    // Must come before present, or the collected draws would miss this frame.
    flush();
    if (_ownContext) _ownContext->present();
}

bool GlesRenderBackend::readPixels(Image& out) {
    if (!useOwnContext() || !ownsCurrentContext()) return false;
    // Brings the draws collected so far into the surface, so the picture includes them even in the
    // middle of a frame.
    flush();
    Size size = getOutputSize();
    // Filled separately, so that `out` keeps its old contents when reading fails.
    Image picture;
    picture.width = static_cast<int>(size.width);
    picture.height = static_cast<int>(size.height);
    size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    picture.pixels.resize(rowBytes * static_cast<size_t>(picture.height));
    clearErrors();
    // Rows of four-byte pixels are multiples of 4, so GL adds no padding and each row takes
    // exactly rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads rows from the bottom; pictures keep them from the top.
    for (int top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(picture.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(top)),
                         picture.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(top + 1)),
                         picture.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(bottom)));
    out = std::move(picture);
    return true;
}

}  // namespace engine
