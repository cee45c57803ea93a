// Instant actions: they act once, in their first step (the next action-manager
// update after they were run, never inside runAction).
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/PooledFunction.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// Moves the target to a position at once.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override { return clone(); }

private:
    explicit Place(Vec2 position) : _position(position) {}
    Vec2 _position;
};

// Calls a function. The function may remove the target or stop the action.
// The function's captures are kept in the object pool, like the action.
class CallFunc : public ActionInstant {
public:
    using Function = PooledFunction<void()>;
    static CallFunc* create(Function function);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

private:
    explicit CallFunc(Function function) : _function(std::move(function)) {}
    Function _function;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    using Function = PooledFunction<void(Node*)>;
    static CallFuncN* create(Function function);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }

private:
    explicit CallFuncN(Function function) : _function(std::move(function)) {}
    Function _function;
};

// Calls a function with the target node and a data object, which the action
// retains for as long as it lives (the data may be null).
class CallFuncND : public ActionInstant {
public:
    using Function = PooledFunction<void(Node*, Ref*)>;
    static CallFuncND* create(Function function, Ref* data);
    void update(float t) override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override { return clone(); }
    Ref* getData() const { return _data.get(); }

private:
    CallFuncND(Function function, Ref* data) : _function(std::move(function)), _data(data) {}
    Function _function;
    RefPtr<Ref> _data;
};

}  // namespace engine
