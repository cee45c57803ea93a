// A boss skill: the settings read from the "skill" object of an enemy record
// and the state of its gauge (charging) and of its effect (active).
#pragma once

#include <optional>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Dictionary;
}

class EnemyStates;

// Events that kick or fire a boss skill (its kick and start timings).
namespace boss_skill_event {
inline constexpr int kCreatedOrCharged = 0;  // the enemy is created; a gauge completes
inline constexpr int kHit = 3;
inline constexpr int kDeath = 4;
}  // namespace boss_skill_event

// Forms of the skill gauge ("kick_effect_type").
namespace boss_skill_gauge {
inline constexpr int kNone = 0;
inline constexpr int kBar = 1;
inline constexpr int kCountdown = 2;
}  // namespace boss_skill_gauge

// Effect kinds ("effect").
namespace boss_skill_effect {
inline constexpr int kTurnAttackDamage = 0;  // the owner's turn attack times value
inline constexpr int kHpShareDamage = 1;     // value times the owner's hit points
inline constexpr int kFixedDamage = 2;       // value
inline constexpr int kAttackRate = 3;
inline constexpr int kAttackAdd = 4;
inline constexpr int kDefenceRate = 5;
inline constexpr int kDefenceAdd = 6;
inline constexpr int kSealMemberSkills = 7;
}  // namespace boss_skill_effect

// Target types ("target_type"); 3 and above hit the party.
namespace boss_skill_target {
inline constexpr int kOwner = 0;
inline constexpr int kAllEnemies = 1;
inline constexpr int kNeighbours = 2;
inline constexpr int kParty = 3;
inline constexpr int kLeader = 4;
inline constexpr int kAttackerMembers = 5;  // characters of type 2 or 3
inline constexpr int kOtherMembers = 6;     // characters of type 0 or above 4
inline constexpr int kAllEnemiesAndParty = 10;
inline constexpr int kOwnerAndParty = 11;
}  // namespace boss_skill_target

// A count of uses that never runs out.
inline constexpr int kBossSkillUnlimited = -1;

class BossSkillData : public engine::Node {
public:
    // The skill of `owner` described by `skill`; absent numeric keys read as 0.
    static BossSkillData* create(const engine::Dictionary& skill, EnemyStates* owner);
    using engine::Node::init;
    bool init(const engine::Dictionary& skill, EnemyStates* owner);

    // Whether the skill's element filter lets `element` through.
    bool targetsElement(int element) const;

    int startTiming = 0;  // event at which a charged skill fires (0: as soon as charged)
    bool skillActive = false;
    float effectTime = 0;
    int kickTiming = 0;  // event at which the gauge starts to fill
    bool skillCharging = false;
    float chargeTime = 0;
    int targetType = 0;
    int targetAttr = 0;  // element filter of the targets; 6 = all
    int count = 0;       // uses left; -1 unlimited
    int effect = 0;      // effect kind 0..7
    float value = 0;
    float value2 = 0;
    float kickTimeValue = 0;  // seconds to fill the gauge
    float timeValue = 0;      // seconds the effect lasts; negative = no end
    int kickEffectType = boss_skill_gauge::kNone;
    std::optional<std::string> skillText;  // shown when the skill fires
    EnemyStates* owner = nullptr;          // the enemy holding the skill (it owns the skill)
    bool skillTextEnable = false;
    int startEffectType = 0;  // 1: the ring effect when the skill fires
    engine::RefPtr<engine::Array> affectedCharacters;  // characters sealed by effect 7
    bool skillDisabled = false;                         // no uses left
    int remainType = 0;  // what the owner's death does to the skill
};
