// Host data for the enemy party and stage tests: enemy and party records, a
// stage fighting one party group, and a battle run up to its first party.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "support/QuestFixture.h"

class EnemyStates;
class QuestBattle;

namespace quest_test {

// Enemy ids T EE NNN used by the tests: party enemies of type 2 and a boss.
inline constexpr int kEnemyX = 201005;
inline constexpr int kEnemyY = 203007;
inline constexpr int kEnemyZ = 204009;
inline constexpr int kBossEnemy = 102003;
inline constexpr int kMissingEnemy = 299999;
inline constexpr int kFirstPartyId = 10;
inline constexpr int kGroupId = 1;

class EnemyPartyTest : public QuestTest {
protected:
    // An enemy record with hit points, turn attack 30, bullet attack 20 and
    // defence 5; `extra` adds JSON members (",\"bgm_id\":2005").
    void addEnemy(int id, int hp, const std::string& extra = "");
    // A party record with a time limit, rank, rewards and drop but no
    // "bullet_ap"; `extra` adds JSON members.
    void addParty(int id, std::array<int, 3> enemyIds, const std::string& extra = "");
    // The stage record of a battle over `partyIds` (group 1); `extra` adds JSON members.
    void addStage(const std::vector<int>& partyIds, const std::string& extra = "");
    // Starts the battle and runs frames until the stage start has built the first party.
    QuestBattle& startFirstStage();

    static std::vector<EnemyStates*> enemiesOf(const QuestBattle& battle);
    // The titles of the error dialogs shown so far, in order.
    static std::vector<std::string> errorTitles();
};

}  // namespace quest_test
