// The tap combat's hand-over to the party's hit points: an enemy ball that
// reaches the party takes its damage from the gauge. Damage cut, guts and the
// damage display come with the hit-point rules.
#include "combat/MyStates.h"
#include "quest/QuestBattle.h"

void QuestBattle::myStatesDmg(int damage, int, int, bool) {
    if (playerStatus && damage > 0) playerStatus->changeHP(static_cast<float>(damage));
}
