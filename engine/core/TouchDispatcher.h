// Delivers touches to targeted (single-touch) and standard (multi-touch) handlers.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/ObjectPool.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// One finger. Locations are in design points (origin bottom left).
class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : _id(id), _location(location), _previous(location) {}
    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    void moveTo(Vec2 location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _location;
    Vec2 _previous;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A targeted handler claims a touch by returning true from began; it then gets
// that touch's later phases. A swallowing handler's claimed touches reach no
// other handler. Standard handlers get every touch nobody swallowed.
class TargetedTouchHandler {
public:
    virtual ~TargetedTouchHandler() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
};

class StandardTouchHandler {
public:
    virtual ~StandardTouchHandler() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

// Handlers run by priority (lower first), targeted ones before standard
// ones. Targeted handlers of equal priority are asked in drawing order, the
// one whose owner is drawn on top first, so that of two overlapping menus
// the one the player sees claims the touch; owners outside the running scene
// (or none) come after those in it. Remaining ties, and standard handlers of
// equal priority, go in registration order. `owner` (a node) is retained
// while registered, and until the dispatch in progress returns, so a handler
// can never outlive it. Dispatch walks the handlers by the engine's walk rule
// (WalkRule.h): a handler registered during dispatch first sees the next
// touch event; one removed during dispatch gets no further calls, not even
// for the event in progress. A handler that is already registered is
// not added again. A began for an id that is still down first cancels the
// old touch; moves and ends of ids that are not down are ignored.
class TouchDispatcher {
public:
    static constexpr int kMenuPriority = -128;

    void addTargetedHandler(TargetedTouchHandler* handler, Node* owner, int priority, bool swallows);
    void addStandardHandler(StandardTouchHandler* handler, Node* owner, int priority);
    // `handler` is the pointer that was registered (for a class with several
    // bases, the TargetedTouchHandler* or StandardTouchHandler* it passed).
    void removeHandler(const void* handler);
    // Forgets every handler and every touch that is down (a scene teardown):
    // later phases of those touches are ignored.
    void removeAllHandlers();

    void dispatch(TouchPhase phase, int id, Vec2 location);
    bool isDispatching() const { return _dispatching; }

private:
    struct Entry;
    // A dispatch's snapshot of handlers, from the object pool: a finger
    // that is down sends an event every frame.
    using Snapshot = std::vector<std::shared_ptr<Entry>, object_pool::Allocator<std::shared_ptr<Entry>>>;
    void deliver(TouchPhase phase, Touch* touch);
    // The targeted handlers in the order a touch that begins asks them.
    Snapshot targetedInAskingOrder() const;
    std::vector<std::shared_ptr<Entry>> _targeted;
    std::vector<std::shared_ptr<Entry>> _standard;
    std::vector<RefPtr<Touch>> _touches;  // touches that began and have not ended
    // The one-touch list standard handlers get, kept for the next event
    // (a dispatch from inside a handler makes its own).
    std::vector<Touch*> _eventTouches;
    bool _dispatching = false;
};

}  // namespace engine
