// The lists the frame pass fills and empties every frame, kept from frame to
// frame with their capacity so that a frame in steady state allocates
// nothing. Each list is empty outside the step that uses it.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

class BallSprite;
class TapSprite;

struct FramePassScratch {
    FramePassScratch();
    ~FramePassScratch();

    // The walks' holds on the taps and on the balls (the engine's walk rule).
    std::vector<engine::RefPtr<engine::Ref>> tapWalk;
    std::vector<engine::RefPtr<engine::Ref>> ballWalk;
    // The balls one tap is tested against, and the hold on those still to
    // be tested once the tap has hit one (its effects may take balls off).
    std::vector<BallSprite*> tapCandidates;
    std::vector<engine::RefPtr<BallSprite>> heldCandidates;
    // What the tap pass takes off (bonus items tapped; spent taps) and the
    // balls the ball pass takes off.
    std::vector<engine::RefPtr<BallSprite>> tappedBalls;
    std::vector<engine::RefPtr<TapSprite>> spentTaps;
    std::vector<engine::RefPtr<BallSprite>> leavingBalls;
};
