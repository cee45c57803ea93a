// The enemies' light effects: the charge lines that show how far the turn
// has run, an enemy's beam, and the white flash over the whole screen.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/EffectNodes.h"
#include "quest/QuestBattle.h"

namespace {

// The charge line shows brighter as the turn runs: fully bright from half of it.
constexpr const char* kChargePicture = "line_02.jpg";
constexpr int kChargeZ = 155;
constexpr float kChargeBrightening = 2;
constexpr float kChargeShrinkSeconds = 0.8f;

// The beam: a turning cross that flashes out and in, and a ring that widens.
constexpr const char* kCrossPicture = "cross_half.jpg";
constexpr const char* kBeamRingPicture = "ring_half.jpg";
constexpr int kBeamZ = 410;
constexpr float kCrossScale = 0.5f;
constexpr float kCrossTurnSeconds = 0.3f;
constexpr float kCrossTurnDegrees = 180;
constexpr float kCrossFlashScale = 15;
constexpr float kCrossFlashSeconds = 0.1f;
constexpr float kBeamRingScale = 20;
constexpr float kBeamRingSeconds = 0.2f;

// The flash: a black veil for a moment, then white over it.
constexpr const char* kWhitePicture = "white1x1.png";
constexpr const char* kBlackPicture = "black1x1.png";
constexpr engine::Vec2 kScreenCentre{320, 480};
constexpr float kScreenWidth = 640, kScreenHeight = 960;
constexpr int kWhiteZ = 401;
constexpr int kBlackZ = 400;
constexpr float kWhiteAfterSeconds = 0.1f;
constexpr float kWhiteInSeconds = 0.2f;
constexpr float kWhiteOutSeconds = 0.5f;
constexpr float kBlackInSeconds = 0.1f;

// The opacity of a charge line: 0 (and for a charge that is no number) to 255.
uint8_t chargeOpacity(float charge) {
    const float share = std::clamp(kChargeBrightening * charge, 0.0f, 1.0f);
    return std::isnan(share) ? 0 : static_cast<uint8_t>(share * 255);
}

engine::Sprite* screenVeil(const char* picture, engine::Vec2 centre) {
    engine::Sprite* veil = effect_nodes::picture(picture, centre);
    veil->setScale(kScreenWidth, kScreenHeight);
    veil->setOpacity(0);
    return veil;
}

}  // namespace

void QuestBattle::setEnemyCharge2(engine::Vec2 point, float charge, float scale) {
    engine::Sprite* line = effect_nodes::additivePicture(kChargePicture, point);
    line->setScale(scale);
    line->setOpacity(chargeOpacity(charge));
    line->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kChargeShrinkSeconds, 0), effect_nodes::removal(line)));
    addChild(line, kChargeZ);
}

void QuestBattle::setEnemyBeam(engine::Vec2 point) {
    engine::Sprite* cross = effect_nodes::additivePicture(kCrossPicture, point);
    cross->setScale(kCrossScale);
    cross->runAction(engine::RepeatForever::create(engine::RotateBy::create(kCrossTurnSeconds, kCrossTurnDegrees)));
    cross->runAction(engine::Sequence::create(engine::ScaleTo::create(kCrossFlashSeconds, kCrossFlashScale),
                                              engine::ScaleTo::create(kCrossFlashSeconds, 0),
                                              effect_nodes::removal(cross)));
    engine::Sprite* ring = effect_nodes::additivePicture(kBeamRingPicture, point);
    ring->setScale(0);
    ring->runAction(engine::Sequence::create(engine::ScaleTo::create(kBeamRingSeconds, kBeamRingScale),
                                             effect_nodes::removal(ring)));
    addChild(cross, kBeamZ);
    addChild(ring, kBeamZ);
}

void QuestBattle::setEnemyBeam_Flash() {
    engine::Sprite* white = screenVeil(kWhitePicture, kScreenCentre);
    white->runAction(engine::Sequence::create(engine::DelayTime::create(kWhiteAfterSeconds),
                                              engine::FadeIn::create(kWhiteInSeconds),
                                              engine::FadeOut::create(kWhiteOutSeconds), effect_nodes::removal(white)));
    engine::Sprite* black = screenVeil(kBlackPicture, kScreenCentre);
    black->runAction(
        engine::Sequence::create(engine::FadeIn::create(kBlackInSeconds), effect_nodes::removal(black)));
    addChild(white, kWhiteZ);
    addChild(black, kBlackZ);
}
