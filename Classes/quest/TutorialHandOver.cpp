// The tap combat's hand-over to the tutorial script: game events that fire
// parked commands. Until the tutorial commands are built no command is
// parked, so an event runs nothing.
#include "quest/QuestBattle.h"

void QuestBattle::entryCommandExe(const std::string&) {}

void QuestBattle::tutorialEnemyDied(EnemyStates*) {}
