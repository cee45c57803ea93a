// The automatic player of `battle run --autoplay`: before each frame it looks
// at what the running scene shows and decides which touches to make, so that
// a battle reaches its end without scripted input.
//
// It plays one tap at a time: a touch that begins, is held for a few frames
// and ends at the same point. Today it answers the end-of-battle prompt
// ("TOUCH SCREEN") by tapping the middle of the surface.
#pragma once

#include <optional>
#include <vector>

#include "desktop/BattleSession.h"
#include "desktop/Touches.h"
#include "engine/base/Geometry.h"

namespace desktop {

class AutoPlayer {
public:
    explicit AutoPlayer(SurfaceSize surface) : _surface(surface) {}

    // The touches to make before the next frame.
    std::vector<Touch> touchesBeforeFrame();

    // Frames a tap is held, and frames the player waits after a tap before it
    // looks for the next one (the scene needs a moment to react).
    static constexpr int kHoldFrames = 3;
    static constexpr int kPauseFrames = 30;

private:
    // Where the player taps next, in surface pixels, if anywhere.
    std::optional<engine::Vec2> nextTapPoint() const;

    SurfaceSize _surface;
    std::optional<engine::Vec2> _pressed;
    int _framesToWait = 0;
};

}  // namespace desktop
