// The party attack, one step per frame while it runs: the powers are worked
// out, a turn-end attack first beams at the enemies and shows the cut-in,
// skills fire, a finishing blow is foreseen, a turn-end attack grows by the
// counter multiplier, every charged member fires its balls at the enemies,
// and when the last ball has landed the attack ends in the stop time.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "combat/AttackData.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/base/FormattedText.h"
#include "engine/base/Random.h"
#include "host/HostGlobals.h"
#include "presentation/BackGround.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace {

// The attack's steps (turn.attackStep) that the first step chooses between.
namespace step {
// Both are row indexes into kSteps, so adding or removing a row ahead of them means changing these
// numbers too.
inline constexpr int kBeams = 1;
inline constexpr int kSkillsFire = 5;
}  // namespace step

// The black-out covers the field above the bottom line.
const engine::Size kBlackOutSize(640, 725);
constexpr float kNormalAttackAreaSpeed = 4;
constexpr float kTurnEndAttackAreaSpeed = 10;
constexpr float kBackgroundReversed = -1;
constexpr float kBackgroundForward = 1;
// Skills bound to the attack's start fire here, for every element.
constexpr int kAttackStartEvent = 1;
// The cut-in adds one large member from a counter of 2.0, every one from 3.0.
constexpr int kOneMemberCounter = 20;
constexpr int kAllMembersCounter = 30;
constexpr int kCutInMemberKind = 2;
constexpr float kLeastCounterMultiplier = 1.5f;
constexpr int kCounterRateEffect = 21;
constexpr int kBonusItemColumn = 4;
constexpr int kCounterUpBonusItem = 8;
constexpr int kCounterSound = 24;
constexpr int kVoiceOnAttack = 1;
// Leader attacks start at the bottom centre.
const engine::Vec2 kLeaderBallStart(320, 0);
const engine::Vec2 kLeaderBallVelocity(0, 1200);

using StepAction = void (*)(QuestBattle&);
using StepReady = bool (*)(const QuestBattle&);

// A step waits `wait` seconds (strictly more; none when negative) or until
// `ready`, then runs; the step number has already moved on, and a step may
// choose another.
struct AttackStep {
    float wait;
    StepReady ready;
    StepAction run;
};
constexpr float kNoWait = -1;

CharaSprite* memberAt(const QuestBattle& battle, size_t index) { return battle.partyMembers->at<CharaSprite>(index); }

// Null members are skipped, yet the index handed on stays the slot in partyMembers, which
// launchAttack passes on with each ball.
void forEachMember(const QuestBattle& battle, const std::function<void(CharaSprite&, size_t)>& action) {
    for (size_t i = 0; i < battle.partyMembers->count(); ++i)
        if (CharaSprite* member = memberAt(battle, i)) action(*member, i);
}

void blackOut(QuestBattle& battle, float areaSpeed) {
    battle.blackOutEnabled(true, kBlackOutSize);
    battle.myEriaStateChange(areaSpeed, true);
}

// Step 0 picks the branch. A turn-end attack goes on to row 1 and through the beams and the
// cut-in; any other attack jumps to row 5, and so gets its black-out here instead of from
// blackOutForCutIn.
void startAttack(QuestBattle& battle) {
    battle.results.chargeTotal += battle.tapCombat.chainRun().rengekiCount;
    const TargetLinks& links = battle.tapCombat.targets();
    if (i_ButtonAttackEnable && links.lockedTargetChosen && links.lockedTarget && !links.lockedTarget->dead) {
        links.lockedTarget->startTargetLock();
        links.lockedTarget->statesFlash();
    }
    // The waits add up in this timer, so a remainder from an earlier attack would shorten the
    // first one.
    battle.turn.attackTimer = 0;
    // Has to come before the later steps, which read each member's power to predict, multiply and
    // launch.
    battle.reLoadAllPower();
    if (battle.turn.counterAttack) {
        battle.turn.attackStep = step::kBeams;
        return;
    }
    blackOut(battle, kNormalAttackAreaSpeed);
    battle.turn.attackStep = step::kSkillsFire;
}

