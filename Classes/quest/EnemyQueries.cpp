// Small questions about the enemy party: how many enemies of a type a party
// fields, a random living enemy, and whether the stage is cleared.
#include <cmath>
#include <vector>

#include "combat/EnemyStates.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Random.h"
#include "engine/base/String.h"
#include "quest/QuestBattle.h"

namespace {

constexpr const char* kEnemySlotKeys[] = {"enemy_id_0", "enemy_id_1", "enemy_id_2"};

// The leading digit of an id, by repeated division as the game counts it:
// v = floor(v * 0.1), the product rounded to single precision. Ids below 10
// (0 and -1 among them) stay as they are.
int leadingDigit(int id) {
    constexpr double kTenth = 0.1;
    while (id >= 10) id = static_cast<int>(std::floor(static_cast<float>(id * kTenth)));
    return id;
}

bool hasLeadingDigit(const engine::Dictionary& record, const char* key, int digit) {
    const engine::String* text = record.stringForKey(key);
    return text && leadingDigit(text->intValue()) == digit;
}

bool isOfParty(const engine::Dictionary& record, const char* key, int partyId) {
    const engine::String* text = record.stringForKey(key);
    return text && text->intValue() == partyId;
}

// Party enemies (types 1 and 2) over every party record of that id.
int enemyBossTypeCount(const engine::Array* parties, int partyId, int type) {
    int count = 0;
    if (!parties) return count;
    for (engine::Ref* object : *parties) {
        auto* party = dynamic_cast<engine::Dictionary*>(object);
        if (!party || !isOfParty(*party, "id", partyId)) continue;
        for (const char* key : kEnemySlotKeys)
            if (hasLeadingDigit(*party, key, type)) ++count;
    }
    return count;
}

// Flying enemies (types 3 to 5) in the party's rows of the bullet timetable.
int enemyFlyTypeCount(const engine::Array* bullets, int partyId, int type) {
    int count = 0;
    if (!bullets) return count;
    for (engine::Ref* object : *bullets) {
        auto* row = dynamic_cast<engine::Dictionary*>(object);
        if (row && isOfParty(*row, "enemy_party_id", partyId) && hasLeadingDigit(*row, "enemy_id", type)) ++count;
    }
    return count;
}

}  // namespace

int QuestBattle::enemyTypeCount(int partyId, int type) const {
    switch (type) {
        case enemy_type::kBoss:
        case enemy_type::kPartyEnemy:
            return enemyBossTypeCount(enemyParties.get(), partyId, type);
        case enemy_type::kSmallBall:
        case enemy_type::kMiniBoss:
        case enemy_type::kBonusItem:
            return enemyFlyTypeCount(&ballLauncher.bulletTable(), partyId, type);
        default:
            return 0;
    }
}

EnemyStates* QuestBattle::randomEnemy() const {
    std::vector<EnemyStates*> living;
    for (engine::Ref* object : *enemies) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (enemy->hp > 0 && !enemy->placeholder) living.push_back(enemy);
    }
    if (living.empty()) return nullptr;
    return living[engine::Random::shared().next() % living.size()];
}

bool QuestBattle::isAllEnemyDead() const {
    if (phase.miniBossStage && phase.miniBossesLeft > 0) return false;
    for (engine::Ref* object : *enemies)
        if (static_cast<EnemyStates*>(object)->hp > 0) return false;
    return true;
}
