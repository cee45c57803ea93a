// The enemies' attacks of the enemy turn: each living stage enemy fires a
// laser at the party, or dives at it when it is a mini-boss.
#pragma once

class EnemyStates;
class QuestBattle;

namespace enemy_turn {

// The damage of `enemy`'s turn attack: its turn attack with the skill rates
// of the enemy side for its element, grown by the party's turn scaling.
float attackDamage(const QuestBattle& battle, const EnemyStates& enemy);
// Starts the attack of every stage enemy with hit points.
void attackParty(QuestBattle& battle);

}  // namespace enemy_turn
