/*
 * Keeps a node's children in one vector sorted by z and arrival number, and passes running state,
 * cleanup and drawing down the tree. Insertion and lookup are binary searches on those two fields,
 * so they are changed here only while the child is outside the vector. addChild takes one
 * reference by hand; removal or the parent's destructor gives it back. A child being removed has
 * left the vector but still points to its parent, which is how a nested removal is recognised.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/WalkRule.h"
#include "engine/core/Director.h"

namespace engine {

namespace {
// Counts up from 1 across all nodes, so two siblings never share a number and drawsBefore leaves
// no two different children tied.
unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}

// Misuse of the tree is a wiring fault of the caller: debug builds show each
// distinct report once on standard error; the call is skipped either way.
void reportMisuse(const std::string& message) {
#ifndef NDEBUG
    logWarningOnce(message);
#else
    (void)message;
#endif
}

std::string describe(const Node* node) { return "node (tag " + std::to_string(node->getTag()) + ")"; }
}  // namespace

Node* Node::create() { return createWithInit<Node>(); }

Node::Node() = default;

// A child that someone else retains outlives this node, so its parent pointer is cleared before
// the release. No onExit or cleanup runs here.
Node::~Node() {
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
}

bool Node::drawsBefore(const Node* a, const Node* b) {
    return a->_zOrder != b->_zOrder ? a->_zOrder < b->_zOrder : a->_orderOfArrival < b->_orderOfArrival;
}

// The searches take drawsBefore as a function object, so that they inline it.

void Node::insertChildSorted(Node* child) {
    auto before = [](const Node* a, const Node* b) { return drawsBefore(a, b); };
    _children.insert(std::upper_bound(_children.begin(), _children.end(), child, before), child);
}

Node::Children::iterator Node::findChild(const Node* child) {
    auto before = [](const Node* a, const Node* b) { return drawsBefore(a, b); };
    // As arrival numbers are unique, the first child not ordered before this one is either the
    // child itself or proof that it is absent; the pointer comparison tells which.
    auto pos = std::lower_bound(_children.begin(), _children.end(), child, before);
    return pos != _children.end() && *pos == child ? pos : _children.end();
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        reportMisuse("addChild: null child given to " + describe(this) + "; nothing added");
        return;
    }
    if (child->_parent) {
        reportMisuse("addChild: " + describe(child) + " already has a parent, " + describe(child->_parent) +
                     "; remove it from that parent first");
        return;
    }
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->_parent)
        if (ancestor == child) {
            reportMisuse("addChild: " + describe(child) + " is this node or one of its ancestors; nothing added");
            return;
        }
    // The sort fields are set before the insertion, which compares them; onEnter comes last, when
    // the child has its parent and its place.
    child->retain();
    child->_zOrder = z;
    child->_tag = tag;
    child->_orderOfArrival = nextArrival();
    child->_parent = this;
    insertChildSorted(child);
    childrenChanged();
    if (_running) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) {
        reportMisuse(child ? "removeChild: " + describe(child) + " is not a child of " + describe(this) +
                                 "; nothing removed"
                           : "removeChild: null child given to " + describe(this) + "; nothing removed");
        return;
    }
    auto it = findChild(child);
    if (it == _children.end()) return;  // already being removed (its onExit or cleanup is running)
    // Out of the list before the callbacks run, so a removeChild made from them finds nothing and
    // stops above. The parent pointer stays set until they are done, and the release comes last
    // because it may destroy the child.
    _children.erase(it);
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    childrenChanged();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    Children children;
    // Callbacks see an empty list, and the references taken in addChild move to the local one. A
    // second loop releases them after childrenChanged, so each child lives through the callbacks
    // of its siblings.
    children.swap(_children);
    for (Node* child : children) {
        if (child->_running) child->onExit();
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
    }
    childrenChanged();
    for (Node* child : children) child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->_parent != this) {
        reportMisuse(child ? "reorderChild: " + describe(child) + " is not a child of " + describe(this) +
                                 "; nothing reordered"
                           : "reorderChild: null child given to " + describe(this) + "; nothing reordered");
        return;
    }
    auto it = findChild(child);
    if (it == _children.end()) return;  // being removed
    // The search depends on the old z and arrival, so the child leaves the list before they
    // change. The new arrival number puts it after siblings of the same z, even when z stays as it
    // was.
    _children.erase(it);
    child->_zOrder = z;
    child->_orderOfArrival = nextArrival();
    insertChildSorted(child);
    childrenChanged();
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

void Node::setUserObject(Ref* object) { _userObject = object; }

AffineTransform Node::nodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    _transformDirty = false;
    // The sign flips because the matrix turns anticlockwise: 90 degrees gives cos 0 and sin -1,
    // which takes (1, 0) to (0, -1).
    float radians = -_rotation * std::numbers::pi_v<float> / 180.0f;
    float cx = 1, sx = 0;
    if (_rotation != 0) {
        cx = std::cos(radians);
        sx = std::sin(radians);
    }
    AffineTransform t{cx * _scaleX, sx * _scaleX, -sx * _scaleY, cx * _scaleY, _position.x, _position.y};
    Vec2 anchor = getAnchorPointInPoints();
    if (anchor.x != 0 || anchor.y != 0) {
        // Shifts the origin so that the anchor lands on the position. At position (200, 100),
        // scale 2, size 100 by 40 and anchor (0.5, 0.5), tx is 200 - 2 * 50 = 100 and ty is 100 -
        // 2 * 20 = 60.
        t.tx += t.c * -anchor.y + t.a * -anchor.x;
        t.ty += t.d * -anchor.y + t.b * -anchor.x;
    }
    _transform = t;
    return _transform;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = t.concat(p->nodeToParentTransform());
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

void Node::onEnter() {
    _running = true;
    resumeSchedulerAndActions();
    // A callback may add or remove siblings during the walk: the parent test skips a child that
    // has left, and the running test skips one that addChild has already entered.
    for (const RefPtr<Node>& child : retainAll(_children))
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    _running = false;
    for (const RefPtr<Node>& child : retainAll(_children))
        if (child->_parent == this && child->_running) child->onExit();
}

// Unlike the enter and exit walks, this one reaches children whether they run or not, as a node
// outside the scene can still own paused actions and schedules.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (const RefPtr<Node>& child : retainAll(_children))
        if (child->_parent == this) child->cleanup();
}

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

Action* Node::runAction(Action* action) {
    if (!action) {
        reportMisuse("runAction: null action on " + describe(this) + "; nothing runs");
        return nullptr;
    }
    // Added paused when the node is outside the running scene; resumeSchedulerAndActions in
    // onEnter starts it.
    getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return getActionManager()->getNumberOfRunningActionsByTag(this, tag);
}

void Node::scheduleUpdate(int priority) {
    getScheduler()->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval, unsigned repeat,
                    float delay) {
    getScheduler()->schedule(this, key, std::move(callback), interval, repeat, delay, !_running);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
    getScheduler()->scheduleOnce(this, key, std::move(callback), delay, !_running);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(this, key); }

void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    if (!_visible || _scaleX == 0 || _scaleY == 0) return;
    AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    size_t i = 0;
    // The list is sorted, so negative z values are all at its front: with z -2, -1, 0, 3 this loop
    // stops at i = 2 and the second goes on from there.
    for (; i < _children.size() && _children[i]->_zOrder < 0; ++i) _children[i]->visit(queue, toWorld);
    draw(queue, toWorld);
    for (; i < _children.size(); ++i) _children[i]->visit(queue, toWorld);
}

}  // namespace engine
