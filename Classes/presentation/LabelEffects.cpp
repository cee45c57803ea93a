// Numbers, words and praise pictures that rise and fade over the battle: the
// damage numbers, "GUTS!", the praise at a broken ball, the miss/accept label
// of a chain run and the weak-element caption over an enemy.
#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/base/FormattedText.h"
#include "engine/scene/Sprite.h"
#include "presentation/EffectNodes.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/SharedEffects.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace {

// Damage numbers fly out and pop, then stay a moment.
constexpr float kDamageFontSize = 30;
constexpr int kDamageZ = 420;
constexpr float kDamageScale = 1.2f;
constexpr float kDamagePopScale = 2.2f;
constexpr float kDamageFlight = 70;
constexpr float kDamageFlightSeconds = 0.2f;
constexpr float kDamageStaySeconds = 0.8f;
constexpr float kDamageSettleSeconds = 0.1f;
// Direction 0 flies straight up.
constexpr int kUpDegrees = 90;
constexpr int kFullTurnDegrees = 360;

// Words and praise rise while they fade in their second half.
constexpr float kWordFontSize = 15;
constexpr float kWordScale = 2;
constexpr int kRisingZ = 400;
constexpr float kRise = 100;
constexpr float kRiseSeconds = 0.8f;
constexpr float kRiseFadeAfter = 0.4f;
constexpr float kRiseFadeSeconds = 0.4f;

// Praise kinds: 1 "great", 2 "excellent", any other "nice".
constexpr const char* kNicePicture = "nice.png";
constexpr const char* kGreatPicture = "great.png";
constexpr const char* kExcellentPicture = "excellent.png";

// The weak-element caption hops once, then fades; one per enemy at a time.
constexpr const char* kWeakCaptionPicture = "crit_label.png";
constexpr int kWeakCaptionTagBase = 9910;
constexpr int kWeakCaptionZ = 425;
constexpr float kHop = 50;
constexpr float kHopSeconds = 0.1f;
constexpr float kWeakCaptionStaySeconds = 0.5f;
constexpr float kWeakCaptionFadeSeconds = 0.2f;

engine::FiniteTimeAction* riseThenFade() {
    return engine::Sequence::create(engine::DelayTime::create(kRiseFadeAfter),
                                    engine::FadeOut::create(kRiseFadeSeconds));
}

// The label's text goes before the label does, so no picture of it lingers.
engine::FiniteTimeAction* clearAndRemove(engine::Label* label) {
    return engine::Sequence::create(
        engine::CallFuncN::create([](engine::Node* node) { static_cast<engine::Label*>(node)->setString(""); }),
        effect_nodes::removal(label));
}

}  // namespace

namespace battle_effects {

void setDamageLabelEffect(engine::Node* parent, engine::Vec2 point, int damage, int element, int direction,
                          float scale) {
    if (!parent) return;
    OutlinedLabel* label = effect_nodes::elementLabel(engine::formattedText(" %d ", damage), kDamageFontSize, element);
    label->setPosition(point);
    label->setOpacity(255);
    label->setScale(kDamageScale * scale);
    const float angle = static_cast<float>((direction % kFullTurnDegrees + kUpDegrees) % kFullTurnDegrees) *
                        std::numbers::pi_v<float> / 180;
    const engine::Vec2 flight(kDamageFlight * std::cos(angle), kDamageFlight * std::sin(angle));
    label->runAction(engine::Sequence::create(engine::MoveBy::create(kDamageFlightSeconds, flight),
                                              engine::DelayTime::create(kDamageStaySeconds),
                                              effect_nodes::removal(label)));
    label->runAction(engine::Sequence::create(engine::ScaleBy::create(kDamageFlightSeconds, kDamagePopScale * scale),
                                              engine::ScaleTo::create(kDamageSettleSeconds, kDamageScale * scale)));
    parent->addChild(label, kDamageZ);
}

}  // namespace battle_effects

void QuestBattle::setDamageLabelEffect(engine::Node* parent, engine::Vec2 point, int damage, int element,
                                       int direction, float scale) {
    battle_effects::setDamageLabelEffect(parent, point, damage, element, direction, scale);
}

void QuestBattle::setMissLabelEffect(const std::string& text, engine::Vec2 point, float scale, int element) {
    OutlinedLabel* label = effect_nodes::elementLabel(text, kWordFontSize, element);
    label->setPosition(point);
    label->setScale(kWordScale * scale);
    label->runAction(engine::Sequence::create(engine::MoveBy::create(kRiseSeconds, {0, kRise}), clearAndRemove(label)));
    // The label's opacity carries to its copy, so one fade fades both.
    label->runAction(riseThenFade());
    addChild(label, kRisingZ);
}

void QuestBattle::setMissSpriteEffect(int kind, engine::Vec2 point, float scale, int element) {
    const char* picture = kind == 1 ? kGreatPicture : kind == 2 ? kExcellentPicture : kNicePicture;
    engine::Sprite* praise = effect_nodes::picture(picture, point);
    praise->setScale(scale);
    praise->setColor(BallSprite::getElementColor(element));
    praise->runAction(
        engine::Sequence::create(engine::MoveBy::create(kRiseSeconds, {0, kRise}), effect_nodes::removal(praise)));
    praise->runAction(riseThenFade());
    addChild(praise, kRisingZ);
}

void QuestBattle::setMissOrAcceptLabelEffect(bool accept, bool visible) {
    if (!hud.missLabel) return;
    hud.missLabel->setString(accept ? "ACCEPT" : "MISS");
    hud.missLabel->setVisible(visible);
}

void QuestBattle::setWeakElementEffect_Label(engine::Vec2 point, int enemyIndex) {
    const int tag = kWeakCaptionTagBase + enemyIndex;
    if (getChildByTag(tag)) return;
    engine::Sprite* caption = effect_nodes::picture(kWeakCaptionPicture, point);
    caption->setOpacity(255);
    caption->runAction(engine::Sequence::create(engine::DelayTime::create(kWeakCaptionStaySeconds),
                                                engine::FadeOut::create(kWeakCaptionFadeSeconds),
                                                effect_nodes::removal(caption)));
    caption->runAction(engine::Sequence::create(engine::MoveBy::create(kHopSeconds, {0, kHop}),
                                                engine::MoveBy::create(kHopSeconds, {0, -kHop})));
    addChild(caption, kWeakCaptionZ, tag);
}
