// The tutorial script's command list for one stage.
#include <cstdio>

#include "quest/QuestBattle.h"

// The script is either one command list for every stage, or a dictionary
// from stage number to that stage's list; a stage without a list of its own
// gets the whole script, whose first element then names no command.
engine::Array* QuestBattle::getStageCommand(int stage) const {
    if (!tutorialScript || tutorialScript->empty()) return engine::Array::create();
    engine::Ref* first = tutorialScript->objectAtIndex(0);
    if (auto* everyStage = dynamic_cast<engine::Array*>(first)) return everyStage;
    if (auto* byStage = dynamic_cast<engine::Dictionary*>(first)) {
        char key[16];
        std::snprintf(key, sizeof key, "%d", stage);
        if (auto* commands = byStage->get<engine::Array>(key)) return commands;
    }
    return tutorialScript.get();
}
