/*
 * Applies a single change to the target node or makes a single callback when update is called. The
 * progress value is ignored, so a repeated update would repeat the effect; running once is up to
 * the caller. The action must have been started first, because the node changes go through _target
 * without a null test.
 */
#include "engine/actions/ActionInstants.h"

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleased(new Show()); }
void Show::update(float) { _target->setVisible(true); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::update(float) { _target->setVisible(false); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

Place* Place::create(Vec2 position) { return autoreleased(new Place(position)); }
void Place::update(float) { _target->setPosition(_position); }
Place* Place::clone() const { return create(_position); }

CallFunc* CallFunc::create(Function function) { return autoreleased(new CallFunc(std::move(function))); }
void CallFunc::update(float) {
    // Calling an empty std::function throws, so an action without a function does nothing.
    if (_function) _function();
}
// The copy has its own function object, but whatever its captured pointers refer to is shared.
CallFunc* CallFunc::clone() const { return create(_function); }

CallFuncN* CallFuncN::create(Function function) { return autoreleased(new CallFuncN(std::move(function))); }
void CallFuncN::update(float) {
    if (_function) _function(_target);
}
CallFuncN* CallFuncN::clone() const { return create(_function); }

CallFuncND* CallFuncND::create(Function function, Ref* data) {
    return autoreleased(new CallFuncND(std::move(function), data));
}
void CallFuncND::update(float) {
    if (_function) _function(_target, _data.get());
}
// The clone refers to the same data object, not to a copy of it.
CallFuncND* CallFuncND::clone() const { return create(_function, _data.get()); }

}  // namespace engine