void beamAtEnemies(QuestBattle& battle) {
    battle.setEnemyBeam_Flash();
    for (engine::Ref* object : *battle.enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        enemy->ChargeRef(0);
        if (!enemy->dead && enemy->hp > 0 && enemy->enemyType != enemy_type::kMiniBoss)
            battle.setEnemyBeam(enemy->getPosition());
    }
    if (battle.background) {
        // Stays reversed until endAttack sets it forward, which it does under the same
        // counterAttack flag that leads to this step.
        battle.background->scrollSpeed = kBackgroundReversed;
        battle.background->restart();
    }
}

void blackOutForCutIn(QuestBattle& battle) { blackOut(battle, kTurnEndAttackAreaSpeed); }

// The leader's picture goes first, then the members the counter has earned. Without a leader and
// below 2.0 the list is empty.
void playCutIn(QuestBattle& battle) {
    std::vector<std::string> pictures;
    if (battle.leader) pictures.push_back(engine::formattedText("%08d.png", battle.leader->cardId));
    std::vector<const CharaSprite*> largeMembers;
    forEachMember(battle, [&](CharaSprite& member, size_t) {
        if (member.type == kCutInMemberKind) largeMembers.push_back(&member);
    });
    // Truncated to tenths: a counter of 2.97 gives 29, which shows one random member, and 3.0
    // gives 30, which shows them all.
    const int counter = truncateToInt(battle.tapCombat.getCounterValue() * 10);
    if (counter >= kAllMembersCounter) {
        for (const CharaSprite* member : largeMembers) pictures.push_back(engine::formattedText("%08d.png", member->cardId));
    } else if (counter >= kOneMemberCounter && !largeMembers.empty()) {
        const CharaSprite* chosen = largeMembers[engine::Random::shared().next() % largeMembers.size()];
        pictures.push_back(engine::formattedText("%08d.png", chosen->cardId));
    }
    battle.setCutIn(pictures, true, nullptr);
}

void nothing(QuestBattle&) {}

void fireAttackSkills(QuestBattle& battle) { battle.skillcheck_party(kAttackStartEvent, Element_All, 0); }

void foreseeFinishingBlow(QuestBattle& battle) {
    if (!battle.onBossStage()) return;
    auto* first = battle.enemies->at<EnemyStates>(0);
    if (!first) return;
    int64_t predicted = 0;
    forEachMember(battle, [&](CharaSprite& member, size_t) {
        // Each member adds at least 1: damages of 0.4, 120.9 and 300 add 1, 120 and 300, so 421 in
        // all. The 64-bit sum leaves room for several large ints.
        predicted += std::max(1, truncateToInt(battle.atkEnemyDmgCal(first, member.element, member.power, false, false)));
    });
    const TargetLinks& links = battle.tapCombat.targets();
    // The prediction is about the first enemy, so it is dropped while a mini boss is the locked
    // target.
    const bool miniBossLocked =
        links.lockedTargetChosen && links.lockedTarget && links.lockedTarget->enemyType == enemy_type::kMiniBoss;
    // Strictly less: with 421 predicted, 420 hit points make a finisher and 421 do not.
    battle.attack.finisher = first->hp < static_cast<double>(predicted) && !miniBossLocked;
    if (battle.attack.finisher && battle.leader && battle.leader->voiceId >= 0 && battle.sound)
        battle.sound->Effect_DL(Sound::_voiceUrl(battle.leader->voiceId, kVoiceOnAttack));
}

