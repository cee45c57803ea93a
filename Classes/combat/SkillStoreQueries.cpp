// The battle's reads of the skill modifier store that the tap combat and the
// tap phase make.
#include "quest/QuestBattle.h"

float QuestBattle::tapEffectBonusSum() const { return skillStore.tapEffectBonusSum(); }

bool QuestBattle::attackBoostActive() const { return skillStore.attackBoostOn; }

bool QuestBattle::shieldUp(int element, int lane) const { return skillStore.shieldUp(element, lane); }

double QuestBattle::balkanRateProduct() const { return skillStore.balkanRateProduct(); }

float QuestBattle::chainCountBonus(int element) const { return skillStore.chainCountBonus(element); }

float QuestBattle::counterRateMax() const { return skillStore.counterRateMax(); }

bool QuestBattle::skillStopActive() const { return skillStore.skillStopActive; }

float QuestBattle::skillSlowFactor() const { return skillStore.skillSlowFactor(); }
