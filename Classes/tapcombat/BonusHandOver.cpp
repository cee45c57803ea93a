// The tap combat's hand-overs to the bonus items. Until the bonus items are
// built a tapped bonus ball only bursts, no bonus runs on a timer, none
// clears the field and no 1UP is held.
#include "quest/QuestBattle.h"

void QuestBattle::bonusItemTapped(BallSprite*) {}

void QuestBattle::bonusBallRemoved(BallSprite*) {}

void QuestBattle::bonusTimers(float) {}

bool QuestBattle::bonusClearedField() const { return false; }

bool QuestBattle::reviveWithOneUp() { return false; }