// A turn-end attack grows by the counter multiplier, or by a counter-rate
// skill that beats it (which that use spends).
void applyCounterMultiplier(QuestBattle& battle) {
    if (battle.turn.counterAttack) {
        // The run's own counter; a counter-rate skill must beat it to win (and be spent).
        const float counter = battle.tapCombat.chainRun().velocityCounterRate;
        // A low counter is lifted to the floor: 1.2 gives 1.5, while 2.0 stays 2.0.
        float multiplier = counter > kLeastCounterMultiplier ? counter : kLeastCounterMultiplier;
        int wonColumn = -1;
        // Columns are tried from the highest down and only a strictly greater rate takes over, so
        // of two equal rates the higher column wins. With a multiplier of 1.5 and rates of 2.0 in
        // columns 3 and 1, column 3 is spent and column 1 is kept.
        for (int column = skill_store::kColumns - 1; column >= 0; --column) {
            const float rate = battle.skillStore.counterRate[static_cast<size_t>(column)];
            if (rate > 0 && rate > multiplier) {
                multiplier = rate;
                wonColumn = column;
            }
        }
        // The item's column is finished through the item's own skill data and also loses its icon;
        // other columns are finished by effect type and column.
        if (wonColumn == kBonusItemColumn) {
            battle.skillFinish(battle.Bonusitem_getSkillData(kCounterUpBonusItem));
            battle.Bonusitem_removeBonusIcon();
        } else if (wonColumn >= 0) {
            battle.skillFinishType(kCounterRateEffect, wonColumn);
        }
        forEachMember(battle, [multiplier](CharaSprite& member, size_t) {
            if (member.power > 0) member.setPower(static_cast<float>(member.power * multiplier), true, false);
        });
    }
    if (battle.sound) battle.sound->Effect(kCounterSound);
}

// Leader attacks for the pending elements that no member carries first.
engine::Array* leaderBalls(QuestBattle& battle) {
    engine::Array* balls = engine::Array::create();
    const long leaderIndex = battle.leader ? battle.partyMembers->indexOfObject(battle.leader) : 0;
    for (engine::Ref* object : *battle.pendingElementAttacks) {
        const auto* pending = static_cast<const AttackData*>(object);
        bool carried = false;
        // Main elements alone count: a member that has the element just as its sub-element does
        // not stop the leader's ball.
        forEachMember(battle, [&](CharaSprite& member, size_t) { carried = carried || member.element == pending->element; });
        if (carried) continue;
        BallSprite* ball = BallSprite::create();
        ball->getBallSprite(enemy_type::kSmallBall, 0, true, move_type::kNone, nullptr, 0, pending->element, false);
        ball->damage = pending->damage;
        ball->setPosition(kLeaderBallStart);
        ball->velocity = kLeaderBallVelocity;
        ball->setColor(BallSprite::getElementColor(pending->element));
        ball->memberIndex = static_cast<int>(std::max(0L, leaderIndex));
        balls->addObject(ball);
    }
    battle.pendingElementAttacks->removeAllObjects();
    return balls;
}

// Launches element by element, main-element balls before sub-element ones, and the leader's balls
// after all of them. A member whose main and sub-element are the same puts two balls into one
// batch.
void launchAttack(QuestBattle& battle) {
    // Shared by the fallback launches and the leader's, so each goes on from the cursor the
    // previous one left; a launch at the element's own enemies starts from a fresh cursor.
    int sharedCursor = 0;
    for (int element = Element_First; element <= Element_Last; ++element) {
        engine::Array* balls = engine::Array::create();
        forEachMember(battle, [&](CharaSprite& member, size_t index) {
            if (member.element == element && member.power > 0)
                balls->addObject(BallSprite::getLaunchBall(&member, false, static_cast<int>(index)));
        });
        forEachMember(battle, [&](CharaSprite& member, size_t index) {
            if (member.subElement == element && member.subPower > 0)
                balls->addObject(BallSprite::getLaunchBall(&member, true, static_cast<int>(index)));
        });
        if (balls->empty()) continue;
        int cursor = 0;
        const int launched = battle.ballLauncher.BallLaunchforElement(element, balls, &cursor);
        // No living enemy of the element: the balls go to any living enemy.
        if (launched != 0 && launched != -1) battle.ballLauncher.BallLaunchforElement(Element_None, balls, &sharedCursor);
    }
    engine::Array* leaderAttack = leaderBalls(battle);
    if (!leaderAttack->empty()) battle.ballLauncher.BallLaunchforElement(Element_None, leaderAttack, &sharedCursor);
}

// Holds row 10 until no ball of the party's attack is alive. Row 9 does nothing, which leaves a
// spare frame between the launch and the first count.
bool attackBallsLanded(const QuestBattle& battle) { return battle.tapCombat.AliveBallCount_PlayerAttack() == 0; }

