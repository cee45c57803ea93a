/*
 * Makes a GL ES 2 context on a pbuffer and reads its pixels back as a picture whose first row is
 * the top one.
 */
#include "gles/HostGlContext.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace gles_test {

HostGlContext::HostGlContext(int width, int height)
    : _context(engine::EglPbufferContext::create(width, height)), _width(width), _height(height) {
    if (!_context) _error = "cannot make a GL ES 2 context on a pbuffer";
}

engine::Image HostGlContext::readPixels() const {
    engine::Image picture;
    picture.width = _width;
    picture.height = _height;
    size_t rowBytes = static_cast<size_t>(_width) * 4;
    std::string rows(rowBytes * static_cast<size_t>(_height), '\0');
    // A row of four-byte pixels is a multiple of four long, so GL pads nothing and rows lie
    // exactly rowBytes apart.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    picture.pixels.resize(rows.size());
    // With _height 960, picture row 0 is copied from GL row 959.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&picture.pixels[rowBytes * static_cast<size_t>(y)],
                    &rows[rowBytes * static_cast<size_t>(_height - 1 - y)], rowBytes);
    return picture;
}

}  // namespace gles_test
