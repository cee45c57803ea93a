// The stage list, the current enemy party's attributes and the scaling values.
#pragma once

#include "combat/EnemyStates.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// Stage values read once at set-up; each group is taken only when every key
// of the group is present, otherwise the whole group is 0.
struct StageScaling {
    int mbossHpValue = 0, mbossAtkValue = 0;
    int bossHpValue = 0, bossAtkValue = 0;
    int battleupMbossHp = 0, battleupMbossAtk = 0, battleupMbossHpMax = 0, battleupMbossAtkMax = 0;
    int battleupBossHp = 0, battleupBossAtk = 0, battleupBossHpMax = 0, battleupBossAtkMax = 0;
};

// Party values reset and read again for every party.
struct PartyScaling {
    int turnupMbossHp = 0, turnupMbossAtk = 0, turnupBullet = 0, turnupTurnAp = 0;
    int turnupMbossHpMax = 0, turnupMbossAtkMax = 0, turnupBulletMax = 0, turnupTurnApMax = 0;
    int addMbossHp = 0, addMbossAtk = 0;
};

// Reads the stage scaling groups of the game stage record (null reads as a
// record without keys).
void readStageScaling(const engine::Dictionary* stageRecord, StageScaling& scaling);
// Resets the party scaling values and reads them from an enemy party record;
// the "turnup_" values are decimals truncated toward zero.
void readPartyScaling(const engine::Dictionary& party, PartyScaling& scaling);

struct StageState {
    engine::RefPtr<engine::Array> stagePartyIds;  // party ids (text), one per stage
    int stageIndex = 0;
    int partyId = 0;
    int stageNo = 0;
    int stageCount = 0;
    int stageTurn = 0;

    int challengeRank = 1;
    int rankupGeta = 0;
    float rankupValue = 0;

    bool raid = false;
    int raidGuildId = 0;
    int raidEnemyId = 0;
    int raidStartHp = 0;

    float turnTimeLimit = 0;
    int partyRank = 0;
    int partyDropCategoryId = 0;
    int partyDropId = 0;
    int partyExp = 0;
    int partyCoin = 0;
    bool bonusDropEnabled = false;
    bool bossComeDisabled = false;
    int bulletAp = 0;
    int enemyBgmId = 0;
    bool rareEnemy = false;
    // The most recently created party enemy (later the most recently killed);
    // retained, so it never dangles once the enemy has left.
    engine::RefPtr<EnemyStates> lastEnemy;

    int stageBgmId = -1;
    int backgroundId = 0;

    StageScaling stageScaling;
    PartyScaling partyScaling;
};
