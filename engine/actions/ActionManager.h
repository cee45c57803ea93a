// Runs every action of every node, once per frame, in a fixed order.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Targets are stepped in the order in which they first got an action; a
// target's actions in the order they were added. Actions added during an
// update take their first step at the next update. Removing a node or
// stopping an action from inside an action's step is safe: the target and
// the action stay alive until the step returns, and a removed action is
// never stepped again. The manager is replaceable: subclasses may walk the
// table through `targetsInOrder`.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(const Node* target, int tag) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    virtual void update(float dt);

protected:
    struct TargetEntry {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;  // null slots are removed actions awaiting compaction
        std::vector<unsigned> addedInUpdate;   // serial of the update during which each action was added
        bool paused = false;
    };
    // The table in the manager's own order (targets with live actions only).
    std::vector<Node*> targetsInOrder() const;

private:
    TargetEntry* entryFor(const Node* target) const;
    void removeActionAt(TargetEntry& entry, size_t index);
    void compact();

    std::vector<std::unique_ptr<TargetEntry>> _targets;
    std::unordered_map<const Node*, TargetEntry*> _index;
    bool _updating = false;
    unsigned _serial = 0;
};

}  // namespace engine
