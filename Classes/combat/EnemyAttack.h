// One enemy's attack of the enemy turn while it is on its way: what the party
// takes when it lands, and where it lands.
#pragma once

#include "engine/base/Ref.h"

class EnemyAttack : public engine::Ref {
public:
    // An auto-released attack; `partyHp` is the party's HP as the attack starts.
    static EnemyAttack* create(float damage, int element, float partyHp, float x);

    float damage = 0;
    int element = 0;
    float partyHp = 0;
    // The impact's x on the party's line.
    float x = 0;
};