void hideChainDisplay(const HudNodes& hud) {
    for (engine::Node* node : {static_cast<engine::Node*>(hud.chargeLabel), static_cast<engine::Node*>(hud.comboCount),
                               static_cast<engine::Node*>(hud.chainGaugeBack),
                               static_cast<engine::Node*>(hud.chainGaugeBar)})
        if (node) node->setVisible(false);
}

void endAttack(QuestBattle& battle) {
    forEachMember(battle, [](CharaSprite& member, size_t) { member.removePower(); });
    AttackState& attack = battle.attack;
    // Both flags are read before they are cleared below; either one is enough to mark the finisher
    // done and resume the music.
    if (attack.finisher || attack.finisherMusicPaused) {
        battle.turn.finisherDone = true;
        if (battle.sound) battle.sound->resumeBGM();
    }
    attack.finisher = false;
    attack.finisherMusicPaused = false;
    battle.LowHPCheck();
    hideChainDisplay(battle.hud);
    battle.setMissOrAcceptLabelEffect(true, false);
    battle.blackOutEnabled(false, {});
    battle.tapCombat.attackFinished();
    battle.resetChargeAttrCount();
    // attackStep is 12 by now, past the end of kSteps, so a new attack has to set it back to 0 as
    // well as raise attackActive.
    battle.turn.attackActive = false;
    if (battle.turn.counterAttack && battle.background) battle.background->scrollSpeed = kBackgroundForward;
    battle.turn.speedChangeActive = false;
    // The lock is ended through lockedTarget, so this has to happen before dropLockedTarget.
    if (EnemyStates* locked = battle.tapCombat.targets().lockedTarget.get()) locked->endTargetLock();
    battle.tapCombat.dropLockedTarget();
    battle.pendingElementAttacks->removeAllObjects();
    battle.turn.attackStopTimer = i_Attack_Stop_Time;
    battle.turn.attackStopActive = true;
}

// The row index is turn.attackStep. At most one row runs per frame, even without a wait. A
// turn-end attack waits 0.5, 0.5, 1.7 and 0.2 seconds, 2.9 in all, while a normal one skips rows 1
// to 4 and waits just the 0.2 of row 7.
constexpr AttackStep kSteps[] = {
    {kNoWait, nullptr, startAttack},                 // 0
    {0.5f, nullptr, beamAtEnemies},                  // 1 turn-end attack only
    {0.5f, nullptr, blackOutForCutIn},               // 2
    {kNoWait, nullptr, playCutIn},                   // 3
    {1.7f, nullptr, nothing},                        // 4 the cut-in plays
    {kNoWait, nullptr, fireAttackSkills},            // 5
    {kNoWait, nullptr, foreseeFinishingBlow},        // 6
    {0.2f, nullptr, applyCounterMultiplier},         // 7
    {kNoWait, nullptr, launchAttack},                // 8
    {kNoWait, nullptr, nothing},                     // 9
    {kNoWait, attackBallsLanded, nothing},           // 10
    {kNoWait, nullptr, endAttack},                   // 11
};

}  // namespace

void QuestBattle::doAttackPhase(float dt) {
    // While slow time lasts no step runs, only its bound.
    if (tapCombat.runSlowTimeBound(dt)) return;
    if (!turn.attackActive) return;
    if (turn.attackStep < 0 || turn.attackStep >= static_cast<int>(std::size(kSteps))) return;
    const AttackStep& current = kSteps[turn.attackStep];
    if (current.wait >= 0) {
        // With a wait of 0.5 and frames of 0.2 the timer reads 0.2, 0.4, 0.6, so the step runs on
        // the third frame; the 0.1 left over is dropped, not carried into the next wait.
        turn.attackTimer += dt;
        if (!(turn.attackTimer > current.wait)) return;
        turn.attackTimer = 0;
    }
    if (current.ready && !current.ready(*this)) return;
    // Advanced before the action runs, because startAttack overwrites it to branch; advancing
    // afterwards would skip the row it chose.
    turn.attackStep += 1;
    current.run(*this);
}

bool QuestBattle::onBossStage() const { return stageBringsBoss(); }
