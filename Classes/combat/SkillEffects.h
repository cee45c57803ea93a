// The member skill effects as a table: for each effect kind, when a call of
// skillResult acts, what acting does, what skillFinish undoes, the display
// it refreshes on every call, and whether an immediate skill ends as soon as
// it has acted. SkillResult.cpp runs the table; the SkillResult*.cpp files
// each fill the rows of one group of effects.
#pragma once

#include <span>

class CharaSprite;
class QuestBattle;
class SkillData;

namespace skill_effect {

// Effect kinds run from 0 to 49; any other kind does nothing.
inline constexpr int kCount = 50;

enum class Activation {
    // Acts when (timing is 0) differs from active: an immediate skill while
    // it is not running, a triggered skill while it is armed.
    Frame,
    // As Frame, but a call that does not act does nothing at all: it does not arm the skill.
    FrameOrNothing,
    // Acts on every call and sets its running state itself.
    EveryCall,
    // Acts only while the skill is not active, whatever its timing.
    WhileInactive,
    // Never acts; the skill stays inactive.
    Inert,
};

enum class Afterwards {
    // An immediate skill that acted stays active until it is ended.
    Runs,
    // An immediate skill that acted ends at once.
    EndsAtOnce,
    // As EndsAtOnce; the battle then judges whether every enemy is dead.
    EndsAtOnceAfterDamage,
};

// `eventValue` is the value of the battle event that fired the skill.
using Apply = void (*)(QuestBattle& battle, SkillData& skill, int eventValue);
using Step = void (*)(QuestBattle& battle, SkillData& skill);

struct Effect {
    int kind;
    Activation activation;
    Apply apply;
    // What ending the skill undoes; null when nothing.
    Step undo;
    // A display refreshed on every call, whether or not the call acts; null when none.
    Step everyCall;
    Afterwards afterwards;
};

// The rows of each group.
std::span<const Effect> rateEffects();
std::span<const Effect> slotEffects();
std::span<const Effect> conditionalEffects();
std::span<const Effect> damageEffects();
std::span<const Effect> recoveryEffects();
std::span<const Effect> chargeEffects();
std::span<const Effect> fieldEffects();
std::span<const Effect> timeEffects();
std::span<const Effect> poisonEffects();

// The row of effect `kind`; null for a kind outside 0..49.
const Effect* effectOf(int kind);

// The owner's attack value ("ap"); 0 for a skill without owner.
int ownerAttack(const SkillData& skill);
// The owner's element; 0 for a skill without owner.
int ownerElement(const SkillData& skill);

}  // namespace skill_effect
