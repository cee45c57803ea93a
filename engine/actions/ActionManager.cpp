/*
 * Keeps a table of nodes with their running actions and steps those actions once per update. An
 * entry sits in _targets, which fixes the order, and is found by node through _index; addAction()
 * fills both and compact() clears both. Outside an update a removal erases its slot at once, while
 * during one it only nulls the slot, so the loop's indexes stay valid until compact() sweeps up at
 * the end. Entries hold references to their node and actions, which keeps both alive while they
 * are listed.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

// Stops what is still listed; destroying the table alone would release the actions without calling
// stop().
ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetEntry* ActionManager::entryFor(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

// The paused argument counts only when this call creates the entry; a node that already has one
// keeps its current state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetEntry* entry = entryFor(target);
    if (!entry) {
        auto created = std::make_unique<TargetEntry>();
        created->target = target;
        created->paused = paused;
        // The entry is owned through a pointer, so its address in _index survives any regrowth of
        // _targets.
        entry = created.get();
        _index[target] = entry;
        _targets.push_back(std::move(created));
    }
    entry->actions.emplace_back(action);
    // Serials start at 1, so 0 marks an action that the next update may step right away.
    entry->addedInUpdate.push_back(_updating ? _serial : 0);
    // Comes last, so the action is already listed if its start code asks the manager about it.
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(TargetEntry& entry, size_t index) {
    // Holds the action past the loss of its slot, because stop() is still to be called on it.
    RefPtr<Action> action = entry.actions[index];
    if (_updating) {
        entry.actions[index].reset();
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<long>(index));
        entry.addedInUpdate.erase(entry.addedInUpdate.begin() + static_cast<long>(index));
        // The entry may be gone after compacting: nothing below touches it.
        if (entry.actions.empty()) compact();
    }
    if (action->getTarget()) action->stop();
}

void ActionManager::removeAllActions() {
    for (Node* target : targetsInOrder()) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry) return;
    // Releasing the entry may drop the last reference to the node, which the stop() calls below
    // may still use.
    RefPtr<Node> keep = entry->target;
    if (_updating) {
        for (size_t i = entry->actions.size(); i-- > 0;)
            if (entry->actions[i]) removeActionAt(*entry, i);
        return;
    }
    // Take the actions out first: a stop() may touch this target's actions again.
    std::vector<RefPtr<Action>> actions;
    actions.swap(entry->actions);
    entry->addedInUpdate.clear();
    // The entry now has no actions, so this deletes it; an action added by a stop() below gets a
    // fresh entry.
    compact();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        if ((*it)->getTarget()) (*it)->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    TargetEntry* entry = entryFor(action->getOriginalTarget());
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] == action) {
            removeActionAt(*entry, i);
            return;
        }
}

// Removes the first match in adding order; further actions with the same tag stay.
void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = entryFor(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeActionAt(*entry, i);
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

// Counts the filled slots, so paused actions and those added during the current update are
// included, while removed ones are not.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const auto& a) { return static_cast<bool>(a); }));
}

size_t ActionManager::getNumberOfRunningActionsByTag(const Node* target, int tag) const {
    TargetEntry* entry = entryFor(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [tag](const auto& a) { return a && a->getTag() == tag; }));
}

// Does nothing for a node without an entry, and the pause is not remembered for actions added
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

// During an update an entry may hold nothing but null slots; such a node is left out.
std::vector<Node*> ActionManager::targetsInOrder() const {
    std::vector<Node*> targets;
    targets.reserve(_targets.size());
    for (const auto& entry : _targets)
        if (std::any_of(entry->actions.begin(), entry->actions.end(), [](const auto& a) { return bool(a); }))
            targets.push_back(entry->target.get());
    return targets;
}

void ActionManager::update(float dt) {
    _updating = true;
    ++_serial;
    // Entries are never erased while updating, and new ones are appended, so
    // indexing stays valid; actions added during this update are skipped.
    for (size_t i = 0; i < _targets.size(); ++i) {
        TargetEntry* entry = _targets[i].get();
        RefPtr<Node> keepTarget = entry->target;
        // The size and the pause flag are read again for each action, since a step may add actions
        // or pause its own target.
        for (size_t j = 0; j < entry->actions.size() && !entry->paused; ++j) {
            if (!entry->actions[j] || entry->addedInUpdate[j] == _serial) continue;
            RefPtr<Action> action = entry->actions[j];
            action->step(dt);
            // The step may have removed its own action, leaving the slot null; only an action
            // still in its slot is removed here.
            if (entry->actions[j] == action.get() && action->isDone()) removeActionAt(*entry, j);
        }
    }
    // Cleared before compacting, so that a removal triggered by a node's release erases its slot
    // at once.
    _updating = false;
    compact();
}

void ActionManager::compact() {
    for (auto& entry : _targets) {
        size_t kept = 0;
        for (size_t j = 0; j < entry->actions.size(); ++j)
            if (entry->actions[j]) {
                // Closes the gaps in order: with slots A, null, B, B swaps into slot 1, the null
                // moves to slot 2, and resizing to 2 drops it.
                entry->actions[kept].swap(entry->actions[j]);
                entry->addedInUpdate[kept] = entry->addedInUpdate[j];
                ++kept;
            }
        entry->actions.resize(kept);
        entry->addedInUpdate.resize(kept);
    }
    // Releasing a target may destroy it, which may reach the manager again,
    // so the emptied entries are released only after the table is consistent.
    std::vector<std::unique_ptr<TargetEntry>> emptied;
    // The stable form keeps the remaining targets in their stepping order.
    auto firstEmpty = std::stable_partition(_targets.begin(), _targets.end(),
                                            [](const auto& entry) { return !entry->actions.empty(); });
    for (auto it = firstEmpty; it != _targets.end(); ++it) {
        _index.erase((*it)->target.get());
        emptied.push_back(std::move(*it));
    }
    _targets.erase(firstEmpty, _targets.end());
}

}  // namespace engine
