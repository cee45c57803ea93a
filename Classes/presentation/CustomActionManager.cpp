/*
 * Searches the base manager's targets for the first one with a tag and pauses or resumes that node
 * alone; when none matches, nothing happens.
 */
#include "presentation/CustomActionManager.h"

#include "engine/scene/Node.h"

CustomActionManager* CustomActionManager::create() {
    auto* manager = new CustomActionManager();
    manager->autorelease();
    return manager;
}

engine::Node* CustomActionManager::firstTargetWithTag(int tag) const {
    return firstTargetInOrder([tag](const engine::Node& target) { return target.getTag() == tag; });
}

void CustomActionManager::pauseActionByTag(int tag) {
    if (engine::Node* target = firstTargetWithTag(tag)) pauseTarget(target);
}

// Searches afresh, so it reaches the node paused before only while tags and order are unchanged.
void CustomActionManager::resumeActionByTag(int tag) {
    if (engine::Node* target = firstTargetWithTag(tag)) resumeTarget(target);
}
