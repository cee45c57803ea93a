// The effects of hits on balls and enemies: the streak of a chain tap or a
// member's attack, the spark and ring of a hit on a weak element, and the
// fading copies of balls that join a completed chain or leave with it.
#include <cmath>
#include <numbers>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/EffectNodes.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace {

// Streaks: kind 2 (a member's attack) blinks with a flickering width and
// marks its target; any other kind fades.
constexpr int kAttackStreakKind = 2;
// An element of -1 leaves the streak in its picture's own colours; other values are looked up with
// getElementColor2.
constexpr int kNoTint = -1;
constexpr const char* kAttackStreakPicture = "rensa_g.jpg";
constexpr const char* kChainStreakPicture = "rensa.jpg";
constexpr float kAttackStreakWidth = 5;
constexpr float kChainStreakWidth = 3;
constexpr engine::Vec2 kStreakBase{0.5f, 0};
constexpr int kStreakZ = 500;
constexpr float kStreakSeconds = 0.5f;
constexpr unsigned kStreakBlinks = 10;
constexpr unsigned kFlickers = 5;
// Five rounds of two 0.05 s waits take 0.5 s, the same as kStreakSeconds, so the flicker and the
// blink beside it end together.
constexpr float kFlickerStepSeconds = 0.05f;
constexpr float kFlickerNarrow = 0.2f;
constexpr float kFlickerWiden = 10;
constexpr const char* kTargetMarkPicture = "hit_we.jpg";
constexpr float kTargetMarkScale = 2;
constexpr int kTargetMarkZ = 501;

// Weak-element hits: a spark that swells and darkens while it flickers, and a widening ring.
constexpr const char* kSparkPicture = "spled.png";
constexpr const char* kWeakRingPicture = "ring_wave_we.jpg";
constexpr int kSparkZ = 410;
constexpr int kWeakRingZ = 402;
constexpr float kSparkGrowSeconds = 0.2f;
constexpr float kSparkGrowEaseRate = 4;
constexpr float kSparkFadeSeconds = 0.3f;
constexpr float kSparkSwell = 1.5f;
constexpr float kSparkSwellEaseRate = 2;
constexpr float kSparkFlickerSeconds = 0.025f;
constexpr uint8_t kSparkFlickerOpacity = 100;
constexpr float kWeakRingSeconds = 0.4f;
constexpr float kWeakRingGrowth = 18;
constexpr float kWeakRingEaseRate = 2;
// The wait of 0.1 s and the fade of 0.3 s add up to kWeakRingSeconds, so the ring fades out just
// as it reaches full width. Change the three together.
constexpr float kWeakRingFadeAfter = 0.1f;
constexpr float kWeakRingFadeSeconds = 0.3f;

// Ball copies.
constexpr float kComboSetSeconds = 0.5f;
constexpr float kComboSetGrowth = 2;
constexpr int kComboRemoveZ = 400;
constexpr float kComboRemoveFadeSeconds = 0.5f;

// Degrees counter-clockwise from +x of the direction from `from` to `to`.
float directionDegrees(engine::Vec2 from, engine::Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
}

// Stretches one picture between two points: its base is pinned at `from`, its height scaled to the
// distance and its top turned towards `to`. The caller adds the actions and the parent.
engine::Sprite* streakTowards(engine::Vec2 from, engine::Vec2 to, int kind, int element) {
    const bool attack = kind == kAttackStreakKind;
    engine::Sprite* streak = effect_nodes::additivePicture(attack ? kAttackStreakPicture : kChainStreakPicture, from);
    streak->setAnchorPoint(kStreakBase);
    const float pictureHeight = streak->getContentSize().height;
    const float length = std::trunc(from.distance(to));
    streak->setScaleX(attack ? kAttackStreakWidth : kChainStreakWidth);
    // A distance of 250.7 is cut to 250, so a picture 50 high gets a scale of 5. A height of zero
    // cannot be divided by, and the streak then gets no length.
    streak->setScaleY(pictureHeight > 0 ? length / pictureHeight : 0);
    // The unturned picture points up, hence the 90 taken off. A target straight up gives 90 - 90 =
    // 0; one to the right gives 0 - 90 = -90, which the minus sign makes 90.
    streak->setRotation(-std::trunc(directionDegrees(from, to) - 90));
    streak->setOpacity(255);
    if (element != kNoTint) streak->setColor(BallSprite::getElementColor2(element));
    return streak;
}

// Five times: the first width, narrowed, then widened past it.
engine::FiniteTimeAction* widthFlicker(float scaleX, float scaleY) {
    // Each round first sets the starting scale again, as the two ScaleBy steps together multiply
    // the width by 0.2 * 10 = 2 and would otherwise double it round after round. An attack streak
    // goes from 5 to 1 to 10; the factor 1 leaves its length alone.
    return engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(0, scaleX, scaleY),
                                 engine::DelayTime::create(kFlickerStepSeconds),
                                 engine::ScaleBy::create(0, kFlickerNarrow, 1),
                                 engine::DelayTime::create(kFlickerStepSeconds),
                                 engine::ScaleBy::create(0, kFlickerWiden, 1)),
        kFlickers);
}

