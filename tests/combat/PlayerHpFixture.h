// Fixture for the party's hit points: a party of chosen members against one
// or more enemies, run to its first tap phase through the entry points and
// real frames; enemy balls dropped onto the party's line; real touches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "support/QuestFixture.h"
#include "tapcombat/BallSprite.h"

class QuestBattle;

namespace combat_test {

struct Member {
    int element = 1;
    int hp = 1000;
    int recovery = 30;
    int kind = 1;  // 1 the leader, 0 an ordinary member
};

struct HpBattle {
    std::vector<Member> party = {Member{}};
    // Enemies of the one stage (1 to 3), each with these hit points.
    int enemyCount = 1;
    int enemyHp = 500;
    // The game configuration record, or empty for none.
    std::string gameConfig;
    // Stages of the quest; only the last brings the boss.
    int stageCount = 1;
    int chainSize = 1;
    float rengekiTime = 2;
};

class PlayerHpTest : public quest_test::QuestTest {
protected:
    // Pushes the host data, starts the battle and runs it to its first tap phase.
    QuestBattle& startTapPhase(const HpBattle& setup = {});
    // An enemy ball of `element` falling onto the party's line at x with
    // `damage`; the fixture holds it for the rest of the test.
    BallSprite* dropBall(int element, float damage, float x = 320);
    // Drops a ball and runs frames until it has gone.
    void hitParty(int element, float damage, float x = 320);
    // An enemy ball of `element` standing still at (x, y).
    BallSprite* placeBall(int element, float x, float y);
    // A finger touches and leaves the screen at a design point.
    static void tap(float x, float y);
    // Runs frames until `done` holds; the number of frames run, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 3000);

    QuestBattle* battle = nullptr;

private:
    std::vector<engine::RefPtr<BallSprite>> _held;
};

}  // namespace combat_test
