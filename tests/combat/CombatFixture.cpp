/*
 * Builds a battle through the native entry points and drives it by whole frames. startAgainst
 * pushes tuning, leader, configuration, enemies, parties, their group and the stage record, then
 * starts the battle and stores it in `battle`. The chain and attack helpers work on that pointer,
 * so startAgainst has to run before them. The waiting goes through framesUntil, which reports a
 * timeout as -1.
 */
#include "CombatFixture.h"

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"

namespace combat_test {

namespace {

// Flips y for the touch entry points: a ball at y 560 is touched at 960 - 560 = 400.
constexpr float kScreenHeight = 960;
constexpr int kChainSize = 3;
constexpr int kFirstPartyId = 10;
constexpr int kGroupId = 1;
constexpr int kSmallBall = 3;
constexpr int kBallNumber = 1;
constexpr int kBulletAp = 20;
// Chain balls stand in a row in the upper field, far apart.
constexpr float kChainRowY = 560;
constexpr float kChainBallXs[kChainSize] = {120, 320, 520};

// `extra` is pasted in just before the closing brace, so a non-empty one has to begin with a
// comma. The same holds for `partyExtra` and `configExtra`.
std::string enemyJson(const EnemyPlan& plan) {
    return "{\"id\":" + std::to_string(plan.id) + ",\"resource_id\":" + std::to_string(plan.id) +
           ",\"hp\":" + std::to_string(plan.hp) + ",\"turn_ap\":30,\"bullet_ap\":20,\"def\":" +
           std::to_string(plan.def) + plan.extra + "}";
}

}  // namespace

void CombatTest::addLeader(int leaderAttack, int element) {
    addFriend(101, element, 1000, leaderAttack, 30, 1);
    _leaderAdded = true;
}

void CombatTest::addPartyRecord(const HostStringArray& record) {
    nativeAddMFriendParty(record);
    _leaderAdded = true;
}

QuestBattle& CombatTest::startAgainst(const std::vector<StagePlan>& stages, const std::string& configExtra) {
    nativeSetChainComboMax(kChainSize);
    nativeSetRengekiTime(0.5f);
    nativeSetSlowTime(0.5f);
    nativeSetRengekiUpTime(0.1f);
    nativeSetTapSize(10);
    nativeSetAttackStopTime(0.25f);
    if (!_leaderAdded) addLeader();
    nativeAddMGameConfig("{\"combo_atk_factor\":1.45" + configExtra + "}");

    std::vector<std::string> partyIds;
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        const StagePlan& plan = stages[stage];
        // Party ids count up from 10 in stage order: two stages give 10 and 11, and the group
        // lists them in that order.
        std::string party = "{\"id\":" + std::to_string(kFirstPartyId + stage) +
                            ",\"limit_time\":" + std::to_string(plan.limitTime) +
                            ",\"rank\":1,\"bullet_ap\":20,\"have_exp\":40,\"have_coin\":70";
        // The three slot keys are written for each party, with id 0 for an empty slot. An enemy
        // past the third is neither pushed nor named.
        for (size_t slot = 0; slot < 3; ++slot) {
            const int id = slot < plan.enemies.size() ? plan.enemies[slot].id : 0;
            party += ",\"enemy_id_" + std::to_string(slot) + "\":" + std::to_string(id);
            if (slot < plan.enemies.size()) nativeAddMEnemy(enemyJson(plan.enemies[slot]));
        }
        nativeAddMEnemyParty(party + plan.partyExtra + "}");
        partyIds.push_back(std::to_string(kFirstPartyId + stage));
    }
    addPartyGroup(kGroupId, partyIds);
    nativeAddMGameStage("{\"world_no\":\"1\",\"stage_no\":\"1\",\"enemy_party_group_id\":" + std::to_string(kGroupId) +
                        "}");

    battle = &startBattle();
    // A timeout is recorded as a non-fatal failure, so the test still gets its battle back and
    // goes on.
    if (framesUntil([&] { return battle->phase.battlePhase == phase::kTapPhase; }) < 0)
        ADD_FAILURE() << "the battle never reached its tap phase";
    return *battle;
}

void CombatTest::completeChain(int element) {
    for (float x : kChainBallXs) {
        // The launch takes x as a share of the 640 wide screen: 120 / 640 = 0.1875.
        BallSprite* ball = battle->ballLauncher.EnemyBallLaunch(kSmallBall, kBallNumber, x / 640, 1, nullptr, 0,
                                                                 element, 0, 0, 0, kBulletAp);
        // Position and speed are overridden after the launch, so the ball still stands where the
        // tap will land.
        ball->setPosition(x, kChainRowY);
        ball->velocity = {0, 0};
        // The reference keeps the ball object alive after the battle drops it.
        _placed.emplace_back(ball);
    }
    frames(1);
    for (float x : kChainBallXs) {
        tap(x, kChainRowY);
        frames(1);
    }
}

int CombatTest::runAttackToItsEnd(int limit) {
    // Each wait has its own `limit`, and the count returned is that of the second wait: frames
    // spent before the attack began are not in it.
    if (framesUntil([&] { return battle->turn.attackActive; }, limit) < 0) return -1;
    return framesUntil([&] { return !battle->turn.attackActive; }, limit);
}

int CombatTest::framesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        // A frame runs before the first check, so success is at least 1 even if `done` already
        // holds, and callers can test for > 0.
        frames(1);
        if (done()) return frame;
    }
    return -1;
}

void CombatTest::tap(float x, float y) {
    nativeTouchesBegin(0, x, kScreenHeight - y);
    nativeTouchesEnd(0, x, kScreenHeight - y);
}

EnemyStates* CombatTest::enemy(size_t index) const { return battle->enemies->at<EnemyStates>(index); }

CharaSprite* CombatTest::member(size_t index) const { return battle->partyMembers->at<CharaSprite>(index); }

}  // namespace combat_test
