// Whom a boss skill acts on: the owner, every enemy of the stage or the
// owner's neighbours; or, for the seal of member skills, party characters.
#include "combat/BossSkillData.h"
#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kPairParty = 2;
constexpr int kTrioParty = 3;
constexpr int kCentreIndex = 0;

// In a party of two the other enemy stands beside the owner; in a party of
// three the centre enemy (index 0) has both sides as neighbours, and each side
// enemy has the centre one.
bool isNeighbourIndex(int ownerIndex, int index, int partySize) {
    if (index == ownerIndex) return false;
    if (partySize == kPairParty) return true;
    if (partySize == kTrioParty) return ownerIndex == kCentreIndex || index == kCentreIndex;
    return false;
}

// Character kinds (CharaSprite::type) the seal may pick by target type.
bool isSealedKind(int targetType, const CharaSprite& character) {
    constexpr int kNoSkillKind = 0;
    constexpr int kAttackerKind = 2;
    constexpr int kPassiveKind = 3;
    constexpr int kLastKnownKind = 4;
    switch (targetType) {
        case boss_skill_target::kParty:
            return true;
        case boss_skill_target::kLeader:
            return character.leader;
        case boss_skill_target::kAttackerMembers:
            return character.type == kAttackerKind || character.type == kPassiveKind;
        case boss_skill_target::kOtherMembers:
            return character.type == kNoSkillKind || character.type > kLastKnownKind;
        default:
            return false;
    }
}

}  // namespace

std::vector<EnemyStates*> QuestBattle::getEnemySkillTargetEnemyArray(const BossSkillData* skill) const {
    std::vector<EnemyStates*> targets;
    if (!skill) return targets;
    EnemyStates* owner = skill->owner;
    switch (skill->targetType) {
        case boss_skill_target::kOwner:
        case boss_skill_target::kOwnerAndParty:
            if (owner) targets.push_back(owner);
            break;
        case boss_skill_target::kAllEnemies:
        case boss_skill_target::kAllEnemiesAndParty:
            for (engine::Ref* object : *enemies) {
                auto* enemy = static_cast<EnemyStates*>(object);
                if (!enemy->placeholder && !enemy->dead && enemy->hp > 0) targets.push_back(enemy);
            }
            break;
        case boss_skill_target::kNeighbours:
            if (!owner) break;
            for (engine::Ref* object : *enemies) {
                auto* enemy = static_cast<EnemyStates*>(object);
                if (enemy != owner && !enemy->placeholder &&
                    isNeighbourIndex(owner->positionIndex, enemy->positionIndex, owner->partySize))
                    targets.push_back(enemy);
            }
            break;
        default:
            break;
    }
    return targets;
}

std::vector<CharaSprite*> QuestBattle::getEnemySkillTargetCharaArray(const BossSkillData* skill,
                                                                     bool needMemberSkill) const {
    std::vector<CharaSprite*> targets;
    if (!skill) return targets;
    for (engine::Ref* object : *partyMembers) {
        auto* character = static_cast<CharaSprite*>(object);
        if (!isSealedKind(skill->targetType, *character) || !skill->targetsElement(character->element)) continue;
        if (needMemberSkill && !character->memberSkill) continue;
        targets.push_back(character);
    }
    return targets;
}
