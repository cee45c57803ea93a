// The battle's hand-over to the tutorial script: game events that fire
// parked commands, and the end of a speed change that waits for a member
// skill's use. Until the tutorial commands are built no command is parked
// and no speed change waits, so an event runs nothing.
#include "quest/QuestBattle.h"

void QuestBattle::entryCommandExe(const std::string&) {}

void QuestBattle::tutorialEnemyDied(EnemyStates*) {}

void QuestBattle::tutorialSkillUsed() {}
