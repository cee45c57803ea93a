// An enemy's target and lock marks on its meter, and its charge glow.
#include <initializer_list>

#include "combat/EnemyStates.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/scene/Sprite.h"

namespace {

// The target mark turns in from three times its size; the lock mark from
// twice its size, half a turn back.
constexpr float kMarkTurnSeconds = 0.2f;
constexpr float kTargetMarkStartScale = 3;
constexpr float kTargetMarkTurnDegrees = 360;
constexpr float kLockMarkStartScale = 2;
constexpr float kLockMarkStartRotation = -180;
constexpr float kLockMarkTurnDegrees = 180;

// The tap mark and the tap ring swap this often while the enemy is targeted.
constexpr float kTapBlinkSeconds = 0.5f;
// The element square: scaled up to fill the mark, pulsing between opacity 100
// and 0; the pulse period is shorter when the attack favours the enemy's element.
constexpr float kElementSquareScale = 120;
constexpr uint8_t kElementSquarePulseOpacity = 100;
constexpr float kFavouredPulseSeconds = 0.25f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseFadeToShare = 0.7f;

// The glow reaches ten times its size at a full charge.
constexpr float kGlowScalePerCharge = 10;
constexpr float kGlowSeconds = 0.4f;

// The tap mark and the tap ring take each other's place.
void swapTapMarks(engine::Sprite* tapMark, engine::Sprite* tapRing) {
    const bool tapShown = tapMark->isVisible();
    tapMark->setOpacity(tapShown ? 0 : 255);
    tapMark->setVisible(!tapShown);
    tapRing->setOpacity(tapShown ? 255 : 0);
    tapRing->setVisible(tapShown);
}

}  // namespace

void EnemyStates::startTarget(int favouredElement) {
    if (targetMark) {
        targetMark->stopAllActions();
        targetMark->setOpacity(255);
        targetMark->setVisible(true);
        targetMark->setScale(kTargetMarkStartScale);
        targetMark->setRotation(0);
        targetMark->runAction(engine::FadeIn::create(kMarkTurnSeconds));
        targetMark->runAction(engine::ScaleTo::create(kMarkTurnSeconds, 1));
        targetMark->runAction(engine::RotateBy::create(kMarkTurnSeconds, kTargetMarkTurnDegrees));

        tapMark->setOpacity(255);
        tapMark->setVisible(true);
        tapRing->setOpacity(0);
        tapRing->setVisible(false);
        // The blink names the marks, not the enemy: the meter that holds them
        // may outlive the enemy by a frame.
        engine::Sprite* mark = tapMark;
        engine::Sprite* ring = tapRing;
        targetMark->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kTapBlinkSeconds),
            engine::CallFunc::create([mark, ring] { swapTapMarks(mark, ring); }))));

        const float period = favouredElement == element ? kFavouredPulseSeconds : kPulseSeconds;
        elementSquare->stopAllActions();
        elementSquare->setScale(kElementSquareScale);
        elementSquare->setVisible(true);
        elementSquare->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(kPulseFadeToShare * period, kElementSquarePulseOpacity),
                                     engine::FadeOut::create(period))));
    }
    targeted = true;
    statesFlash();
}

void EnemyStates::startTargetFlash() {
    if (tapMark) swapTapMarks(tapMark, tapRing);
}

void EnemyStates::endTarget() {
    if (targetMark) {
        targetMark->stopAllActions();
        targetMark->runAction(engine::ScaleTo::create(kMarkTurnSeconds, 0));
        elementSquare->stopAllActions();
        for (engine::Sprite* part : {tapMark, tapRing, elementSquare}) part->setVisible(false);
    }
    targeted = false;
}

void EnemyStates::startTargetLock() {
    if (lockMark) {
        lockMark->stopAllActions();
        lockMark->setScale(kLockMarkStartScale);
        lockMark->setRotation(kLockMarkStartRotation);
        lockMark->setOpacity(0);
        lockMark->runAction(engine::FadeIn::create(kMarkTurnSeconds));
        lockMark->runAction(engine::ScaleTo::create(kMarkTurnSeconds, 1));
        lockMark->runAction(engine::RotateBy::create(kMarkTurnSeconds, kLockMarkTurnDegrees));
    }
    targetLocked = true;
}

void EnemyStates::endTargetLock() {
    if (lockMark) lockMark->setOpacity(0);
    targetLocked = false;
}

void EnemyStates::ChargeRef(float charge) {
    if (!chargeGlow) return;
    chargeGlow->stopAllActions();
    chargeGlow->runAction(engine::ScaleTo::create(kGlowSeconds, kGlowScalePerCharge * charge));
}
