// Runs every action of every node, once per frame, in a fixed order.
#pragma once

#include <list>
#include <vector>

#include "engine/base/ObjectPool.h"
#include "engine/base/PointerMap.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Targets are stepped in the order in which they first got an action; a
// target's actions in the order they were added. An update walks the table
// by the engine's walk rule (WalkRule.h): actions added during an update take
// their first step at the next update; removing a node or stopping an action
// from inside an action's step is safe: the target and the action stay alive
// until the step returns, and a removed action is never stepped again.
// Adding and removing cost O(1) in the number of targets (plus the target's
// own count of actions); an update allocates nothing, and neither does a
// target that gets actions again once the table has had as many targets:
// the entries of targets that left are kept for reuse. The manager is
// replaceable: subclasses may walk the table through `targetsInOrder`.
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
    // Targets with running actions.
    size_t targetCount() const { return _targets.size(); }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Moves every action of `other` here, its targets after this manager's
    // own in `other`'s order, paused ones staying paused: a replacement
    // manager carries on what the old one ran. Refused, with a warning, while
    // either manager is in its update.
    void takeActionsFrom(ActionManager& other);

    virtual void update(float dt);

protected:
    // The table in the manager's own order (targets with live actions only).
    std::vector<Node*> targetsInOrder() const;
    // The first of targetsInOrder() that `match` accepts, or null; found
    // without making the list.
    template <class Match>
    Node* firstTargetInOrder(Match match) const {
        for (const TargetEntry& entry : _targets)
            if (hasLiveAction(entry) && match(*entry.target)) return entry.target.get();
        return nullptr;
    }

private:
    struct Slot {
        RefPtr<Action> action;  // null: removed during an update, awaiting compaction
        unsigned addedInUpdate;  // serial of the update during which it was added (0: none)
    };
    // The table's storage comes from the object pool: targets come and go
    // every frame.
    using Slots = std::vector<Slot, object_pool::Allocator<Slot>>;
    struct TargetEntry {
        RefPtr<Node> target;
        Slots actions;
        bool paused = false;
        bool needsCompaction = false;
    };
    using TargetList = std::list<TargetEntry, object_pool::Allocator<TargetEntry>>;

    static bool hasLiveAction(const TargetEntry& entry);
    TargetEntry* entryFor(const Node* target) const;
    // The table's entry for a target that has none yet, taken from the spares when there are some.
    TargetList::iterator addEntry(Node* target, bool paused);
    void removeActionAt(TargetList::iterator entry, size_t index);
    // Takes an entry out of the table into `graveyard`; `recycle` then hands
    // it to the spares and releases its target.
    void retire(TargetList::iterator entry, TargetList& graveyard);
    void recycle(TargetList& graveyard);
    void compactRemoved();
    void releaseRemovedInUpdate();

    TargetList _targets;  // in order of first action
    TargetList _spareEntries;  // emptied entries of targets that left, for reuse
    PointerMap<TargetList::iterator> _index;  // each target's entry
    std::vector<TargetList::iterator> _needCompaction;  // entries with removed slots, after an update
    // Actions removed during an update: one may be in its own step, so they
    // are released once the update is over.
    std::vector<RefPtr<Action>> _removedInUpdate;
    bool _updating = false;
    unsigned _serial = 0;
};

}  // namespace engine
