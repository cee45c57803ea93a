// An element attack that no party member carries: a chain of an element no
// member has becomes an attack of the leader's, launched with the party's
// attack balls.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class AttackData : public engine::Node {
public:
    static AttackData* create();

    void setAttackData(engine::Vec2 point, int attackElement, float attackDamage, float attackFactor);

    // Where the attack starts.
    engine::Vec2 position;
    int element = 0;
    float damage = 0;
    int spare = 0;
    float factor = 1;
};