// A picture of `ball` as it looks, standing still: a ball set up afresh from
// its role, element and side. It is marked spent, since nothing may take it
// for a ball on the field.
BallSprite* stillCopyOf(const BallSprite& ball, engine::Vec2 point) {
    BallSprite* copy = BallSprite::create();
    copy->getBallSprite(ball.enemyType, ball.enemyNumber, ball.playerBall, move_type::kHoming, nullptr, ball.side,
                        ball.ballElement, false);
    // Ends whatever actions the set-up may have started, so that just the ones the callers add
    // afterwards run on the copy.
    copy->stopAllActions();
    copy->hit = true;
    copy->setPosition(point);
    copy->setOpacity(255);
    return copy;
}

}  // namespace

void QuestBattle::setSpeedHitEffect(engine::Vec2 from, engine::Vec2 to, int kind, int element) {
    engine::Sprite* streak = streakTowards(from, to, kind, element);
    if (kind == kAttackStreakKind) {
        // The blink and the flicker run side by side and the removal follows the pair. The flicker
        // is given the scales that streakTowards worked out, so the length is kept.
        streak->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::Blink::create(kStreakSeconds, kStreakBlinks),
                                  widthFlicker(streak->getScaleX(), streak->getScaleY())),
            effect_nodes::removal(streak)));
        engine::Sprite* mark = effect_nodes::additivePicture(kTargetMarkPicture, to);
        mark->setScale(kTargetMarkScale);
        mark->runAction(engine::Sequence::create(engine::Blink::create(kStreakSeconds, kStreakBlinks),
                                                 effect_nodes::removal(mark)));
        addChild(streak, kStreakZ);
        addChild(mark, kTargetMarkZ);
        return;
    }
    streak->runAction(engine::Sequence::create(engine::FadeOut::create(kStreakSeconds), effect_nodes::removal(streak)));
    addChild(streak, kStreakZ);
}

void QuestBattle::setWeakElementEffect(engine::Vec2 point, int element) {
    const engine::Color3B tint = BallSprite::getElementColor2(element);
    engine::Sprite* spark = effect_nodes::additivePicture(kSparkPicture, point);
    spark->setScale(0);
    spark->setOpacity(255);
    spark->setColor(tint);
    // The size falls between 3.0 and 4.9 and the lag is 0, 0.1 or 0.2 s, so the sparks of several
    // hits differ. The cast comes before the division; in whole numbers the tenths would be lost.
    const float size = static_cast<float>(effect_nodes::randomBelow(20) + 30) / 10;
    const float lag = static_cast<float>(effect_nodes::randomBelow(3)) / 10;
    // The lag counts twice, as the wait and as extra time for the darkening: with no lag the spark
    // lasts 0.2 + 0.3 = 0.5 s, with 0.2 s of lag 0.2 + 0.2 + 0.5 = 0.9 s.
    spark->runAction(engine::Sequence::create(
        engine::DelayTime::create(lag),
        engine::EaseOut::create(engine::ScaleTo::create(kSparkGrowSeconds, size), kSparkGrowEaseRate),
        engine::Spawn::create(
            engine::TintTo::create(lag + kSparkFadeSeconds, engine::Color3B::black()),
            engine::EaseIn::create(engine::ScaleTo::create(lag + kSparkFadeSeconds, size + kSparkSwell),
                                   kSparkSwellEaseRate)),
        effect_nodes::removal(spark)));
    // This loop has no end of its own and stops when the sequence above removes the spark. It
    // takes over the opacity, so the spark is put out through its tint instead of a fade.
    spark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0, kSparkFlickerOpacity), engine::DelayTime::create(kSparkFlickerSeconds),
        engine::FadeTo::create(0, 255), engine::DelayTime::create(kSparkFlickerSeconds))));

    engine::Sprite* ring = effect_nodes::additivePicture(kWeakRingPicture, point);
    ring->setColor(tint);
    ring->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseOut::create(engine::ScaleBy::create(kWeakRingSeconds, kWeakRingGrowth), kWeakRingEaseRate),
            engine::Sequence::create(engine::DelayTime::create(kWeakRingFadeAfter),
                                     engine::FadeOut::create(kWeakRingFadeSeconds))),
        effect_nodes::removal(ring)));
    addChild(spark, kSparkZ);
    addChild(ring, kWeakRingZ);
}

void QuestBattle::setComboSetEffect(BallSprite* ball, engine::Vec2 point) {
    if (!ball) return;
    BallSprite* copy = stillCopyOf(*ball, point);
    copy->setRotation(ball->getRotation());
    // The growth and the fade below are separate actions of the same 0.5 s, so the copy is removed
    // as both finish.
    copy->runAction(engine::Sequence::create(engine::ScaleBy::create(kComboSetSeconds, kComboSetGrowth),
                                             effect_nodes::removal(copy)));
    copy->runAction(engine::FadeOut::create(kComboSetSeconds));
    // One above the ball's own z, so the swelling copy covers the ball it was made from.
    addChild(copy, ball->getZOrder() + 1);
}

void QuestBattle::setComboRemoveEffect(BallSprite* ball, engine::Vec2 point) {
    if (!ball) return;
    BallSprite* copy = stillCopyOf(*ball, point);
    // The explosion comes first in the sequence and takes its place from the copy, so it needs
    // nothing from the original ball once the copy is made.
    copy->runAction(engine::Sequence::create(
        engine::CallFuncN::create([this](engine::Node* node) { setExplosion(node->getPosition()); }),
        engine::FadeOut::create(kComboRemoveFadeSeconds), effect_nodes::removal(copy)));
    addChild(copy, kComboRemoveZ);
}
