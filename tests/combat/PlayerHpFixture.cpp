/*
 * Builds a battle from an HpBattle by pushing settings, members and JSON records through the
 * native entry points, then runs frames until the tap phase. startTapPhase has to be called first,
 * because it sets the battle pointer that the ball helpers use. placeBall makes a ball at rest,
 * dropBall sets it falling, and hitParty also waits until it has gone. Waiting goes through
 * framesUntil, whose limit turns a battle that hangs into a recorded failure.
 */
#include "PlayerHpFixture.h"

#include "quest/QuestBattle.h"

namespace combat_test {

namespace {
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
constexpr int kEnemyId = 201005;
constexpr int kFirstPartyId = 10;
constexpr int kGroupId = 1;
constexpr int kSmallBall = 3;
constexpr int kBallNumber = 1;
constexpr int kStraight = 1;
constexpr int kBulletAp = 20;
// Long turns: no test here waits for a turn to end.
constexpr int kTurnSeconds = 60;
constexpr float kDropFromY = 300;
constexpr float kDropSpeed = 600;
}  // namespace

QuestBattle& PlayerHpTest::startTapPhase(const HpBattle& setup) {
    nativeSetChainComboMax(setup.chainSize);
    nativeSetRengekiTime(setup.rengekiTime);
    nativeSetSlowTime(0.5f);
    nativeSetTapSize(10);
    int card = 101;
    for (const Member& member : setup.party)
        addFriend(card++, member.element, member.hp, 100, member.recovery, member.kind);
    if (!setup.gameConfig.empty()) nativeAddMGameConfig(setup.gameConfig);

    nativeAddMEnemy("{\"id\":" + std::to_string(kEnemyId) + ",\"resource_id\":" + std::to_string(kEnemyId) +
                    ",\"hp\":" + std::to_string(setup.enemyHp) + ",\"turn_ap\":30,\"bullet_ap\":20,\"def\":5}");
    const std::string enemy = std::to_string(kEnemyId);
    std::vector<std::string> partyIds;
    // One enemy party per stage, with ids counting up from 10. A single enemy takes slot 1; slot 0
    // is filled from two enemies on and slot 2 from three, and an id of 0 leaves a slot empty.
    for (int stage = 0; stage < setup.stageCount; ++stage) {
        const int id = kFirstPartyId + stage;
        nativeAddMEnemyParty("{\"id\":" + std::to_string(id) + ",\"limit_time\":" + std::to_string(kTurnSeconds) +
                             ",\"rank\":2,\"bullet_ap\":20,\"enemy_id_0\":" + (setup.enemyCount >= 2 ? enemy : "0") +
                             ",\"enemy_id_1\":" + enemy + ",\"enemy_id_2\":" + (setup.enemyCount >= 3 ? enemy : "0") +
                             "}");
        partyIds.push_back(std::to_string(id));
    }
    addPartyGroup(kGroupId, partyIds);
    nativeAddMGameStage("{\"world_no\":\"1\",\"stage_no\":\"1\",\"enemy_party_group_id\":" + std::to_string(kGroupId) +
                        "}");

    battle = &startBattle();
    // ADD_FAILURE records the failure and goes on, since the fatal ASSERT macros cannot be used in
    // a function that returns a value.
    if (framesUntil([&] { return battle->phase.battlePhase == phase::kTapPhase; }) < 0)
        ADD_FAILURE() << "the battle never reached its tap phase";
    return *battle;
}

BallSprite* PlayerHpTest::placeBall(int element, float x, float y) {
    // The launch takes x as a share of the screen width, so 320 is passed as 0.5. Position and
    // velocity are then overwritten to put the ball exactly where the test wants it.
    BallSprite* ball = battle->ballLauncher.EnemyBallLaunch(kSmallBall, kBallNumber, x / kScreenWidth, kStraight,
                                                             nullptr, 0, element, 0, 0, 0, kBulletAp);
    ball->setPosition(x, y);
    ball->velocity = {0, 0};
    // Keeps the ball alive after the battle lets go of it, so hitParty can go on comparing its
    // address without a new ball taking the same one.
    _held.emplace_back(ball);
    return ball;
}

BallSprite* PlayerHpTest::dropBall(int element, float damage, float x) {
    BallSprite* ball = placeBall(element, x, kDropFromY);
    ball->velocity = {0, -kDropSpeed};
    ball->damage = damage;
    return ball;
}

void PlayerHpTest::hitParty(int element, float damage, float x) {
    BallSprite* ball = dropBall(element, damage, x);
    // 60 frames at 600 a second cover 600 units, twice the height of 300 the ball falls from.
    if (framesUntil([&] { return !battle->tapCombat.balls().containsObject(ball); }, 60) < 0)
        ADD_FAILURE() << "the ball never reached the party";
}

void PlayerHpTest::tap(float x, float y) {
    // The entry points measure y from the top while the tests measure it from the bottom, so a tap
    // at 600 is sent as 360.
    nativeTouchesBegin(0, x, kScreenHeight - y);
    nativeTouchesEnd(0, x, kScreenHeight - y);
}

// Tests the condition after each frame, never before the first, so a condition that already holds
// gives 1 and not 0.
int PlayerHpTest::framesUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1);
        if (done()) return frame;
    }
    return -1;
}

}  // namespace combat_test
