#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetEntry* ActionManager::entryFor(const Node* target) const {
    auto found = _index.find(target);
    return found == _index.end() ? nullptr : &*found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto found = _index.find(target);
    TargetList::iterator entry;
    if (found != _index.end()) {
        entry = found->second;
    } else {
        entry = _targets.emplace(_targets.end());
        entry->target = target;
        entry->paused = paused;
        _index.emplace(target, entry);
    }
    entry->actions.push_back(Slot{action, _updating ? _serial : 0});
    action->startWithTarget(target);
}

void ActionManager::retire(TargetList::iterator entry, TargetList& graveyard) {
    _index.erase(entry->target.get());
    graveyard.splice(graveyard.end(), _targets, entry);
}

void ActionManager::removeActionAt(TargetList::iterator entry, size_t index) {
    RefPtr<Node> keepTarget = entry->target;  // stop() may still touch it
    RefPtr<Action> action = std::move(entry->actions[index].action);
    TargetList graveyard;
    if (_updating) {
        if (!entry->needsCompaction) {
            entry->needsCompaction = true;
            _needCompaction.push_back(entry);
        }
    } else {
        entry->actions.erase(entry->actions.begin() + static_cast<long>(index));
        if (entry->actions.empty()) retire(entry, graveyard);
    }
    if (action->getTarget()) action->stop();
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Node>> targets;
    targets.reserve(_targets.size());
    for (const TargetEntry& entry : _targets) targets.push_back(entry.target);
    for (const RefPtr<Node>& target : targets) removeAllActionsFromTarget(target.get());
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto found = _index.find(target);
    if (found == _index.end()) return;
    TargetList::iterator entry = found->second;
    RefPtr<Node> keep = entry->target;
    if (_updating) {
        for (size_t i = entry->actions.size(); i-- > 0;)
            if (entry->actions[i].action) removeActionAt(entry, i);
        return;
    }
    // Take the actions out first: a stop() may touch this target's actions again.
    std::vector<Slot> actions;
    actions.swap(entry->actions);
    TargetList graveyard;
    retire(entry, graveyard);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        if (it->action->getTarget()) it->action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto found = _index.find(action->getOriginalTarget());
    if (found == _index.end()) return;
    const std::vector<Slot>& actions = found->second->actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].action == action) {
            removeActionAt(found->second, i);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto found = _index.find(target);
    if (found == _index.end()) return;
    const std::vector<Slot>& actions = found->second->actions;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].action && actions[i].action->getTag() == tag) {
            removeActionAt(found->second, i);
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

void ActionManager::takeActionsFrom(ActionManager& other) {
    if (&other == this || other._targets.empty()) return;
    if (_updating || other._updating) {
        logWarning("an action manager was replaced during an action update; the actions it ran stay stopped");
        return;
    }
    TargetList graveyard;
    while (!other._targets.empty()) {
        TargetList::iterator source = other._targets.begin();
        other._index.erase(source->target.get());
        // Serials of the other manager's updates mean nothing here.
        for (Slot& slot : source->actions) slot.addedInUpdate = 0;
        auto found = _index.find(source->target.get());
        if (found == _index.end()) {
            _targets.splice(_targets.end(), other._targets, source);
            _index.emplace(source->target.get(), source);
        } else {
            for (Slot& slot : source->actions) found->second->actions.push_back(std::move(slot));
            graveyard.splice(graveyard.end(), other._targets, source);
        }
    }
}

std::vector<Node*> ActionManager::targetsInOrder() const {
    std::vector<Node*> targets;
    targets.reserve(_targets.size());
    for (const TargetEntry& entry : _targets)
        if (std::any_of(entry.actions.begin(), entry.actions.end(), [](const Slot& s) { return bool(s.action); }))
            targets.push_back(entry.target.get());
    return targets;
}

void ActionManager::update(float dt) {
    RefPtr<ActionManager> keepSelf = this;  // an action may replace the director's manager
    _updating = true;
    if (++_serial == 0) ++_serial;  // 0 marks actions added outside an update
    // Entries are never erased while updating and new ones are appended, so
    // the walk stays valid; actions added during this update are skipped.
    for (auto entry = _targets.begin(); entry != _targets.end(); ++entry) {
        if (entry->paused) continue;
        RefPtr<Node> keepTarget = entry->target;
        for (size_t i = 0; i < entry->actions.size() && !entry->paused; ++i) {
            if (!entry->actions[i].action || entry->actions[i].addedInUpdate == _serial) continue;
            RefPtr<Action> action = entry->actions[i].action;
            action->step(dt);
            if (entry->actions[i].action == action.get() && action->isDone()) removeActionAt(entry, i);
        }
    }
    _updating = false;
    compactRemoved();
}

void ActionManager::compactRemoved() {
    if (_needCompaction.empty()) return;
    // Releasing a target may destroy it, which may reach the manager again,
    // so emptied entries are released only after the table is consistent.
    TargetList graveyard;
    for (TargetList::iterator entry : _needCompaction) {
        entry->needsCompaction = false;
        std::erase_if(entry->actions, [](const Slot& slot) { return !slot.action; });
        if (entry->actions.empty()) retire(entry, graveyard);
    }
    _needCompaction.clear();
}

}  // namespace engine
