#include "engine/core/TouchDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// One registration, with either targeted or standard set. The claimed pointers serve to recognise
// a touch and do not keep it alive; _touches does that.
struct TouchDispatcher::Entry {
    TargetedTouchHandler* targeted = nullptr;
    StandardTouchHandler* standard = nullptr;
    RefPtr<Node> owner;
    int priority = 0;
    bool swallows = false;
    bool removed = false;
    std::vector<Touch*> claimed;  // touches this targeted handler took on began

    const void* handler() const {
        return targeted ? static_cast<const void*>(targeted) : static_cast<const void*>(standard);
    }
};

// The helpers take the entry list as a template parameter because Entry is private.
namespace {
template <class EntryList>
bool isRegistered(const EntryList& entries, const void* handler) {
    return std::any_of(entries.begin(), entries.end(), [handler](const auto& e) { return e->handler() == handler; });
}

template <class EntryList, class EntryPtr>
void insertByPriority(EntryList& entries, EntryPtr entry) {
    // Searching for the first greater priority keeps equal ones in registration order.
    auto pos = std::upper_bound(entries.begin(), entries.end(), entry->priority,
                                [](int priority, const auto& e) { return priority < e->priority; });
    entries.insert(pos, std::move(entry));
}

// Where a running node is drawn: its path of drawing slots from the root.
// At each level a child's slot is its index among its parent's children
// (kept in drawing order), moved one up past the parent's own slot when its
// z is not negative; the node's own slot, after its negative-z children,
// ends the path. Of two paths the lexicographically greater is drawn later.
using DrawPath = std::vector<size_t, object_pool::Allocator<size_t>>;
DrawPath drawPath(const Node* node) {
    auto ownSlot = [](const Node* n) {
        const auto& children = n->getChildren();
        return static_cast<size_t>(std::partition_point(children.begin(), children.end(),
                                                        [](const Node* c) { return c->getZOrder() < 0; }) -
                                   children.begin());
    };
    DrawPath path{ownSlot(node)};
    for (const Node* child = node; const Node* parent = child->getParent(); child = parent) {
        const auto& siblings = parent->getChildren();
        const auto index = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), child) - siblings.begin());
        path.push_back(child->getZOrder() < 0 ? index : index + 1);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

template <class EntryList>
void removeMatching(EntryList& entries, const void* handler) {
    std::erase_if(entries, [handler](const auto& e) {
        bool match = e->handler() == handler;
        // Erasing changes only this list; the flag also reaches the copy that a running deliver()
        // is walking.
        if (match) e->removed = true;
        return match;
    });
}
}  // namespace

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* handler, Node* owner, int priority, bool swallows) {
    if (!handler || isRegistered(_targeted, handler)) return;
    auto entry = std::make_shared<Entry>();
    entry->targeted = handler;
    entry->owner = owner;
    entry->priority = priority;
    entry->swallows = swallows;
    insertByPriority(_targeted, std::move(entry));
}

void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, Node* owner, int priority) {
    if (!handler || isRegistered(_standard, handler)) return;
    auto entry = std::make_shared<Entry>();
    entry->standard = handler;
    entry->owner = owner;
    entry->priority = priority;
    insertByPriority(_standard, std::move(entry));
}

void TouchDispatcher::removeHandler(const void* handler) {
    if (!handler) return;
    removeMatching(_targeted, handler);
    removeMatching(_standard, handler);
}

