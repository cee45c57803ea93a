/*
 * Implements the scene tree: ordered children, enter and exit, transforms, drawing, and the
 * actions and timers tied to each node. A parent retains its children and clears their _parent
 * when it lets them go, and _children stays sorted by z-order and then by arrival, which visit()
 * relies on for draw order. Entering and leaving spread from parent to children and resume or
 * pause actions and timers; cleanup() removes them for the whole subtree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"

namespace engine {

namespace {
unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create() { return createWithInit<Node>(); }

Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()),
      _actionManager(Director::getInstance()->getActionManager()) {}

Node::~Node() {
    for (Node* child : _children) {
        // Someone else may still hold the child, so its back pointer must not outlive the parent.
        child->_parent = nullptr;
        child->release();
    }
}

void Node::insertChildSorted(Node* child) {
    // For children with z 0, 0 and 1, a new one at z 0 goes to index 2, after its equals, because
    // its arrival number is the highest.
    auto pos = std::upper_bound(_children.begin(), _children.end(), child, [](const Node* a, const Node* b) {
        return a->_zOrder != b->_zOrder ? a->_zOrder < b->_zOrder : a->_orderOfArrival < b->_orderOfArrival;
    });
    _children.insert(pos, child);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child->_parent || child == this) return;
    child->retain();
    child->_zOrder = z;
    child->_tag = tag;
    child->_orderOfArrival = nextArrival();
    child->_parent = this;
    insertChildSorted(child);
    childrenChanged();
    // Comes last, so that onEnter() already finds the child linked, sorted and retained.
    if (_running) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // Taken out of the list first, so a removeChild() for the same child from within onExit() or
    // cleanup() finds nothing and returns. The release at the end comes last since it may destroy
    // the child.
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
    std::vector<Node*> children;
    // Swapping empties the list before any exit code runs, so children added meanwhile land in the
    // fresh list and are not removed here.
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
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    child->_zOrder = z;
    // A fresh arrival number moves the child in front of its equals, even when z stays the same.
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
    float radians = -_rotation * std::numbers::pi_v<float> / 180.0f;
    float cx = 1, sx = 0;
    if (_rotation != 0) {
        cx = std::cos(radians);
        sx = std::sin(radians);
    }
    AffineTransform t{cx * _scaleX, sx * _scaleX, -sx * _scaleY, cx * _scaleY, _position.x, _position.y};
    Vec2 anchor = getAnchorPointInPoints();
    if (anchor.x != 0 || anchor.y != 0) {
        // Shifts the origin so that the anchor lands on the position. For position (100, 50),
        // anchor (10, 0), rotation 90 and scale 1, a is 0 and b is -1, so the translation becomes
        // (100, 60) and the anchor maps to (100, 50).
        t.tx += t.c * -anchor.y + t.a * -anchor.x;
        t.ty += t.d * -anchor.y + t.b * -anchor.x;
    }
    return t;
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
    // Walks a copy, since a child's onEnter() may change _children. A child added during the walk
    // enters through addChild(), as _running is already true.
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep = child;
        if (child->_parent == this && !child->_running) child->onEnter();
    }
}

void Node::onExit() {
    // Actions and timers are only paused, so a node removed without cleanup goes on with them when
    // it is added to a running parent again.
    pauseSchedulerAndActions();
    _running = false;
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep = child;
        if (child->_parent == this && child->_running) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep = child;
        child->cleanup();
    }
}

Action* Node::runAction(Action* action) {
    // An action started while the node is not running is added paused; onEnter() resumes it.
    if (action) _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { _actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { _actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { _actionManager->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return _actionManager->getActionByTag(tag, const_cast<Node*>(this)); }

size_t Node::getNumberOfRunningActions() const { return _actionManager->getNumberOfRunningActionsInTarget(this); }

size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return _actionManager->getNumberOfRunningActionsByTag(this, tag);
}

void Node::scheduleUpdate(int priority) {
    _scheduler->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { _scheduler->unscheduleUpdate(this); }

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval, unsigned repeat,
                    float delay) {
    _scheduler->schedule(this, key, std::move(callback), interval, repeat, delay, !_running);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
    _scheduler->scheduleOnce(this, key, std::move(callback), delay, !_running);
}

void Node::unschedule(const std::string& key) { _scheduler->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return _scheduler->isScheduled(this, key); }

void Node::unscheduleAllSelectors() { _scheduler->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld) {
    if (!_visible) return;
    AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    size_t i = 0;
    // Children below z 0 are drawn behind the node itself: with z -1, 0 and 2 the order is -1, the
    // node, 0, 2.
    for (; i < _children.size() && _children[i]->_zOrder < 0; ++i) _children[i]->visit(queue, toWorld);
    draw(queue, toWorld);
    for (; i < _children.size(); ++i) _children[i]->visit(queue, toWorld);
}

}  // namespace engine
