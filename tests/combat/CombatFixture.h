// Fixture for the combat tests: a party against stages of enemies the test
// chooses, pushed through the entry points and run to the tap phase with real
// frames; chains completed by real taps on balls placed where the test wants.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "support/QuestFixture.h"
#include "tapcombat/BallSprite.h"

class CharaSprite;
class EnemyStates;
class QuestBattle;

namespace combat_test {

// An enemy of a stage: its id T EE NNN, hit points and defence, and more keys.
struct EnemyPlan {
    int id;
    int hp;
    int def;
    std::string extra;
};

// A stage: up to three enemies, the turn's time limit and more keys of its party record.
struct StagePlan {
    std::vector<EnemyPlan> enemies;
    std::string partyExtra;
    float limitTime = 60;
};

// Enemy ids by element: a party enemy (type 2) of elements 1 to 5.
inline int partyEnemyId(int element, int number) { return 200000 + element * 1000 + number; }

class CombatTest : public quest_test::QuestTest {
protected:
    // The leader (card 101, element 1, attack `leaderAttack`) joins unless
    // the test added its own party first.
    void addLeader(int leaderAttack = 1000, int element = 1);
    // A party record of the test's own; the default leader then stays out.
    void addPartyRecord(const HostStringArray& record);
    // Pushes the tuning, the game configuration and the stages, starts the
    // battle and runs it to its first tap phase.
    QuestBattle& startAgainst(const std::vector<StagePlan>& stages, const std::string& configExtra = "");
    // Breaks a chain of `element`: three enemy balls placed apart and tapped.
    void completeChain(int element);
    // Runs frames until the party attack has ended; the frames run, or -1.
    int runAttackToItsEnd(int limit = 600);
    // Runs frames until `done` holds; the frames run, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 3000);
    static void tap(float x, float y);

    EnemyStates* enemy(size_t index) const;
    CharaSprite* member(size_t index) const;

    QuestBattle* battle = nullptr;

private:
    std::vector<engine::RefPtr<BallSprite>> _placed;
    bool _leaderAdded = false;
};

}  // namespace combat_test
