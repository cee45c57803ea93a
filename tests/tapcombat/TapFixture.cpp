/*
 * Brings a battle to its tap phase and gives tests balls and touches in design points. Settings
 * and host records are pushed first, because the battle is started from them: the stage names a
 * party group, the group a party, and the party an enemy by id. startTapPhase also sets the battle
 * pointer that placeBall works on, so it has to run before any ball is placed.
 */
#include "TapFixture.h"

#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace tapcombat_test {

namespace {
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
constexpr int kEnemyId = 201005;
constexpr int kPartyId = 10;
constexpr int kSmallBall = 3;
constexpr int kBallNumber = 1;
constexpr int kBulletAp = 20;
}  // namespace

QuestBattle& TapTest::startTapPhase(const TapTuning& tuning, const std::string& partyExtra) {
    nativeSetChainComboMax(tuning.chainSize);
    nativeSetRengekiTime(tuning.rengekiTime);
    nativeSetSlowTime(tuning.slowTime);
    nativeSetRengekiUpTime(tuning.rengekiUpTime);
    nativeSetMissTapPenalty(tuning.missTapPenalty);
    nativeSetTapSize(tuning.tapSize);

    addFriend(101, 1, 1000, 100, 30, 1);
    nativeAddMEnemy("{\"id\":" + std::to_string(kEnemyId) + ",\"resource_id\":" + std::to_string(kEnemyId) +
                    ",\"hp\":" + std::to_string(tuning.enemyHp) + ",\"turn_ap\":30,\"bullet_ap\":20,\"def\":5}");
    // partyExtra goes in right before the closing brace, so it must be empty or begin with a
    // comma.
    nativeAddMEnemyParty("{\"id\":" + std::to_string(kPartyId) + ",\"limit_time\":" + std::to_string(tuning.turnTime) +
                         ",\"rank\":2,\"bullet_ap\":20,\"enemy_id_0\":0,\"enemy_id_1\":" + std::to_string(kEnemyId) +
                         ",\"enemy_id_2\":0" + partyExtra + "}");
    addPartyGroup(1, {std::to_string(kPartyId)});
    nativeAddMGameStage("{\"world_no\":\"1\",\"stage_no\":\"1\",\"enemy_party_group_id\":1" + tuning.stageExtra + "}");

    battle = &startBattle();
    if (framesUntil([&] { return battle->phase.battlePhase == phase::kTapPhase; }) < 0)
        ADD_FAILURE() << "the battle never reached its tap phase";
    return *battle;
}

BallSprite* TapTest::placeBall(int element, float x, float y, int moveType) {
    // The launcher takes x as a fraction of the screen width and gives the ball its own start, so
    // position and velocity are overwritten afterwards.
    BallSprite* ball = battle->ballLauncher.EnemyBallLaunch(kSmallBall, kBallNumber, x / kScreenWidth, moveType,
                                                             nullptr, 0, element, 0, 0, 0, kBulletAp);
    ball->setPosition(x, y);
    ball->velocity = {0, 0};
    _placed.emplace_back(ball);
    return ball;
}

// Design y counts up from the bottom, touch y down from the top: design y 500 is sent as 460.
void TapTest::touchBegan(float x, float y) { nativeTouchesBegin(0, x, kScreenHeight - y); }

void TapTest::touchEnded(float x, float y) { nativeTouchesEnd(0, x, kScreenHeight - y); }

void TapTest::tap(float x, float y) {
    touchBegan(x, y);
    touchEnded(x, y);
}

// The condition is tested after each frame, never before the first, so one that already holds
// returns 1.
int TapTest::framesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1);
        if (done()) return frame;
    }
    return -1;
}

}  // namespace tapcombat_test
