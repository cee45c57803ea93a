/*
 * The engine helper builds the node; setAttackData then overwrites every field at once, resetting
 * spare to 0.
 */
#include "combat/AttackData.h"

AttackData* AttackData::create() { return engine::createWithInit<AttackData>(); }

void AttackData::setAttackData(engine::Vec2 point, int attackElement, float attackDamage, float attackFactor) {
    position = point;
    element = attackElement;
    damage = attackDamage;
    spare = 0;
    factor = attackFactor;
}
