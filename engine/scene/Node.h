// The scene-graph node: tree, geometry, actions and schedules.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/ObjectPool.h"
#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class RenderQueue;
struct BlendFunc;

constexpr int kNodeTagInvalid = -1;

// Nodes form a tree; a parent retains its children. Children are kept in
// draw order: by z, then by arrival (reordering counts as a new arrival).
// Negative z draws before the parent. A node that is not part of the running
// scene has its actions and schedules paused; entering resumes them. Removing
// a node cleans it up by default: its actions and schedules stop,
// recursively for its children. Opacity and colour do not cascade.
// Misuse of the tree (adding a null node, one that already has a parent or
// an ancestor; removing or reordering a node that is not a child; running a
// null action) is skipped, and reported once on standard error in debug
// builds. Removing by a tag that no child has is not misuse. Walks over the
// children follow the engine's walk rule (WalkRule.h). Actions and schedules
// go to the director's action manager and scheduler of the moment.
class Node : public Ref {
public:
    // From the object pool: nodes and their child lists come and go every frame.
    using Children = std::vector<Node*, object_pool::Allocator<Node*>>;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Tree.
    virtual void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z) { addChild(child, z, child ? child->_tag : kNodeTagInvalid); }
    void addChild(Node* child) { addChild(child, child ? child->_zOrder : 0); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return _parent; }
    const Children& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    bool isRunning() const { return _running; }

    // Properties.
    virtual void setPosition(Vec2 p) {
        _position = p;
        _transformDirty = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    virtual void setAnchorPoint(Vec2 a) {
        _anchorPoint = a;
        _transformDirty = true;
    }
    Vec2 getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    virtual void setContentSize(Size s) {
        _contentSize = s;
        _transformDirty = true;
    }
    virtual Size getContentSize() const { return _contentSize; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    // The uniform scale; meaningful when both axes agree.
    float getScale() const { return _scaleX; }
    virtual void setScaleX(float s) {
        _scaleX = s;
        _transformDirty = true;
    }
    virtual void setScaleY(float s) {
        _scaleY = s;
        _transformDirty = true;
    }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) {
        _rotation = degrees;
        _transformDirty = true;
    }
    float getRotation() const { return _rotation; }
    virtual void setVisible(bool v) { _visible = v; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t o) { _opacity = o; }
    uint8_t getOpacity() const { return _opacity; }
    virtual void setColor(Color3B c) { _color = c; }
    Color3B getColor() const { return _color; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    int getZOrder() const { return _zOrder; }
    // An object the node keeps for its owner (retained).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject.get(); }

    // Geometry. The node-to-parent transform is kept until position, anchor,
    // content size, scale or rotation change.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content box in the parent's space.
    Rect boundingBox() const;

    // Lifecycle.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and schedules of the node and of its children.
    virtual void cleanup();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;
    // The director's action manager at the time of the call.
    ActionManager* getActionManager() const;

    // Schedules.
    virtual void update(float dt) { (void)dt; }
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    void schedule(const std::string& key, Scheduler::Callback callback, float interval = 0,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // The director's scheduler at the time of the call.
    Scheduler* getScheduler() const;

    // Drawing: children of negative z, the node itself, then the rest. An
    // invisible node, or one scaled to zero on either axis, shows nothing and
    // neither do its children.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentToWorld);
    virtual void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) { (void)queue; (void)nodeToWorld; }
    // The blend function that sprites among the children draw with in place
    // of their own (a sprite batch's, passed on through nested sprites); null
    // when they draw with their own.
    virtual const BlendFunc* blendForChildSprites() const { return nullptr; }

protected:
    static bool drawsBefore(const Node* a, const Node* b);
    void insertChildSorted(Node* child);
    // The child's place in _children (found by its draw order), or end().
    Children::iterator findChild(const Node* child);
    virtual void childrenChanged() {}

    Node* _parent = nullptr;
    Children _children;
    int _zOrder = 0;
    int _tag = kNodeTagInvalid;
    unsigned long _orderOfArrival = 0;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    bool _running = false;
    RefPtr<Ref> _userObject;
};

}  // namespace engine
