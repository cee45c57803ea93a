// The shield lane display on the bottom line: one marker per lane that cycles
// through the elements shielded in that lane.
#pragma once

#include "engine/base/Geometry.h"
// SpriteBatchNode.h defines its texture setter inline and needs the full type.
#include "engine/core/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"

namespace engine {
class Sprite;
}

class ShieldSprites : public engine::SpriteBatchNode {
public:
    static constexpr int kLaneCount = 3;
    static constexpr int kElementRows = 10;
    static constexpr int kNoElement = -1;

    // A hidden display of `size`, anchored at its bottom left, with every lane empty.
    static ShieldSprites* create(engine::Size size);
    ~ShieldSprites() override;

    // The next shielded element of the lane after its cursor (wrapping once to
    // element 1), which becomes the cursor; -1 when the lane has none.
    int nextElement(int lane);
    // One display tick: dims the markers on even ticks, colours them on odd
    // ones, and moves every lane to its next element every sixth tick.
    void update(float dt) override;

    bool laneFlags[kLaneCount][kElementRows] = {};
    int laneCursor[kLaneCount] = {};
    int laneElement[kLaneCount] = {kNoElement, kNoElement, kNoElement};
    int tick = 0;
    engine::Sprite* laneSprites[kLaneCount] = {};

private:
    void buildLanes(engine::Size size);
};
