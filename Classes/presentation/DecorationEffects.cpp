// Sparkles on a dropped item's picture: twinkles scattered over it for as
// long as it shows, and the ring of twelve that marks a rare drop once. The
// sparkles are the picture's children and live as long as it does.
#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/EffectNodes.h"
#include "quest/QuestBattle.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kSparklePicture = "kirakira.jpg";
constexpr int kSparkleZ = 1;

// Twinkles: the later half starts 0.7 s later and a little turned, so the
// two halves do not twinkle together.
constexpr float kLateStartSeconds = 0.7f;
constexpr float kLateTurn = 0.05f * kPi;
constexpr float kInnerShare = 0.7f;
constexpr float kOuterShare = 0.3f;
constexpr float kTwinkleFadeSeconds = 0.2f;
constexpr float kTwinkleGrowSeconds = 0.3f;
constexpr float kTwinkleScale = 1.0f;
constexpr float kTwinkleShrinkSeconds = 0.1f;
constexpr float kTwinkleShrunkScale = 0.4f;
constexpr int kHundredths = 100;
constexpr float kMaxHundredths = 1e9f;

// The rare ring: twelve yellow sparkles lit one after another, each shrinking away.
constexpr int kRingSparkles = 12;
constexpr float kRingStepDegrees = 30;
constexpr engine::Color3B kRingColour{255, 255, 0};
constexpr float kRingStepSeconds = 0.05f;
constexpr float kRingShrinkSeconds = 0.3f;
constexpr float kRingShrink = 0.01f;

// Whole hundredths of a second in `seconds`; 0 for a time that is no positive number.
int wholeHundredths(float seconds) {
    const float hundredths = seconds * kHundredths;
    return hundredths >= 1 && hundredths < kMaxHundredths ? static_cast<int>(hundredths) : 0;
}

engine::Sprite* hiddenSparkle(engine::Node* picture, engine::Vec2 position) {
    engine::Sprite* sparkle = effect_nodes::additivePicture(kSparklePicture, position);
    sparkle->setVisible(false);
    picture->addChild(sparkle, kSparkleZ);
    return sparkle;
}

}  // namespace

void QuestBattle::setDecorationLight(engine::Node* picture, int count, float step) {
    if (!picture || count < 1) return;
    const engine::Size size = picture->getContentSize();
    const int radius = static_cast<int>(size.width / 2);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    const float angleStep = 2 * kPi / static_cast<float>(count);
    const float period = step * static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const bool late = i > count / 2;
        float delay = static_cast<float>(effect_nodes::randomBelow(wholeHundredths(period))) / kHundredths;
        if (late) delay += kLateStartSeconds;
        const float angle = angleStep * (static_cast<float>(i) + 0.5f) + (late ? kLateTurn : 0);
        const float distance = std::trunc(kInnerShare * static_cast<float>(effect_nodes::randomBelow(radius)) +
                                          kOuterShare * static_cast<float>(radius));
        engine::Sprite* sparkle =
            hiddenSparkle(picture, centre + engine::Vec2(std::cos(angle), std::sin(angle)) * distance);
        sparkle->setScale(0);
        sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::Show::create(),
            engine::Spawn::create(engine::Sequence::create(engine::FadeIn::create(kTwinkleFadeSeconds),
                                                           engine::FadeOut::create(kTwinkleFadeSeconds)),
                                  engine::Sequence::create(engine::ScaleTo::create(kTwinkleGrowSeconds, kTwinkleScale),
                                                           engine::ScaleTo::create(kTwinkleShrinkSeconds,
                                                                                   kTwinkleShrunkScale))),
            engine::Hide::create())));
    }
}

void QuestBattle::setDecorationLight2(engine::Node* picture) {
    if (!picture) return;
    const engine::Size size = picture->getContentSize();
    const float radius = std::trunc(size.width / 2);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    for (int i = 0; i < kRingSparkles; ++i) {
        const float angle = static_cast<float>(i) * kRingStepDegrees * kPi / 180;
        engine::Sprite* sparkle =
            hiddenSparkle(picture, centre + engine::Vec2(std::cos(angle), std::sin(angle)) * radius);
        sparkle->setColor(kRingColour);
        sparkle->runAction(engine::Sequence::create(
            engine::DelayTime::create(kRingStepSeconds * static_cast<float>(i)), engine::Show::create(),
            engine::ScaleBy::create(kRingShrinkSeconds, kRingShrink), engine::Hide::create()));
    }
}
