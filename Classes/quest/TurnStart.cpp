// The turn start: three seconds in which the turn time display rolls and
// settles on the turn's time limit and the stage banners slide away; then the
// tap phase begins.
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"

namespace {

constexpr float kTurnStartSeconds = 3.0f;
constexpr float kRollingDisplaySeconds = 0.5f;
// The rolling display shows a random value below 100.0.
constexpr uint32_t kRollingRange = 1000;
// Random integers from 0 to 999 become 0.0 to 99.9, which fits the two digits and one decimal of
// the display.
constexpr float kRollingDivisor = 10.0f;

constexpr float kBannerSlideSeconds = 0.3f;
constexpr float kBannerSlideEaseRate = 5;
constexpr float kBannerSlideDistance = 320;

}  // namespace

void QuestBattle::Start_TurnStart() {
    phase.battlePhase = phase::kTurnStart;
    phase.resumeWithTurnStart = false;
    turn.attackActive = false;
    setTurnStartSchedule(true);

    phase.phaseTimer = 0;
    turn.damageCutTimer = 0;

    // The time display is white again.
    phase.timeFlashState = true;
    timeFlash(false);
    if (hud.dangerBeam) hud.dangerBeam->setVisible(false);
    setTimeFlashSchedule(false);
    bonusTurnStart();
}

void QuestBattle::doTurnStart(float dt) {
    setTurnStartSchedule(true);
    phase.phaseTimer += dt;

    if (phase.phaseTimer <= kRollingDisplaySeconds)
        showTurnTime(static_cast<float>(engine::Random::shared().next() % kRollingRange) / kRollingDivisor);
    else
        showTurnTime(stage.turnTimeLimit);

    if (phase.phaseTimer <= kTurnStartSeconds) return;

    stage.stageTurn += 1;
    if (hud.battleBanner && hud.battleBanner->getOpacity() != 0) slideStageBannersOut();

    setTurnStartSchedule(false);
    phase.battlePhase = phase::kTapPhase;
    phase.phaseTimer = 0;
    tapCombat.startTurn();
    turn.attackStep = 0;
    turn.attackTimer = 0;
    turn.attackActive = false;
    // Only the attack that the end of this turn's time starts is a turn-end attack.
    turn.counterAttack = false;
    ballLauncher.startTurn();
    setTapPhaseSchedule(true);
}

void QuestBattle::slideStageBannersOut() {
    // Builds a new action per call; the sign of the distance sends the two banners in opposite
    // directions.
    auto slide = [](float distance) {
        return engine::EaseIn::create(engine::MoveBy::create(kBannerSlideSeconds, {distance, 0}),
                                      kBannerSlideEaseRate);
    };
    hud.battleBanner->stopAllActions();
    auto* putLabelsAway = engine::CallFuncN::create([this](engine::Node* node) { setGameEndPosInit(node); });
    // The slide and the fade run side by side for the same 0.3 seconds. setGameEndPosInit is
    // called with the banner only once the slide has ended.
    hud.battleBanner->runAction(engine::Sequence::create(slide(kBannerSlideDistance), putLabelsAway));
    hud.battleBanner->runAction(engine::FadeOut::create(kBannerSlideSeconds));
    if (hud.startBanner) {
        hud.startBanner->stopAllActions();
        hud.startBanner->runAction(slide(-kBannerSlideDistance));
        hud.startBanner->runAction(engine::FadeOut::create(kBannerSlideSeconds));
    }
    if (hud.bannerLabel) hud.bannerLabel->runAction(engine::FadeOut::create(kBannerSlideSeconds));
}
