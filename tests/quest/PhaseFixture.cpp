/*
 * Sets up one-enemy parties and moves a battle on frame by frame, testing a condition after each
 * frame, so that tests can wait for a state and measure how long it took.
 */
#include "PhaseFixture.h"

#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"

namespace quest_test {

namespace {
constexpr float kScreenHeight = 960;
}  // namespace

void PhaseTest::addStandardParties(const std::string& firstPartyExtra) {
    addFriend(101, 1, 1000, 100, 30, 1);
    addEnemy(kEnemyX, 500);
    addEnemy(kEnemyY, 700);
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":20" + firstPartyExtra);
    addParty(kSecondPartyId, {0, kEnemyY, 0}, ",\"bullet_ap\":20");
}

int PhaseTest::framesUntil(const std::function<bool()>& done, int limit) {
    // A frame runs before the first check, so success never returns 0.
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1);
        if (done()) return frame;
    }
    return -1;
}

void PhaseTest::runToTapPhase(QuestBattle& battle) {
    ASSERT_GT(framesUntil([&] { return battle.phase.battlePhase == phase::kTapPhase; }), 0)
        << "the battle never reached its tap phase";
}

void PhaseTest::killEnemies(QuestBattle& battle) {
    for (EnemyStates* enemy : enemiesOf(battle)) enemy->hp = 0;
}

void PhaseTest::tap(float x, float y) {
    // Touches count y from the top, design points from the bottom: 800 is sent as 160.
    nativeTouchesBegin(0, x, kScreenHeight - y);
    nativeTouchesEnd(0, x, kScreenHeight - y);
}

}  // namespace quest_test
