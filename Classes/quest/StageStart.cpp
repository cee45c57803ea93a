// The stage start (step 1 of the next stage start): the stage list moves on,
// or the quest is cleared; and the boss check with the stage banner (step 5).
#include <cstdio>
#include <string>

#include "combat/EnemyStates.h"
#include "engine/actions/Actions.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "host/HostGlobals.h"
#include "presentation/BackGround.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kMissingStagePartyError = 204;
// Poison lasts until the next stage starts, in every column.
constexpr int kPoisonEffect = 8;
constexpr int kAnyColumn = -1;
constexpr int kQuestClearMusic = 1001;
// Played for a party music number the sound manager does not know.
constexpr int kFallbackPartyMusic = 2002;
constexpr const char* kQuestClearBanner = "Break the Enemy!!";
constexpr float kEndMessageDelay = 4;
constexpr float kEndMessageDelayAfterBigBoss = 6;
// The quest-clear banner slides in this long before the end message.
constexpr float kQuestClearBannerLead = 3;
constexpr engine::Vec2 kRareEnemyBannerPoint{320, 820};
constexpr float kRareEnemyBannerDelay = 0.5f;

constexpr float kBlackMaskOnSeconds = 1;
constexpr float kBannerScale = 1.5f;
constexpr float kBannerMoveSeconds = 0.3f;
constexpr float kBannerEaseRate = 5;
constexpr float kBannerFadeSeconds = 0.05f;
constexpr float kEnemyFadeSeconds = 0.3f;
// Both banners come to rest here, the battle banner sliding in from x 0 and the start banner from
// x 640.
constexpr engine::Vec2 kBannerRest{320, 480};
constexpr engine::Vec2 kBattleBannerStart{0, 480};
constexpr engine::Vec2 kStartBannerStart{640, 480};
constexpr engine::Vec2 kBannerLabelPosition{320, 405};
// The battle banner hangs above the centre line, the start banner below it.
constexpr engine::Vec2 kBattleBannerAnchor{0.5f, 0};
constexpr engine::Vec2 kStartBannerAnchor{0.5f, 1};

// Stage 3 of 10 gives " 03/10 ". The buffer holds even two ints of full length.
std::string stageCounterText(int stageNumber, int stageCount) {
    char text[32];
    std::snprintf(text, sizeof text, " %02d/%02d ", stageNumber, stageCount);
    return text;
}

EnemyStates* firstEnemy(const engine::Array* enemies) {
    return enemies ? enemies->at<EnemyStates>(0) : nullptr;
}

// Opacity, scale and position are set again on each call, so the same sprite can slide in on every
// stage. The fade takes 0.05 seconds and the slide 0.3, so the banner is fully visible for most of
// its way. A null banner is skipped.
void slideBannerIn(engine::Sprite* banner, engine::Vec2 anchor, engine::Vec2 start) {
    if (!banner) return;
    banner->setOpacity(0);
    banner->setScale(kBannerScale);
    banner->setAnchorPoint(anchor);
    banner->setPosition(start);
    auto* move = engine::MoveTo::create(kBannerMoveSeconds, kBannerRest);
    banner->runAction(engine::EaseOut::create(move, kBannerEaseRate));
    banner->runAction(engine::FadeIn::create(kBannerFadeSeconds));
    banner->setVisible(true);
}

}  // namespace

