// What a firing boss skill does: damage to the party and to enemies
// (effects 0 to 2), a change of enemies' turn attack or defence (3 to 6), or
// the seal of party members' skills (7).
#include <cstddef>
#include <vector>

#include "combat/BossSkillData.h"
#include "combat/BossSkillModifiers.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/base/Random.h"
#include "quest/QuestBattle.h"

namespace {

// An amount of -1 or less takes everything: a certain kill.
constexpr double kCertainKill = -1;
constexpr int kPartyDamageElement = 0;
constexpr int kCurrentHp = -1;
// A value2 of 1 also stops the sealed members' charge.
constexpr int kChargeSealed = 1;

double damageAmount(const BossSkillData& skill) {
    const EnemyStates* owner = skill.owner;
    switch (skill.effect) {
        case boss_skill_effect::kTurnAttackDamage:
            return owner ? static_cast<double>(static_cast<float>(owner->turnAp) * skill.value) : 0;
        case boss_skill_effect::kHpShareDamage:
            return owner ? skill.value * owner->hp.get() : 0;
        default:
            return skill.value;
    }
}

bool selectsEnemies(int targetType) {
    switch (targetType) {
        case boss_skill_target::kOwner:
        case boss_skill_target::kAllEnemies:
        case boss_skill_target::kNeighbours:
        case boss_skill_target::kAllEnemiesAndParty:
        case boss_skill_target::kOwnerAndParty:
            return true;
        default:
            return false;
    }
}

// Where an animated seal mark flies in from: the owner on the screen.
engine::Vec2 ownerPoint(const EnemyStates& owner) {
    const engine::Node* parent = owner.getParent();
    return parent ? parent->convertToWorldSpace(owner.getPosition()) : owner.getPosition();
}

// The party fell to the skill: a held 1UP revives it, else the game over
// step starts while the battle stands still.
void partyKnockOutCheck(QuestBattle& battle) {
    if (!battle.playerStatus || battle.playerStatus->hp > 0 || QuestBattle::s_MutekiFlag) return;
    if (battle.reviveWithOneUp()) return;
    if (battle.phase.gameOverStepSchedule.on) return;
    battle.phase.pauseFlag = true;
    battle.phase.phaseStep = 0;
    battle.setGameOverStepSchedule(true);
}

// Damage to the party (target types 3 and above) and to the enemies the
// target type selects; an outright kill skips the damage calculation.
void skillDamage(QuestBattle& battle, const BossSkillData& skill, double amount) {
    const bool certainKill = amount <= kCertainKill;
    if (skill.targetType >= boss_skill_target::kParty && battle.playerStatus) {
        const int damage = certainKill ? truncateToInt(battle.playerStatus->hp.get()) : truncateToInt(amount);
        battle.myStatesDmg(damage, kPartyDamageElement, kCurrentHp, true);
        partyKnockOutCheck(battle);
    }
    if (!selectsEnemies(skill.targetType)) return;
    const bool outright = certainKill || truncateToInt(skill.value2) < 0;
    for (EnemyStates* enemy : battle.getEnemySkillTargetEnemyArray(&skill)) {
        if (enemy->dead || !(enemy->hp > 0) || !skill.targetsElement(enemy->element)) continue;
        if (outright) {
            enemy->hp = 0;
            enemy->HPBarRef();
            if (enemy->raidEnemy) battle.stage.raidStartHp = 0;
            battle.judgeEnemyDeath(enemy, true);
        } else {
            battle.atkEnemyDmg(enemy, kPartyDamageElement, static_cast<float>(amount), enemy->getPositionY(), true,
                               true, false);
        }
    }
    battle.judgeEnemyAllDeath();
}

// Seals the member skills of `value` characters chosen at random among the
// candidates (all of them for a negative value), once per run of the skill.
void sealMemberSkills(QuestBattle& battle, BossSkillData& skill) {
    if (skill.affectedCharacters->count() > 0) return;
    std::vector<CharaSprite*> candidates = battle.getEnemySkillTargetCharaArray(&skill, true);
    const int count = truncateToInt(skill.value);
    const bool chargeSealed = truncateToInt(skill.value2) == kChargeSealed;
    EnemyStates* owner = skill.owner;
    const engine::Vec2 from = owner ? ownerPoint(*owner) : engine::Vec2();
    auto seal = [&](CharaSprite* character) {
        character->setMemberskillDisable(true, owner != nullptr, from);
        if (chargeSealed) character->setMemberskillChargeDisable(true);
        skill.affectedCharacters->addObject(character);
    };
    if (count < 0) {
        for (CharaSprite* character : candidates) seal(character);
        return;
    }
    for (int sealed = 0; sealed < count && !candidates.empty(); ++sealed) {
        const size_t pick = engine::Random::shared().next() % candidates.size();
        seal(candidates[pick]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

}  // namespace

void QuestBattle::enemySkillResult(BossSkillData* skill) {
    if (!skill) return;
    engine::RefPtr<BossSkillData> held(skill);
    switch (skill->effect) {
        case boss_skill_effect::kTurnAttackDamage:
        case boss_skill_effect::kHpShareDamage:
        case boss_skill_effect::kFixedDamage:
            skillDamage(*this, *skill, damageAmount(*skill));
            return;
        case boss_skill_effect::kSealMemberSkills:
            sealMemberSkills(*this, *skill);
            return;
        default:
            if (!boss_skill_modifiers::isModifierEffect(skill->effect)) return;
            for (EnemyStates* target : boss_skill_modifiers::targets(*this, *skill))
                boss_skill_modifiers::apply(*skill, *target);
    }
}
