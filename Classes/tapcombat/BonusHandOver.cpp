// The tap combat's hand-overs to the bonus items. Until the bonus items are
// built a tapped bonus ball only bursts, no bonus runs on a timer, none
// clears the field, no 1UP is given, no bonus icon shows, no mini-boss
// drops an item and no skill puts an item ball on the field.
#include "quest/QuestBattle.h"

void QuestBattle::bonusItemTapped(BallSprite*) {}

void QuestBattle::bonusBallRemoved(BallSprite*) {}

void QuestBattle::bonusTimers(float) {}

bool QuestBattle::bonusClearedField() const { return false; }

void QuestBattle::Bonusitem_removeBonusIcon() {}

void QuestBattle::Bonusitem_Drop(engine::Vec2) {}

SkillData* QuestBattle::Bonusitem_getSkillData(int) { return nullptr; }

void QuestBattle::Bonusitem_SetBall(engine::Vec2, int) {}
