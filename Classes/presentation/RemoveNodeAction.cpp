/*
 * Keeps a counted reference to the node and, when the action is updated, removes that node from
 * its parent with the stored cleanup flag. Copies refer to the same node, and a null node makes
 * the step do nothing.
 */
#include "presentation/RemoveNodeAction.h"

#include "engine/scene/Node.h"

RemoveNodeAction* RemoveNodeAction::create(engine::Node* node, bool cleanup) {
    auto* action = new RemoveNodeAction();
    action->init(node, cleanup);
    action->autorelease();
    return action;
}

bool RemoveNodeAction::init(engine::Node* node, bool withCleanup) {
    removeTarget = node;
    cleanup = withCleanup;
    return true;
}

RemoveNodeAction* RemoveNodeAction::clone() const { return create(removeTarget.get(), cleanup); }

RemoveNodeAction* RemoveNodeAction::reverse() const { return create(removeTarget.get(), cleanup); }

void RemoveNodeAction::update(float) {
    if (removeTarget) removeTarget->removeFromParent(cleanup);
}
