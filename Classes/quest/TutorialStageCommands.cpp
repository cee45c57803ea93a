// The tutorial script's command lists: the battle's own copy of the host's
// script, and the list of one stage.
#include <cstdio>

#include "quest/QuestBattle.h"
#include "quest/TutorialScript.h"

namespace {

// A command list with copies of its records; elements that are no record
// are kept as they are (the script never changes them).
engine::Array* copyCommandList(const engine::Array& list) {
    engine::Array* copy = engine::Array::create();
    for (engine::Ref* element : list) {
        auto* record = dynamic_cast<engine::Dictionary*>(element);
        if (!record) {
            copy->addObject(element);
            continue;
        }
        engine::Dictionary* recordCopy = engine::Dictionary::create();
        for (const auto& [key, value] : record->items()) recordCopy->setObject(value, key);
        copy->addObject(recordCopy);
    }
    return copy;
}

}  // namespace

engine::Array* TutorialScript::copyScript(const engine::Array* hostScript) {
    engine::Array* copy = engine::Array::createWithArray(hostScript);
    engine::Ref* first = copy->objectAtIndex(0);
    engine::Ref* firstCopy = nullptr;
    if (auto* everyStage = dynamic_cast<engine::Array*>(first)) {
        firstCopy = copyCommandList(*everyStage);
    } else if (auto* byStage = dynamic_cast<engine::Dictionary*>(first)) {
        engine::Dictionary* stagesCopy = engine::Dictionary::create();
        for (const auto& [stage, commands] : byStage->items()) {
            auto* list = dynamic_cast<engine::Array*>(commands);
            stagesCopy->setObject(list ? copyCommandList(*list) : commands, stage);
        }
        firstCopy = stagesCopy;
    }
    if (firstCopy) {
        copy->removeObjectAtIndex(0);
        copy->insertObject(firstCopy, 0);
    }
    return copy;
}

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
