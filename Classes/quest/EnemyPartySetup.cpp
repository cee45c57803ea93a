// The enemy party of a stage: its attributes, the creation of its enemies
// from master data, their scaling and their places on the screen.
//
// Host data that lacks a key this code needs has these outcomes:
// - "enemy_id_0".."enemy_id_2" absent: the slot is empty (as id 0);
// - "limit_time" absent: the turn time stays as it was;
// - "rank", "have_exp", "have_coin" absent: 0;
// - "drop_category_id" or "drop_id" absent: the party gives no drop (-1, -1);
// - an enemy record without "hp" cannot fight: like a missing record it is
//   replaced by an invisible placeholder and reported as error 202;
// - the enemy's "resource_id", "turn_ap", "bullet_ap", "def" absent: 0.
#include <algorithm>
#include <cstdint>

#include "combat/BossSkillData.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Label.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kPartySlots = 3;
constexpr int kEmptySlot = 0;
constexpr int kPlaceholderSlot = -1;
constexpr const char* kEnemySlotKeys[kPartySlots] = {"enemy_id_0", "enemy_id_1", "enemy_id_2"};

struct DropKeys {
    const char* category;
    const char* id;
};
constexpr DropKeys kPartyDropKeys{"drop_category_id", "drop_id"};
constexpr DropKeys kSlotDropKeys[kPartySlots] = {
    {"enemydrop_0_category_id", "enemydrop_0_id"},
    {"enemydrop_1_category_id", "enemydrop_1_id"},
    {"enemydrop_2_category_id", "enemydrop_2_id"},
};
constexpr int kNoDrop = -1;

constexpr int kErrorEnemyMissing = 202;
constexpr int kErrorBulletApTooLow = 205;
constexpr int kMinimumBulletAp = 10;
// An enemy whose "bgm_id" is 0 or absent has no music of its own: the
// party's music, or without one the stage's, stands. Any other value replaces
// the party's music.
constexpr int kNoOwnMusic = 0;
constexpr int kBossComeDisabledFlag = 1;

// Layer z-orders: the enemy at position index 0 draws over the side ones;
// meters draw over every enemy.
constexpr int kFrontEnemyZ = 151;
constexpr int kEnemyZ = 150;
constexpr int kHpMeterZ = 400;
constexpr engine::Vec2 kHpMeterOffset(0, 75);

// The placeholder of a slot: type 2, number 0, element 1, no hit points.
constexpr int kPlaceholderType = enemy_type::kPartyEnemy;
constexpr int kPlaceholderNumber = 0;
constexpr int kPlaceholderElement = 1;

// An enemy id T EE NNN.
struct EnemyId {
    int type;
    int element;
    int number;
};

EnemyId splitEnemyId(int id) { return {id / 100000 % 10, id / 1000 % 100, id % 1000}; }


struct Drop {
    int categoryId = kNoDrop;
    int id = kNoDrop;
};

// Both keys present give both integers; otherwise there is no drop.
Drop dropOf(const engine::Dictionary& record, const DropKeys& keys) {
    if (!host::hasKey(&record, keys.category) || !host::hasKey(&record, keys.id)) return {};
    return {host::intOr(&record, keys.category, kNoDrop), host::intOr(&record, keys.id, kNoDrop)};
}

void readPartyAttributes(StageState& stage, const engine::Dictionary& party) {
    if (const engine::String* limit = party.stringForKey("limit_time")) stage.turnTimeLimit = limit->floatValue();
    stage.partyRank = host::intOr(&party, "rank", 0);
    Drop drop = dropOf(party, kPartyDropKeys);
    stage.partyDropCategoryId = drop.categoryId;
    stage.partyDropId = drop.id;
    stage.partyCoin = host::intOr(&party, "have_coin", 0);
    stage.partyExp = host::intOr(&party, "have_exp", 0);
    stage.bonusDropEnabled = host::intOr(&party, "bonus_drop_flag", 0) != 0;
    // Without the key the previous party's choice stands.
    if (const engine::String* flag = party.stringForKey("disable_bosscome"))
        stage.bossComeDisabled = flag->intValue() == kBossComeDisabledFlag;
}

