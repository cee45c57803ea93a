/*
 * Keeps a layer's registration with the touch dispatcher in step with its running state and touch
 * settings. onEnter() and onExit() open and close it, and the setters change it in place while the
 * layer is registered. _registered records whether the layer has been handed to the dispatcher, so
 * a repeated register or unregister call does nothing.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    // Outside the running scene the flag alone is enough; onEnter() registers later.
    if (!_running) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterFromTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode) {
    if (_touchMode == mode) return;
    bool wasRegistered = _registered;
    // Unregistering has to come before the mode changes, since _touchMode decides which handler
    // interface is removed. wasRegistered is read earlier because this call clears the flag.
    unregisterFromTouchDispatcher();
    _touchMode = mode;
    if (wasRegistered) registerWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    if (_touchPriority == priority) return;
    bool wasRegistered = _registered;
    // The priority is passed along when the handler is added, so a registered layer is removed and
    // added again.
    unregisterFromTouchDispatcher();
    _touchPriority = priority;
    if (wasRegistered) registerWithTouchDispatcher();
}

void Layer::onEnter() {
    if (_touchEnabled) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterFromTouchDispatcher();
    Node::onExit();
}

bool Layer::onTouchBegan(Touch* touch) {
    (void)touch;
    return false;
}

void Layer::registerWithTouchDispatcher() {
    if (_registered) return;
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (_touchMode == TouchMode::OneByOne)
        dispatcher.addTargetedHandler(this, this, _touchPriority, true);
    else
        dispatcher.addStandardHandler(this, this, _touchPriority);
    _registered = true;
}

void Layer::unregisterFromTouchDispatcher() {
    if (!_registered) return;
    _registered = false;
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (_touchMode == TouchMode::OneByOne)
        dispatcher.removeHandler(static_cast<TargetedTouchHandler*>(this));
    else
        dispatcher.removeHandler(static_cast<StandardTouchHandler*>(this));
}

}  // namespace engine
