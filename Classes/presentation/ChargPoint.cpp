/*
 * Shows a row of three lamps that fill as charges of one element follow each other. chargeLamp
 * picks the lamp from lampElements, and setLampColor records the element and animates the sprite.
 * init must have filled lamps before any other method but lampClear is used.
 */
#include "presentation/ChargPoint.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "tapcombat/BallSprite.h"

namespace {
constexpr const char* kBasePicture = "chargeM.png";
constexpr const char* kLampPicture = "chargeM_N.png";
constexpr float kLampGap = 3;
constexpr float kLightUpSeconds = 0.2f;
const engine::Color3B kLampOffColour{0, 0, 0};
}  // namespace

ChargPoint* ChargPoint::create() { return engine::createWithInit<ChargPoint>(); }

bool ChargPoint::init() {
    auto* base = engine::Sprite::create(kBasePicture);
    base->setPosition(0, 0);
    addChild(base);
    lamps = engine::Array::create();
    // Lamps left of, at and right of the centre.
    for (int slot = -1; slot <= 1; ++slot) {
        auto* lamp = engine::Sprite::create(kLampPicture);
        float width = lamp->getContentSize().width;
        // With the anchor on the left edge, a lamp grows rightwards. For a width of 20 the left
        // edges lie at -33, -10 and 13.
        lamp->setPosition((width + kLampGap) * float(slot) - width * 0.5f, 0);
        lamp->setAnchorPoint(engine::Vec2(0, 0.5f));
        lampClear(lamp);
        addChild(lamp);
        lamps->addObject(lamp);
    }
    return true;
}

void ChargPoint::lampClear(engine::Sprite* lamp) {
    if (!lamp) return;
    lamp->stopAllActions();
    lamp->setScaleX(0);
    lamp->setColor(kLampOffColour);
}

void ChargPoint::setLampColor(int element, size_t index) {
    auto* lamp = lamps->at<engine::Sprite>(index);
    if (!lamp) return;
    lampElements[index] = element;
    // Clearing comes first because it resets the colour to black and the width to zero, from which
    // the lamp grows.
    lampClear(lamp);
    lamp->setColor(BallSprite::getElementColor2(element));
    lamp->runAction(engine::ScaleTo::create(kLightUpSeconds, 1, 1));
}

void ChargPoint::lampAllClear() {
    for (size_t i = 0; i < kLampCount; ++i) {
        lampElements[i] = 0;
        lampClear(lamps->at<engine::Sprite>(i));
    }
}

void ChargPoint::chargeLamp(int element) {
    for (size_t i = 0; i < kLampCount; ++i) {
        // With 2, 2, 0 showing, a charge of 2 lights the third lamp, while a 3 differs at the
        // first and restarts the row.
        if (lampElements[i] != element) {
            if (i == 0) lampAllClear();
            setLampColor(element, i);
            return;
        }
    }
    // All three already show the element: start the row again.
    lampAllClear();
    setLampColor(element, 0);
}