// A challenge battle raises the party's addends with every lap of the stage
// list, in single precision as the game always has.
int challengeAddend(int value, const StageState& stage) {
    float base = static_cast<float>(int64_t{value} + stage.rankupGeta);
    return truncateToInt(base + static_cast<float>(stage.challengeRank) * stage.rankupValue);
}

// Builds the enemies of one party record, slot by slot.
class PartyBuilder {
public:
    PartyBuilder(QuestBattle& battle, const engine::Dictionary& party) : _battle(battle), _party(party) {
        for (int slot = 0; slot < kPartySlots; ++slot) _ids[slot] = host::intOr(&party, kEnemySlotKeys[slot], kEmptySlot);
        _addHp = host::intOr(&party, "add_hp", 0);
        _addTurnAp = host::intOr(&party, "add_turn_ap", 0);
        if (i_game_Type == game_type::kChallenge) {
            _addHp = challengeAddend(_addHp, battle.stage);
            _addTurnAp = challengeAddend(_addTurnAp, battle.stage);
        }
        // Ids missing from the enemy table still count: their placeholders keep the layout.
        _partySize = static_cast<int>(std::count_if(std::begin(_ids), std::end(_ids), [](int id) {
            return id != kEmptySlot && id != kPlaceholderSlot;
        }));
    }

    void build() {
        int skipped = 0;
        for (int slot = 0; slot < kPartySlots; ++slot) {
            int id = _ids[slot];
            if (id == kEmptySlot) {
                ++skipped;
                continue;
            }
            engine::Dictionary* record = id == kPlaceholderSlot ? nullptr : _battle.getEnemyDict(id);
            if (host::hasKey(record, "hp")) {
                addEnemy(*record, id, slot, slot - skipped);
                continue;
            }
            addPlaceholder(slot);
            ++skipped;
            if (id != kPlaceholderSlot) QuestBattle::ErrC(kErrorEnemyMissing);
        }
    }

private:
    void addPlaceholder(int slot) {
        EnemyStates* placeholder = _battle.LoadEnemyformParam(0, slot, _partySize, kPlaceholderType,
                                                              kPlaceholderNumber, kPlaceholderElement, 0, 0, 0, 0);
        placeholder->setScale(0);
        placeholder->placeholder = true;
        _battle.enemies->addObject(placeholder);
        _battle.stage.lastEnemy = placeholder;
    }

    void addEnemy(const engine::Dictionary& record, int id, int slot, int positionIndex) {
        StageState& stage = _battle.stage;
        int hitPoints = truncateToInt(host::intOr(&record, "hp", 0) * _battle.getBattleUp_Hp() + _addHp);
        int turnAttack = truncateToInt(host::intOr(&record, "turn_ap", 0) * _battle.getBattleUp_TurnAp() + _addTurnAp);
        stage.bulletAp = std::max(stage.bulletAp, host::intOr(&record, "bullet_ap", 0));

        EnemyId parts = splitEnemyId(id);
        EnemyStates* enemy = _battle.LoadEnemyformParam(host::intOr(&record, "resource_id", 0), positionIndex, _partySize,
                                                        parts.type, parts.number, parts.element, hitPoints,
                                                        hitPoints, turnAttack, host::intOr(&record, "def", 0));
        Drop drop = dropOf(_party, kSlotDropKeys[slot]);
        enemy->dropCategoryId = drop.categoryId;
        enemy->dropId = drop.id;
        enemy->deathEffectType = host::intOr(&record, "death_effect_type", 0);
        enemy->deathEffectRunning = false;

        if (stage.raid && id == stage.raidEnemyId) {
            enemy->hp = stage.raidStartHp;
            enemy->raidEnemy = true;
            enemy->HPBarRef();
        }
        int bgmId = host::intOr(&record, "bgm_id", kNoOwnMusic);
        if (bgmId != kNoOwnMusic) stage.enemyBgmId = bgmId;
        if (host::intOr(&record, "rare_enemy_flag", 0) != 0) stage.rareEnemy = true;
        // Only the right-hand enemy of a party of two or three is mirrored.
        if (host::intOr(&record, "flip_flag", 0) != 0 && _partySize > 1 && positionIndex == _partySize - 1)
            enemy->setFlipX(true);

        // A "skill" that is not an object gives no skill.
        enemy->setEnemySkill(record.get<engine::Dictionary>("skill"));
        enemy->placeholder = false;
        _battle.enemies->addObject(enemy);
        if (enemy->bossSkill) _battle.enemySkillCheck(boss_skill_event::kCreatedOrCharged, enemy);
        stage.lastEnemy = enemy;
    }

