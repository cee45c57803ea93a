/*
 * Packs one enemy attack's values into an auto-released object; a caller keeping it must retain
 * it.
 */
#include "combat/EnemyAttack.h"

EnemyAttack* EnemyAttack::create(float damage, int element, float partyHp, float x) {
    auto* attack = new EnemyAttack();
    attack->damage = damage;
    attack->element = element;
    attack->partyHp = partyHp;
    attack->x = x;
    attack->autorelease();
    return attack;
}
