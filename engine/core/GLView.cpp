/*
 * Fits a design area into the host's surface and turns surface touches into design coordinates for
 * the director's touch dispatcher. Either size change recomputes the shared scale, from which the
 * viewport and the touch conversion are derived, so drawing and input agree.
 */
#include "engine/core/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

namespace {
// NaN and infinity are refused as well as zero, which keeps both sizes usable in the divisions of
// updateScale.
bool isUsableSize(float width, float height) {
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}
}  // namespace

GLView* GLView::sharedOpenGLView() {
    // Holds its own reference for the life of the process; the director only borrows it.
    static GLView* view = new GLView();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    if (!isUsableSize(width, height)) {
        logWarning("GLView: ignoring unusable frame size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    _frameSize = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    (void)policy;  // ShowAll is the only policy.
    if (!isUsableSize(width, height)) {
        logWarning("GLView: ignoring unusable design size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    _designSize = Size(width, height);
    updateScale();
}

void GLView::updateScale() {
    // The smaller ratio makes both sides fit: a 1280 by 2400 frame over 640 by 960 gives min(2,
    // 2.5) = 2, and getViewPortRect then leaves bars of 240 above and below.
    _scale = std::min(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
}

Rect GLView::getViewPortRect() const {
    float width = _designSize.width * _scale;
    float height = _designSize.height * _scale;
    // The bars are split evenly, so the offset is the same from the top or the bottom.
    return Rect((_frameSize.width - width) * 0.5f, (_frameSize.height - height) * 0.5f, width, height);
}

Vec2 GLView::convertToDesign(Vec2 surfacePoint) const {
    Rect viewport = getViewPortRect();
    // In a 1280 by 2400 frame over a 640 by 960 design, a touch at (640, 240) has yUp 2160 and
    // lands on (320, 960), the top edge of the design area.
    float yUp = _frameSize.height - surfacePoint.y;
    return Vec2((surfacePoint.x - viewport.origin.x) / _scale, (yUp - viewport.origin.y) / _scale);
}

void GLView::handleTouchBegan(int id, float x, float y) { dispatchTouch(TouchPhase::Began, id, x, y); }

void GLView::handleTouchMoved(int id, float x, float y) { dispatchTouch(TouchPhase::Moved, id, x, y); }

void GLView::handleTouchEnded(int id, float x, float y) { dispatchTouch(TouchPhase::Ended, id, x, y); }

void GLView::handleTouchCancelled(int id, float x, float y) { dispatchTouch(TouchPhase::Cancelled, id, x, y); }

void GLView::dispatchTouch(TouchPhase phase, int id, float x, float y) {
    // Checked before conversion, since NaN would pass through the arithmetic into the dispatched
    // position.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        logWarningOnce("GLView: ignoring a touch at a non-finite position");
        return;
    }
    Director::getInstance()->getTouchDispatcher().dispatch(phase, id, convertToDesign(Vec2(x, y)));
}

}  // namespace engine