    QuestBattle& _battle;
    const engine::Dictionary& _party;
    int _ids[kPartySlots] = {};
    int _addHp = 0;
    int _addTurnAp = 0;
    int _partySize = 0;
};

}  // namespace

int QuestBattle::MakeTurn_EnemyParty(int id, bool skipEnemies) {
    engine::Dictionary* party = host::findFirstRecord(enemyParties.get(), "id", id);
    if (!party) {
        host::send(host::kEnemyPartyTurnErrorTitle, host::kErrorMessage);
        return 0;
    }
    readPartyAttributes(stage, *party);

    // The previous stage goes: its timetable progress, every ball on the
    // field, its enemies with their running skills and meters, and the list
    // of enemies whose drop was granted.
    ballLauncher.startTurn();
    tapCombat.BallAllDelete(this, true, true);
    for (engine::Ref* object : enemies->snapshot()) {
        auto* enemy = static_cast<EnemyStates*>(object);
        if (enemy->bossSkill && enemy->bossSkill->skillActive) enemySkillFinish(enemy->bossSkill.get());
        spriteHpRemove(enemy);
        enemy->removeFromParent();
    }
    enemies->removeAllObjects();
    attack.droppedEnemies->removeAllObjects();
    stage.enemyBgmId = 0;
    // The party's drop falls where one of the new enemies died, never at an old one.
    stage.lastEnemy.reset();

    if (!skipEnemies) setPartyEnemy(party);
    return 1;
}

void QuestBattle::setPartyEnemy(engine::Dictionary* party) {
    if (!party) return;
    stage.bulletAp = host::intOr(party, "bullet_ap", 0);
    stage.rareEnemy = false;
    readPartyScaling(*party, stage.partyScaling);
    PartyBuilder(*this, *party).build();
    if (stage.bulletAp < kMinimumBulletAp) {
        ErrC(kErrorBulletApTooLow);
        stage.bulletAp = kMinimumBulletAp;
    }
}

engine::Dictionary* QuestBattle::getEnemyDict(int enemyId) const {
    return host::findFirstRecord(enemyRecords.get(), "id", enemyId);
}

EnemyStates* QuestBattle::LoadEnemyformParam(int resourceId, int positionIndex, int partySize, int type,
                                             int number, int element, int hp, int hpMax, int turnAp, int def) {
    EnemyStates* enemy = EnemyStates::create();
    enemy->getStatusWindow(resourceId, type, number, element, static_cast<float>(hp), static_cast<float>(hpMax),
                           turnAp, def);
    engine::Vec2 position = EnemyStates::EnemyPositionAtNumber(positionIndex, partySize);
    enemy->setPosition(position);
    enemy->positionIndex = positionIndex;
    enemy->partySize = partySize;
    enemy->setOpacity(0);
    enemy->setVisible(true);
    addChild(enemy, positionIndex == 0 ? kFrontEnemyZ : kEnemyZ);

    // The stage start or the boss arrival fades the enemy and its status in.
    enemy->hpMeter->setPosition(position + kHpMeterOffset);
    engine::Node* statusSprites[] = {enemy->hpMeter.get(), enemy->hpBar, enemy->hpLossBar, enemy->hpLabel,
                                     enemy->hpEdgeLabel};
    for (engine::Node* status : statusSprites) status->setOpacity(0);
    enemy->dead = false;
    addChild(enemy->hpMeter.get(), kHpMeterZ);

    enemy->HPBarRef();
    enemy->homePosition = position;
    return enemy;
}

void QuestBattle::spriteHpRemove(EnemyStates* enemy) {
    if (enemy && enemy->hpMeter) enemy->hpMeter->removeFromParent();
}