void QuestBattle::stageStart() {
    phase.battlePhase = phase::kTurnStart;
    stage.stageTurn = 0;
    stage.stageNo += 1;
    tutorial.stageStarted();
    skillFinishType(kPoisonEffect, kAnyColumn);

    // A party group without parties has no stage to fight: that is a data
    // error, not a cleared quest. The battle stays on its empty field.
    if (stage.stageCount == 0) {
        ErrC(kMissingStagePartyError);
        setNextStageStartSchedule(false);
        return;
    }

    const bool challenge = i_game_Type == game_type::kChallenge;
    if (stage.stageCount < stage.stageIndex + 1) {
        if (!challenge) {
            clearQuest();
            return;
        }
        stage.stageIndex = 0;
        stage.challengeRank += 1;
    }

    if (hud.bannerLabel)
        hud.bannerLabel->setString(challenge ? "" : stageCounterText(stage.stageIndex + 1, stage.stageCount));

    // A stage without its entry keeps fighting the party of the stage before.
    auto* entry = stage.stagePartyIds ? stage.stagePartyIds->at<engine::String>(stage.stageIndex) : nullptr;
    if (stage.stageIndex >= 0 && entry) stage.partyId = entry->intValue();
    else ErrC(kMissingStagePartyError);
    if (i_EnemyId != kHostIdUnset) stage.partyId = i_EnemyId;

    labelShowJudge();
}

void QuestBattle::clearQuest() {
    if (sound) sound->ChangeBGM_FadeOut(kQuestClearMusic);
    if (hud.bannerLabel) hud.bannerLabel->setString(kQuestClearBanner);
    const float delay = phase.bigBoss ? kEndMessageDelayAfterBigBoss : kEndMessageDelay;
    setQuestClearSprite(kBannerRest, delay - kQuestClearBannerLead);
    phase.questCleared = true;
    gameEnd();
    scheduleEndMessage(delay);
    setNextStageStartSchedule(false);
}

// Either the first enemy is of the boss type, or this is the last stage of a battle that is not a
// challenge and the stage is not a mini-boss stage. With 3 stages, index 1 gives 3 < 3, false, and
// index 2 gives 3 < 4, true. Only the first enemy is looked at.
bool QuestBattle::stageBringsBoss() const {
    const EnemyStates* first = firstEnemy(enemies.get());
    if (first && first->enemyType == enemy_type::kBoss) return true;
    const bool lastStage = stage.stageCount < stage.stageIndex + 2;
    return !phase.miniBossStage && lastStage && i_game_Type != game_type::kChallenge;
}

void QuestBattle::bossCheckOrStageBanner() {
    const EnemyStates* first = firstEnemy(enemies.get());
    if (stageBringsBoss() && !stage.bossComeDisabled) {
        phase.phaseTimer = 0;
        phase.phaseStep = 0;
        phase.bigBoss = first && first->enemyType == enemy_type::kBoss;
        phase.bossPinchMusicArmed = true;
        setNextStageStartSchedule(false);
        setBossComeSchedule(true);
        return;
    }

    if (!playEnemyPartyMusic()) setStageBGM();
    if (background && background->bossAreaShown) background->BlackMaskChange(true, kBlackMaskOnSeconds);
    phase.bigBoss = false;
    if (stage.rareEnemy) setRareEnemySprite(kRareEnemyBannerPoint, kRareEnemyBannerDelay);
    showStageBanners();
}

// Returns true for any id other than 0, even when sound is null or the fallback is played, so the
// caller does not start the stage music over it.
bool QuestBattle::playEnemyPartyMusic() {
    if (stage.enemyBgmId == 0) return false;
    if (sound) sound->ChangeBGM(Sound::checkBGMNumber(stage.enemyBgmId) ? stage.enemyBgmId : kFallbackPartyMusic);
    return true;
}

void QuestBattle::showStageBanners() {
    slideBannerIn(hud.battleBanner, kBattleBannerAnchor, kBattleBannerStart);
    slideBannerIn(hud.startBanner, kStartBannerAnchor, kStartBannerStart);
    if (hud.bannerLabel) {
        hud.bannerLabel->setPosition(kBannerLabelPosition);
        hud.bannerLabel->setOpacity(0);
        hud.bannerLabel->runAction(engine::FadeIn::create(kBannerFadeSeconds));
        hud.bannerLabel->setVisible(true);
    }
    // The array must exist and hold only EnemyStates, because the cast is not checked at run time.
    for (engine::Ref* enemy : *enemies)
        static_cast<EnemyStates*>(enemy)->runAction(engine::FadeIn::create(kEnemyFadeSeconds));
}
