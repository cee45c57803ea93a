// The tap combat's hand-overs to the member skills and the skill modifier
// store. Until the skills are built no skill fires, charges or changes the
// rules: the store reads as empty (no bonus, boost, shield, slow or stop;
// rate multipliers of 1).
#include "quest/QuestBattle.h"

void QuestBattle::skillcheck_party(int, int, int) {}

void QuestBattle::skillManagement(float) {}

void QuestBattle::start_SkillUseCheck(int) {}

float QuestBattle::tapEffectBonusSum() const { return 0; }

bool QuestBattle::attackBoostActive() const { return false; }

bool QuestBattle::shieldUp(int, int) const { return false; }

double QuestBattle::balkanRateProduct() const { return 1; }

float QuestBattle::chainCountBonus(int) const { return 0; }

float QuestBattle::counterRateMax() const { return 0; }

bool QuestBattle::skillStopActive() const { return false; }

float QuestBattle::skillSlowFactor() const { return 1; }