void TouchDispatcher::removeAllHandlers() {
    for (auto& e : _targeted) e->removed = true;
    for (auto& e : _standard) e->removed = true;
    _targeted.clear();
    _standard.clear();
    _touches.clear();
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [id](const auto& t) { return t->getID() == id; });
    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        if (it != _touches.end()) {
            // This reference keeps the old touch alive once it has left the list. It leaves before
            // delivery, so a callback that dispatches the same id does not find it, and the cancel
            // reports its last known location.
            RefPtr<Touch> stale = *it;
            _touches.erase(it);
            deliver(TouchPhase::Cancelled, stale.get());
        }
        touch = RefPtr<Touch>(new Touch(id, location));
        touch->release();
        _touches.push_back(touch);
    } else {
        if (it == _touches.end()) return;
        touch = *it;
        touch->moveTo(location);
    }
    deliver(phase, touch.get());
    // Searched again by pointer because callbacks may have changed _touches and made the iterator
    // invalid. A new touch that began with the same id meanwhile is another object and stays.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        std::erase_if(_touches, [&touch](const auto& t) { return t.get() == touch.get(); });
}

TouchDispatcher::Snapshot TouchDispatcher::targetedInAskingOrder() const {
    struct Ranked {
        std::shared_ptr<Entry> entry;
        bool shown;
        DrawPath path;
        size_t place;  // in _targeted
    };
    std::vector<Ranked, object_pool::Allocator<Ranked>> ranked;
    ranked.reserve(_targeted.size());
    for (const auto& entry : _targeted) {
        const bool shown = entry->owner && entry->owner->isRunning();
        ranked.push_back({entry, shown, shown ? drawPath(entry->owner.get()) : DrawPath{}, ranked.size()});
    }
    // _targeted is in priority and registration order, which breaks the
    // remaining ties (a stable sort would take a buffer from the heap).
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.entry->priority != b.entry->priority) return a.entry->priority < b.entry->priority;
        if (a.shown != b.shown) return a.shown;
        if (a.path != b.path) return a.path > b.path;
        return a.place < b.place;
    });
    Snapshot order;
    order.reserve(ranked.size());
    for (auto& r : ranked) order.push_back(std::move(r.entry));
    return order;
}

void TouchDispatcher::deliver(TouchPhase phase, Touch* touch) {
    bool outerDispatch = _dispatching;
    _dispatching = true;
    // Snapshots keep every entry, and so its owner, alive until this event is delivered.
    bool swallowed = false;
    if (phase == TouchPhase::Began) {
        for (auto& entry : targetedInAskingOrder()) {
            if (entry->removed || !entry->targeted->onTouchBegan(touch)) continue;
            if (!entry->removed) entry->claimed.push_back(touch);
            if (entry->swallows) {
                swallowed = true;
                break;
            }
        }
    } else {
        // Only handlers that claimed the touch hear of it again; a swallowing
        // claimant ended its asking round, so every claimant hears the phase.
        const Snapshot targeted(_targeted.begin(), _targeted.end());
        for (const auto& entry : targeted) {
            if (entry->removed) continue;
            auto claim = std::find(entry->claimed.begin(), entry->claimed.end(), touch);
            if (claim == entry->claimed.end()) continue;
            if (phase != TouchPhase::Moved) entry->claimed.erase(claim);
            if (entry->swallows) swallowed = true;
            if (phase == TouchPhase::Moved) entry->targeted->onTouchMoved(touch);
            else if (phase == TouchPhase::Ended) entry->targeted->onTouchEnded(touch);
            else entry->targeted->onTouchCancelled(touch);
        }
    }
    if (!swallowed) {
        const Snapshot standard(_standard.begin(), _standard.end());
        std::vector<Touch*> nestedTouches;
        std::vector<Touch*>& touches = outerDispatch ? nestedTouches : _eventTouches;
        touches.assign(1, touch);
        for (const auto& entry : standard) {
            if (entry->removed) continue;
            switch (phase) {
                case TouchPhase::Began: entry->standard->onTouchesBegan(touches); break;
                case TouchPhase::Moved: entry->standard->onTouchesMoved(touches); break;
                case TouchPhase::Ended: entry->standard->onTouchesEnded(touches); break;
                case TouchPhase::Cancelled: entry->standard->onTouchesCancelled(touches); break;
            }
        }
    }
    _dispatching = outerDispatch;
}

}  // namespace engine
