// An instant action that removes a node from its parent; the node need not be
// the one that runs the action.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}

class RemoveNodeAction : public engine::ActionInstant {
public:
    static RemoveNodeAction* create(engine::Node* node, bool cleanup);
    bool init(engine::Node* node, bool withCleanup);

    RemoveNodeAction* clone() const override;
    // Removing again is its own reverse.
    RemoveNodeAction* reverse() const override;
    void update(float progress) override;

    bool cleanup = false;
    // Held so that a node freed before the action runs is never touched.
    engine::RefPtr<engine::Node> removeTarget;
};
