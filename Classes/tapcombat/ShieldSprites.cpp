/*
 * Blinks one marker per lane in the colours of the elements flagged in laneFlags. update counts
 * ticks and now and then asks nextElement for each lane's next flagged element, which it keeps in
 * laneElement and uses to colour or hide the marker. laneCursor remembers where each lane's search
 * stopped, so the cycle continues from there.
 */
#include "tapcombat/ShieldSprites.h"

#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tapcombat/BallSprite.h"

namespace {

constexpr unsigned kBatchCapacity = 16;
// Lane markers stand at 1/6, 3/6 and 5/6 of the width.
constexpr float kLaneXSixths[ShieldSprites::kLaneCount] = {1, 3, 5};
constexpr int kFirstElement = 1;
constexpr int kLastElement = 5;
// The counter runs from 0 to 5 and wraps on the sixth update.
constexpr int kTicksPerElement = 5;
const engine::Color3B kDimmed{60, 60, 60};

}  // namespace

ShieldSprites* ShieldSprites::create(engine::Size size) {
    auto* display = new ShieldSprites();
    display->buildLanes(size);
    display->autorelease();
    return display;
}

ShieldSprites::~ShieldSprites() = default;

void ShieldSprites::buildLanes(engine::Size size) {
    // A missing picture leaves a batch without texture; the markers still draw their own.
    initWithTexture(engine::TextureCache::shared().addImage("bari.png"), kBatchCapacity);
    setContentSize(size);
    setAnchorPoint({0, 0});
    // update shows and hides only the markers, so the display itself stays hidden until other code
    // makes it visible.
    setVisible(false);
    for (int lane = 0; lane < kLaneCount; ++lane) {
        auto* marker = engine::Sprite::create("bari.png");
        // A width of 600 puts the markers at 100, 300 and 500.
        marker->setPosition(size.width / 6 * kLaneXSixths[lane], size.height * 0.5f);
        marker->setVisible(false);
        addChild(marker);
        laneSprites[lane] = marker;
    }
}

int ShieldSprites::nextElement(int lane) {
    if (lane < 0 || lane >= kLaneCount) return kNoElement;
    int element = laneCursor[lane];
    // Five steps test every element once, the cursor's own last, so a lone element is found again.
    // With elements 1 and 3 flagged and the cursor at 3, the search tries 4, 5 and then 1.
    for (int step = 0; step < kLastElement; ++step) {
        element = element >= kLastElement ? kFirstElement : element + 1;
        if (laneFlags[lane][element]) {
            laneCursor[lane] = element;
            return element;
        }
    }
    return kNoElement;
}

void ShieldSprites::update(float) {
    if (++tick > kTicksPerElement) {
        tick = 0;
        for (int lane = 0; lane < kLaneCount; ++lane) laneElement[lane] = nextElement(lane);
    }
    for (int lane = 0; lane < kLaneCount; ++lane) {
        engine::Sprite* marker = laneSprites[lane];
        // Lanes change element on tick 0, an even tick, so the new colour, or the hiding of an
        // emptied lane, appears one tick later.
        if (tick % 2 == 0) {
            if (marker->isVisible()) marker->setColor(kDimmed);
        } else if (laneElement[lane] == kNoElement) {
            marker->setVisible(false);
        } else {
            marker->setColor(BallSprite::getElementColor2(laneElement[lane]));
            marker->setVisible(true);
        }
    }
}
