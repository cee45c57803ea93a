// The boss arrival: the screen darkens, the warning pictures and the boss's
// name come in one after another, the enemies fade in and the boss music
// starts; then the turn starts.
#include <limits>

#include "combat/EnemyStates.h"
#include "engine/actions/Actions.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "host/HostGlobals.h"
#include "presentation/BackGround.h"
#include "presentation/Sound.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"

namespace {

// Plays the boss arrival as a table of timed steps, driven by repeated calls of doBossCome. The
// phase step picks the row and the phase timer says when it may run, with at most one row per
// call. Rows that reset the timer start the wait of a later row, and rows marked with this
// constant run without waiting. The waits add up to 4 seconds (1, 0.4, 0.6, 1, 0.5 and 0.5) plus
// the frames spent between rows. The last row starts the turn and rewinds the sequence.
constexpr float kAlways = -std::numeric_limits<float>::infinity();

constexpr int kAlertEffect = 18;
constexpr int kSilence = 0;
constexpr int kBigBossMusic = 3002;
constexpr int kBossMusic = 3000;
constexpr const char* kDefaultBossName = "bossname_101000.png";
constexpr engine::Vec2 kBossNameBelowWarning{0, 125};

constexpr float kCoverFadeInSeconds = 1;
constexpr float kBlackMaskOnSeconds = 1;
constexpr float kWarningFadeInSeconds = 0.5f;
constexpr float kWarningOpenSeconds = 0.2f;
constexpr float kBossNameFadeInSeconds = 0.6f;
// Equal to the wait of 0.5 in the row after the reveal; a longer fade would still be running when
// the warnings close.
constexpr float kRevealSeconds = 0.5f;
constexpr float kWarningCloseSeconds = 0.2f;
constexpr float kWarningCloseEaseRate = 1;

struct BossComeStep {
    // The step runs once the phase timer is past this.
    float after;
    // A plain function pointer, so the row lambdas can capture nothing and get the battle as an
    // argument.
    void (*run)(QuestBattle&);
};

// A warning picture opens from a flat line.
void openVertically(engine::Sprite* picture) {
    if (!picture) return;
    picture->setScaleY(0);
    picture->setOpacity(255);
    picture->runAction(engine::ScaleTo::create(kWarningOpenSeconds, 1));
}

// The scale is reset because the closing step of an earlier arrival leaves the pictures at 2 by 0.
void showTransparent(engine::Sprite* picture) {
    if (!picture) return;
    picture->setScale(1);
    picture->setOpacity(0);
    picture->setVisible(true);
}

void runIfPresent(engine::Node* node, engine::Action* action) {
    if (node) node->runAction(action);
}

}  // namespace

void QuestBattle::doBossCome(float dt) {
    static constexpr BossComeStep kSteps[] = {
        {kAlways, [](QuestBattle& b) { b.beginBossArrival(); }},
        {1.0f,
         [](QuestBattle& b) {
             if (b.sound) b.sound->Effect(kAlertEffect);
             openVertically(b.hud.bossWarning3);
             b.phase.phaseTimer = 0;
         }},
        {0.4f,
         [](QuestBattle& b) {
             if (b.hud.bossName) {
                 b.hud.bossName->setOpacity(0);
                 b.hud.bossName->runAction(engine::FadeIn::create(kBossNameFadeInSeconds));
             }
             b.phase.phaseTimer = 0;
         }},
        {0.6f,
         [](QuestBattle& b) {
             openVertically(b.hud.bossWarning2);
             if (i_game_Type != game_type::kBossKeepsStage && b.background) b.background->BossEriaChange(true);
             b.phase.phaseTimer = 0;
         }},
        {1.0f, [](QuestBattle& b) { b.phase.phaseTimer = 0; }},
        {kAlways,
         [](QuestBattle& b) {
             // Enemies are created with opacity 0, so they stay unseen until this fade. The timer
             // is not reset here: the next row's wait counts from the row before.
             for (engine::Ref* enemy : *b.enemies)
                 static_cast<EnemyStates*>(enemy)->runAction(engine::FadeIn::create(kRevealSeconds));
             runIfPresent(b.hud.bossCover, engine::FadeOut::create(kRevealSeconds));
             if (b.background) b.background->BlackMaskChange(false, kRevealSeconds);
         }},
        {0.5f, [](QuestBattle& b) { b.phase.phaseTimer = 0; }},
        {kAlways,
         [](QuestBattle& b) {
             // Each picture stretches to double width while its height shrinks to nothing. This
             // takes 0.2 seconds, so it is over before the next row hides the pictures.
             for (engine::Sprite* picture : b.bossArrivalPictures())
                 runIfPresent(picture, engine::EaseIn::create(engine::ScaleTo::create(kWarningCloseSeconds, 2, 0),
                                                              kWarningCloseEaseRate));
             b.playBossMusic();
         }},
        {0.5f,
         [](QuestBattle& b) {
             for (engine::Sprite* picture : b.bossArrivalPictures())
                 if (picture) picture->setVisible(false);
             if (b.hud.bossCover) b.hud.bossCover->setVisible(false);
             b.phase.phaseTimer = 0;
         }},
        {kAlways,
         [](QuestBattle& b) {
             b.Start_TurnStart();
             // Timer and step are cleared after the turn start, so whatever it leaves in them is
             // overwritten. Without step 0 the index would stay past the table's end and the next
             // arrival would run no row.
             b.phase.phaseTimer = 0;
             b.phase.phaseStep = 0;
             b.setBossComeSchedule(false);
         }},
    };

    // Switched on at every call, so the last row can only switch it off because it runs after this
    // line.
    setBossComeSchedule(true);
    phase.phaseTimer += dt;
    if (phase.phaseStep < 0 || phase.phaseStep >= static_cast<int>(std::size(kSteps))) return;
    const BossComeStep& step = kSteps[phase.phaseStep];
    // The timer must be strictly past the wait. Minus infinity lies below any timer value, so
    // those rows pass at once.
    if (!(phase.phaseTimer > step.after)) return;
    // A step may choose another next step.
    phase.phaseStep += 1;
    // Runs after the step count has gone up; the other way round, the last row's reset to 0 would
    // become 1.
    step.run(*this);
}

