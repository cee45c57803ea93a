// The view the director draws into: surface size, design resolution, touches.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

enum class ResolutionPolicy {
    // The whole design area is visible, scaled uniformly, with bars where the aspects differ.
    ShowAll,
};

class GLView : public Ref {
public:
    // The process-wide view the host's surface belongs to.
    static GLView* sharedOpenGLView();

    // Sizes that are not positive and finite are refused with a warning.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    float getScale() const { return _scale; }
    // The rectangle of the surface (pixels, origin bottom left) that shows the design area.
    Rect getViewPortRect() const;

    // Surface pixels (origin top left, y down) to design points (origin bottom left, y up).
    Vec2 convertToDesign(Vec2 surfacePoint) const;

    // Touch input in surface pixels, one touch per call, handed to the
    // director's touch dispatcher in design points. Touches in the bars are
    // delivered too (outside 0..640 or 0..960); non-finite ones are dropped.
    void handleTouchBegan(int id, float x, float y);
    void handleTouchMoved(int id, float x, float y);
    void handleTouchEnded(int id, float x, float y);
    void handleTouchCancelled(int id, float x, float y);

private:
    void updateScale();
    void dispatchTouch(TouchPhase phase, int id, float x, float y);
    Size _frameSize{640, 960};
    Size _designSize{640, 960};
    float _scale = 1;
};

}  // namespace engine
