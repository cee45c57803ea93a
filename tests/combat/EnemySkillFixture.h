// Fixture for enemy status, boss skills and the enemy turn: a party against
// one stage of one to three enemies (any of them with a boss skill), run
// through the entry points and real frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "combat/SkillData.h"
#include "engine/base/Ref.h"
#include "support/QuestFixture.h"

class CharaSprite;
class EnemyStates;
class QuestBattle;

namespace combat_test {

struct StageEnemy {
    // T EE NNN: type 2 (a party enemy) of element EE, or 4 for a mini-boss.
    int id = 201001;
    int hp = 500;
    int turnAp = 30;
    int def = 5;
    // Further JSON members of the enemy record, e.g. bossSkill(...).
    std::string extra;
};

struct PartyMember {
    int element = 1;
    int kind = 1;  // 1 the leader, 2 and 3 large members, 0 small ones
    int hp = 1000;
};

struct SkillBattle {
    std::vector<PartyMember> party = {PartyMember{}};
    // The enemies of the one stage in slot order; at most three.
    std::vector<StageEnemy> enemies = {StageEnemy{}};
    float turnSeconds = 60;
};

// ",\"skill\":{...}" of a boss skill: a party hit of value 100 (effect 2,
// target type 3, all elements), kicked and fired by the enemy's creation,
// charging 1 s with a bar and running 2 s, unlimited; `overrides` come
// after the defaults and win.
std::string bossSkill(const std::string& overrides = "");

class EnemySkillTest : public quest_test::QuestTest {
protected:
    // Pushes the host data and starts the battle; no frame has run.
    QuestBattle& start(const SkillBattle& setup);
    // The same, then runs the battle to its first tap phase.
    QuestBattle& startTapPhase(const SkillBattle& setup = {});
    // Runs frames until `done` holds; the number of frames run, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 3000);
    // The stage enemies in party order.
    std::vector<EnemyStates*> stageEnemies() const;
    std::vector<CharaSprite*> members() const;
    // Gives `member` a member skill (held by the fixture for the test).
    void giveMemberSkill(CharaSprite* member, float chargeRate = 10);

    QuestBattle* battle = nullptr;

private:
    std::vector<engine::RefPtr<SkillData>> _skills;
};

}  // namespace combat_test
