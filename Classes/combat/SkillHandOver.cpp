// The battle's hand-overs to the member skills, and the skill modifier
// store's queries. Until the member skills are built no skill fires, charges
// or ends; the store they will write already answers every query.
#include "quest/QuestBattle.h"

void QuestBattle::skillcheck_party(int, int, int) {}

void QuestBattle::skillManagement(float) {}

void QuestBattle::skillFinish(SkillData*) {}

void QuestBattle::skillFinishType(int, int) {}

void QuestBattle::start_SkillUseCheck(int) {}

float QuestBattle::tapEffectBonusSum() const { return skillStore.tapEffectBonusSum(); }

bool QuestBattle::attackBoostActive() const { return skillStore.attackBoostOn; }

bool QuestBattle::shieldUp(int element, int lane) const { return skillStore.shieldUp(element, lane); }

double QuestBattle::balkanRateProduct() const { return skillStore.balkanRateProduct(); }

float QuestBattle::chainCountBonus(int element) const { return skillStore.chainCountBonus(element); }

float QuestBattle::counterRateMax() const { return skillStore.counterRateMax(); }

bool QuestBattle::skillStopActive() const { return skillStore.skillStopActive; }

float QuestBattle::skillSlowFactor() const { return skillStore.skillSlowFactor(); }
