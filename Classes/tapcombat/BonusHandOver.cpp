// The tap combat's hand-overs to the bonus items. Until the bonus items are
// built a tapped bonus ball only bursts, no bonus runs on a timer, none
// clears the field, no 1UP is given, no bonus icon shows and no mini-boss
// drops an item.
#include "quest/QuestBattle.h"

void QuestBattle::bonusItemTapped(BallSprite*) {}

void QuestBattle::bonusBallRemoved(BallSprite*) {}

void QuestBattle::bonusTimers(float) {}

bool QuestBattle::bonusClearedField() const { return false; }

void QuestBattle::Bonusitem_removeBonusIcon() {}

void QuestBattle::Bonusitem_Drop(engine::Vec2) {}

SkillData* QuestBattle::Bonusitem_getSkillData(int) { return nullptr; }
