// A full-screen node that receives touches while it is part of the running scene.
#pragma once

#include <vector>

#include "engine/core/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

// Content size is the design size; anchor (0, 0), so a layer at (0, 0)
// covers the screen. With touch enabled the layer registers with the
// director's touch dispatcher when it enters the running scene and leaves
// it on exit (before its children enter, and after they exit, so a parent
// multi-touch layer comes before its child layers at equal priority;
// single-touch layers of equal priority are asked in drawing order, topmost
// first).
//
// AllAtOnce (the default) delivers every touch nobody swallowed to the
// onTouches... methods, one touch per call. OneByOne makes the layer a
// targeted handler: onTouchBegan returns true to claim a touch, which then
// reaches only this layer (targeted layers swallow what they claim) with its
// moved, ended or cancelled phase.
class Layer : public Node, public TargetedTouchHandler, public StandardTouchHandler {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    // Lower numbers see touches first (0 by default).
    void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }

    void onEnter() override;
    void onExit() override;

    // Single-touch delegates (OneByOne). The default claims nothing.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override { (void)touch; }
    void onTouchEnded(Touch* touch) override { (void)touch; }
    void onTouchCancelled(Touch* touch) override { (void)touch; }

    // Multi-touch delegates (AllAtOnce).
    void onTouchesBegan(const std::vector<Touch*>& touches) override { (void)touches; }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { (void)touches; }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { (void)touches; }
    void onTouchesCancelled(const std::vector<Touch*>& touches) override { (void)touches; }

private:
    void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    bool _touchEnabled = false;
    bool _registered = false;
    TouchMode _touchMode = TouchMode::AllAtOnce;
    int _touchPriority = 0;
};

}  // namespace engine
