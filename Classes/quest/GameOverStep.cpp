// The game over step: after the party falls, a pause of 2 s, then the
// continue dialog; a paid continue restores the party and the battle goes on.
#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "combat/SkillData.h"
#include "engine/core/Texture2D.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace {

// Drives the game over as a state machine: each doGameOver call adds dt to phase.gameOverTimer and
// acts on phase.gameOverStep. The steps up to kOfferContinue follow one another without input, and
// doGameOver itself never sets kContinuePaid. From there payForContinue and then
// resumeAfterContinue run, and the step returns to 0.
enum GameOverStep {
    kFallen = 0,
    kPauseAfterFall = 1,
    kOfferContinue = 2,
    kContinuePaid = 10,
    kPartyRestored = 11,
};
constexpr float kPauseAfterFallSeconds = 2.0f;
constexpr float kRestoreAfterSeconds = 0.2f;
constexpr float kAttackStopAfterContinue = 2.0f;
constexpr int kItemGetEffect = 21;
constexpr float kWhiteFlashSeconds = 0.2f;
const engine::Vec2 kGameOverBannerPoint(320, 960 * 0.6f);

}  // namespace

void QuestBattle::doGameOver(float dt) {
    // The time is added before the switch, so a step that sets the timer to 0 starts the next
    // step's wait from exactly 0.
    phase.gameOverTimer += dt;
    switch (phase.gameOverStep) {
    case kFallen:
        setGameOverSprite(kGameOverBannerPoint);
        phase.gameOverTimer = 0;
        phase.gameOverStep = kPauseAfterFall;
        break;
    case kPauseAfterFall:
        if (!(phase.gameOverTimer > kPauseAfterFallSeconds)) break;
        phase.gameOverTimer = 0;
        phase.gameOverStep = kOfferContinue;
        break;
    case kOfferContinue:
        offerContinue();
        break;
    case kContinuePaid:
        payForContinue();
        phase.gameOverTimer = 0;
        phase.gameOverStep = kPartyRestored;
        break;
    case kPartyRestored:
        if (phase.gameOverTimer > kRestoreAfterSeconds) resumeAfterContinue();
        break;
    default:
        // Waiting for a button of the continue dialog.
        break;
    }
}

// Runs for a single call, because doGameOver moves on to kPartyRestored right after it. The
// restore waits for more than 0.2 s, the length of the fade-in, so the party comes back about when
// the cover is fully white.
void QuestBattle::payForContinue() {
    if (gameOverSprite) gameOverSprite->removeFromParent(true);
    if (sound) sound->Effect(kItemGetEffect);
    useGmemory();
    if (engine::Sprite* cover = hud.startCover) {
        // A fade still running on the cover would fight the flash over its opacity.
        cover->stopAllActions();
        cover->setColor(engine::Color3B::white());
        cover->runAction(engine::Sequence::create(engine::FadeIn::create(kWhiteFlashSeconds),
                                                  engine::FadeOut::create(kWhiteFlashSeconds)));
    }
}

void QuestBattle::resumeAfterContinue() {
    if (playerStatus) playerStatus->setHP(playerStatus->hpMax);
    // The continue gives every member whose skill is not running one stored use.
    for (engine::Ref* object : *partyMembers) {
        auto* member = static_cast<CharaSprite*>(object);
        if (member->memberSkill && !member->memberSkill->active) member->changeSkillCount(1);
    }
    phase.gameOverTimer = 0;
    // Back to kFallen, so that a later fall plays the whole sequence again.
    phase.gameOverStep = 0;
    setGameOverStepSchedule(false);
    setPauseFlag(false);
    if (phase.resumeWithTurnStart) {
        // Cleared before the turn start, so one request starts one turn.
        phase.resumeWithTurnStart = false;
        Start_TurnStart();
    }
    turn.attackStopTimer = kAttackStopAfterContinue;
    turn.attackStopActive = true;
}
