/*
 * Steps running actions, grouped by target in a list that keeps the order in which targets were
 * added, with an index from node to list entry. During an update no slot or entry is erased: a
 * removal empties its slot and queues the entry, an addition is stamped with the update's serial
 * so that it waits, and compaction afterwards drops empty slots and targets left without actions.
 * Outside an update a removal takes effect at once. Emptied entries pass through a local graveyard
 * to a spare list, ready for the next new target.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

// Null means the target has no entry. During an update an entry may hold nothing but emptied
// slots, so finding one does not prove that an action is running.
ActionManager::TargetEntry* ActionManager::entryFor(const Node* target) const {
    const TargetList::iterator* found = _index.find(target);
    return found ? &**found : nullptr;
}

ActionManager::TargetList::iterator ActionManager::addEntry(Node* target, bool paused) {
    TargetList::iterator entry;
    if (_spareEntries.empty()) {
        entry = _targets.emplace(_targets.end());
    } else {
        entry = _spareEntries.begin();
        // Splicing relinks the node without allocating and keeps the iterator valid, so the same
        // iterator can go into the index. The end is also where a running update's walk still
        // arrives, which then skips the freshly stamped actions.
        _targets.splice(_targets.end(), _spareEntries, entry);
    }
    entry->target = target;
    entry->paused = paused;
    _index.insert(target, entry);
    return entry;
}

// The paused argument counts only when the target has no entry yet; an existing entry keeps its
// own state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    const TargetList::iterator* found = _index.find(target);
    TargetList::iterator entry = found ? *found : addEntry(target, paused);
    // An action added during update 7 is stamped 7, skipped for the rest of that update and first
    // stepped in update 8. One added between updates gets 0 and is stepped in the next.
    entry->actions.push_back(Slot{action, _updating ? _serial : 0});
    action->startWithTarget(target);
}

// Nothing is released here, so no outside code runs and callers can retire several entries in a
// row. The entry's target must still be set, because it is the index key.
void ActionManager::retire(TargetList::iterator entry, TargetList& graveyard) {
    _index.erase(entry->target.get());
    graveyard.splice(graveyard.end(), _targets, entry);
}

void ActionManager::recycle(TargetList& graveyard) {
    // Releasing a target may destroy it, which may reach the manager again,
    // so each entry is a spare before its target goes.
    while (!graveyard.empty()) {
        TargetList::iterator entry = graveyard.begin();
        RefPtr<Node> target = std::move(entry->target);
        // Callers hand over entries whose actions are gone or moved out, so this drops at most
        // empty slots and keeps the vector's storage for reuse.
        entry->actions.clear();
        entry->paused = false;
        entry->needsCompaction = false;
        _spareEntries.splice(_spareEntries.begin(), graveyard, entry);
    }
}

void ActionManager::removeActionAt(TargetList::iterator entry, size_t index) {
    RefPtr<Node> keepTarget = entry->target;  // stop() may still touch it
    RefPtr<Action> action = std::move(entry->actions[index].action);
    TargetList graveyard;
    if (_updating) {
        // The slot stays in place, empty, so the indexes of the running walk keep their meaning.
        // The flag queues an entry once however many of its actions go; a second listing would
        // make the compaction retire it twice.
        if (!entry->needsCompaction) {
            entry->needsCompaction = true;
            _needCompaction.push_back(entry);
        }
    } else {
        entry->actions.erase(entry->actions.begin() + static_cast<long>(index));
        if (entry->actions.empty()) retire(entry, graveyard);
    }
    // The slot is already empty or erased here, so a stop() that calls back into the manager no
    // longer finds this action.
    if (action->getTarget()) action->stop();
    // The update may still be inside this action's step and calls it through a plain pointer, so
    // the last reference must outlive the walk.
    if (_updating) _removedInUpdate.push_back(std::move(action));
    recycle(graveyard);
}

// Works from a retained copy of the targets, since each removal may change the list and a stop()
// may reach the manager.
void ActionManager::removeAllActions() {
    std::vector<RefPtr<Node>> targets;
    targets.reserve(_targets.size());
    for (const TargetEntry& entry : _targets) targets.push_back(entry.target);
    for (const RefPtr<Node>& target : targets) removeAllActionsFromTarget(target.get());
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    const TargetList::iterator* found = _index.find(target);
    if (!found) return;
    TargetList::iterator entry = *found;
    RefPtr<Node> keep = entry->target;
    if (_updating) {
        // Slots are only emptied during an update, so the indexes hold; going backwards stops the
        // newest action first, as the other branch does.
        for (size_t i = entry->actions.size(); i-- > 0;)
            if (entry->actions[i].action) removeActionAt(entry, i);
        return;
    }
    // Take the actions out first: a stop() may touch this target's actions again.
    Slots actions;
    actions.swap(entry->actions);
    TargetList graveyard;
    // With the entry out of the index before any stop() runs, an action added from a stop() gets a
    // new entry and survives this call.
    retire(entry, graveyard);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        if (it->action->getTarget()) it->action->stop();
    actions.clear();
    graveyard.front().actions.swap(actions);  // the spare keeps the storage
    recycle(graveyard);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The entry is looked up by the action's original target, so an action whose original target
    // has no entry here is ignored.
    const TargetList::iterator* found = _index.find(action->getOriginalTarget());
    if (!found) return;
    const TargetList::iterator entry = *found;
    const Slots& actions = entry->actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].action == action) {
            removeActionAt(entry, i);
            return;
        }
}

// Removes the first match in the order of adding; further actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    const TargetList::iterator* found = _index.find(target);
    if (!found) return;
    const TargetList::iterator entry = *found;
    const Slots& actions = entry->actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].action && actions[i].action->getTag() == tag) {
            removeActionAt(entry, i);
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->actions)
        if (slot.action && slot.action->getTag() == tag) return slot.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return 0;
    // Counts filled slots rather than taking the vector's size, which during an update includes
    // removed actions.
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Slot& slot) { return static_cast<bool>(slot.action); }));
}

size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(), [tag](const Slot& slot) {
        return slot.action && slot.action->getTag() == tag;
    }));
}

// Does nothing for a target without an entry, and the request is not remembered for actions added
// later.
void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = entryFor(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = entryFor(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetEntry* entry = entryFor(target);
    return entry && entry->paused;
}

// Moves the actions over without stopping or restarting them, so they go on from where they were.
void ActionManager::takeActionsFrom(ActionManager& other) {
    if (&other == this || other._targets.empty()) return;
    if (_updating || other._updating) {
        logWarning("an action manager was replaced during an action update; the actions it ran stay stopped");
        return;
    }
    while (!other._targets.empty()) {
        TargetList::iterator source = other._targets.begin();
        // A stamp of 5 kept from the other manager would make this one's update 5 skip the action
        // for a frame.
        other._index.erase(source->target.get());
        // Serials of the other manager's updates mean nothing here.
        for (Slot& slot : source->actions) slot.addedInUpdate = 0;
        const TargetList::iterator* found = _index.find(source->target.get());
        // A target known to both managers keeps the paused state it has here, and the moved
        // actions follow its existing ones.
        TargetList::iterator entry = found ? *found : addEntry(source->target.get(), source->paused);
        for (Slot& slot : source->actions) entry->actions.push_back(std::move(slot));
        TargetList graveyard;
        graveyard.splice(graveyard.end(), other._targets, source);
        other.recycle(graveyard);
    }
}

bool ActionManager::hasLiveAction(const TargetEntry& entry) {
    return std::any_of(entry.actions.begin(), entry.actions.end(), [](const Slot& s) { return bool(s.action); });
}

// Lists targets by when their entries were added, leaving out those with only emptied slots. The
// pointers are not retained.
std::vector<Node*> ActionManager::targetsInOrder() const {
    std::vector<Node*> targets;
    targets.reserve(_targets.size());
    for (const TargetEntry& entry : _targets)
        if (hasLiveAction(entry)) targets.push_back(entry.target.get());
    return targets;
}

void ActionManager::update(float dt) {
    RefPtr<ActionManager> keepSelf = this;  // an action may replace the director's manager
    _updating = true;
    if (++_serial == 0) ++_serial;  // 0 marks actions added outside an update
    // Entries are never erased while updating and new ones are appended, so
    // the walk stays valid; actions added during this update are skipped.
    // An entry holds its target until the compaction after the walk, and a
    // removed action waits in `_removedInUpdate`, so neither needs a hold here.
    for (auto entry = _targets.begin(); entry != _targets.end(); ++entry) {
        if (entry->paused) continue;
        // The size and the paused flag are read again on each pass because a step may add actions
        // or pause its own target, which then ends the loop for this frame.
        for (size_t i = 0; i < entry->actions.size() && !entry->paused; ++i) {
            Action* action = entry->actions[i].action.get();
            if (!action || entry->actions[i].addedInUpdate == _serial) continue;
            action->step(dt);
            // The slot is read again by index, since the step may have grown the vector or removed
            // the action; an emptied slot means its removal is already done.
            if (entry->actions[i].action == action && action->isDone()) removeActionAt(entry, i);
        }
    }
    // Lowered before anything is released, so that a removal triggered by a release erases at once
    // instead of queueing for a compaction that has already passed.
    _updating = false;
    compactRemoved();
    releaseRemovedInUpdate();
}

void ActionManager::releaseRemovedInUpdate() {
    // A release may destroy an action and with it what it holds; taking each
    // one out first keeps the list consistent if that reaches the manager.
    for (size_t i = 0; i < _removedInUpdate.size(); ++i) RefPtr<Action> released = std::move(_removedInUpdate[i]);
    _removedInUpdate.clear();
}

void ActionManager::compactRemoved() {
    if (_needCompaction.empty()) return;
    // Releasing a target may destroy it, which may reach the manager again,
    // so emptied entries are released only after the table is consistent.
    TargetList graveyard;
    for (TargetList::iterator entry : _needCompaction) {
        entry->needsCompaction = false;
        // Slots A, empty, B become A, B, so the running order is kept. An entry that gained an
        // action during the update stays in the table.
        std::erase_if(entry->actions, [](const Slot& slot) { return !slot.action; });
        if (entry->actions.empty()) retire(entry, graveyard);
    }
    // Emptied before the recycling below, which can run outside code, so no iterator to a retired
    // entry is left in the queue.
    _needCompaction.clear();
    recycle(graveyard);
}

}  // namespace engine
