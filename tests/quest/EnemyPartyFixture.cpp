/*
 * Builds enemy, party and stage records as JSON text, hands them to the game through its native
 * entry points, and reads back what the battle made of them. A test adds its enemies, parties and
 * stage first, then calls startFirstStage, which runs frames until the first party is in place.
 * The enemy list and the recorded error titles can be read after that.
 */
#include "EnemyPartyFixture.h"

#include "combat/EnemyStates.h"
#include "engine/base/MessageBox.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"

namespace quest_test {

namespace {
// The first stage start runs one step per frame; its party comes with the fifth.
constexpr int kMaxFramesToFirstParty = 30;
}  // namespace

// The extra text is pasted in before the closing brace, so it must be empty or start with a comma.
void EnemyPartyTest::addEnemy(int id, int hp, const std::string& extra) {
    nativeAddMEnemy("{\"id\":" + std::to_string(id) + ",\"resource_id\":" + std::to_string(id) +
                    ",\"hp\":" + std::to_string(hp) + ",\"turn_ap\":30,\"bullet_ap\":20,\"def\":5" + extra + "}");
}

void EnemyPartyTest::addParty(int id, std::array<int, 3> enemyIds, const std::string& extra) {
    std::string json = "{\"id\":" + std::to_string(id) +
                       ",\"limit_time\":12.5,\"rank\":2,\"drop_category_id\":1,\"drop_id\":300"
                       ",\"have_exp\":40,\"have_coin\":70";
    // All three slots are written, and an id of 0 means an empty slot.
    for (size_t slot = 0; slot < enemyIds.size(); ++slot)
        json += ",\"enemy_id_" + std::to_string(slot) + "\":" + std::to_string(enemyIds[slot]);
    nativeAddMEnemyParty(json + extra + "}");
}

void EnemyPartyTest::addStage(const std::vector<int>& partyIds, const std::string& extra) {
    std::vector<std::string> ids;
    for (int id : partyIds) ids.push_back(std::to_string(id));
    addPartyGroup(kGroupId, ids);
    nativeAddMGameStage("{\"world_no\":\"1\",\"stage_no\":\"1\",\"enemy_party_group_id\":" +
                        std::to_string(kGroupId) + extra + "}");
}

// The host's log line for stage 1 serves as the signal that the party is set up, so callers need
// not know how many frames that takes.
QuestBattle& EnemyPartyTest::startFirstStage() {
    QuestBattle& battle = startBattle();
    const std::string firstStageLine = host::nextStageLine(1);
    for (int frame = 0; frame < kMaxFramesToFirstParty; ++frame) {
        frames(1);
        for (const std::string& line : hostMessages(host::command::kBattleLogAppend))
            if (line == firstStageLine) return battle;
    }
    // The test is marked as failed but goes on, since a reference has to be returned.
    ADD_FAILURE() << "the first stage start never set up its party";
    return battle;
}

std::vector<EnemyStates*> EnemyPartyTest::enemiesOf(const QuestBattle& battle) {
    std::vector<EnemyStates*> enemies;
    for (engine::Ref* object : *battle.enemies) enemies.push_back(static_cast<EnemyStates*>(object));
    return enemies;
}

std::vector<std::string> EnemyPartyTest::errorTitles() {
    std::vector<std::string> titles;
    // Messages with any other text are left out.
    for (const engine::MessageBox::Entry& entry : engine::MessageBox::recorded())
        if (entry.message == host::kErrorMessage) titles.push_back(entry.title);
    return titles;
}

}  // namespace quest_test