// Entries may be null, so callers check each one.
std::array<engine::Sprite*, 4> QuestBattle::bossArrivalPictures() const {
    return {hud.bossWarning, hud.bossWarning2, hud.bossWarning3, hud.bossName};
}

void QuestBattle::beginBossArrival() {
    turn.finisherDone = false;
    if (hud.bossCover) {
        hud.bossCover->setOpacity(0);
        hud.bossCover->setVisible(true);
        hud.bossCover->runAction(engine::FadeIn::create(kCoverFadeInSeconds));
    }
    if (background) {
        background->BlackMaskChange(true, kBlackMaskOnSeconds);
        background->bossAreaShown = true;
    }
    for (engine::Ref* enemy : *enemies) static_cast<EnemyStates*>(enemy)->HPBarRef();
    if (sound) sound->ChangeBGM_FadeOut(kSilence);

    // All warnings become visible but fully transparent. Only the first is faded in below; the
    // second and third wait for their own rows.
    for (engine::Sprite* picture : {hud.bossWarning, hud.bossWarning2, hud.bossWarning3}) showTransparent(picture);
    if (hud.bossName) {
        hud.bossName->setTexture(bossNameTexture());
        // The name sits 125 below the first warning: a warning at height 500 puts it at 375.
        if (hud.bossWarning) hud.bossName->setPosition(hud.bossWarning->getPosition() - kBossNameBelowWarning);
        showTransparent(hud.bossName);
    }
    runIfPresent(hud.bossWarning, engine::FadeIn::create(kWarningFadeInSeconds));
    // Starts the 1 second wait before the alert sound.
    phase.phaseTimer = 0;
}

// Falls back to the default picture when there is no first enemy or no texture for its name.
engine::Texture2D* QuestBattle::bossNameTexture() const {
    // The downloaded name picture of the first enemy, named like the default one.
    if (const auto* first = enemies->at<EnemyStates>(0)) {
        const std::string name =
            "bossname_" + EnemyStates::getEnemyFileName(first->enemyType, first->element, first->enemyNumber, true);
        if (engine::Texture2D* texture = EnemyStates::getBossNameFileTexture(name)) return texture;
    }
    return engine::TextureCache::shared().addImage(kDefaultBossName);
}

// The order decides: a game type that keeps its stage keeps the stage music, then the enemy
// party's own music wins, and only then comes the general boss music.
void QuestBattle::playBossMusic() {
    if (i_game_Type == game_type::kBossKeepsStage) {
        setStageBGM();
        return;
    }
    if (playEnemyPartyMusic()) return;
    if (sound) sound->ChangeBGM(phase.bigBoss ? kBigBossMusic : kBossMusic);
}
