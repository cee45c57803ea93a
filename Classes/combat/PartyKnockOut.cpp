// The knock-out rule's revival. Whoever hurt the party checks right after
// the damage: at 0 HP with invincibility off, a held 1UP bonus brings the
// party back to full HP; without one the game over starts.
#include "combat/MyStates.h"
#include "quest/QuestBattle.h"

namespace {
constexpr const char* kOneUpMessage = "1UP発動！";
constexpr float kOneUpMessageSeconds = 1;
}  // namespace

bool QuestBattle::reviveWithOneUp() {
    if (!turn.oneUp || !playerStatus) return false;
    playerStatus->setHP(playerStatus->hpMax);
    setEnemyBeam_Flash();
    setMessage(kOneUpMessage, kOneUpMessageSeconds, {0, 0});
    turn.oneUp = false;
    Bonusitem_removeBonusIcon();
    return true;
}
