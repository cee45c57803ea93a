// Easing: wraps any interval action (the engine's or the game's own) and
// hands it a reshaped progress.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Base of every easing: same duration as the inner action, which it starts,
// stops and updates with ease(t).
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }
    // The reshaped progress for progress t.
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner);
    RefPtr<ActionInterval> _inner;
};

// An easing with a rate (the exponent of its curve).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }

protected:
    EaseRateAction(ActionInterval* inner, float rate) : ActionEase(inner), _rate(rate) {}
    float _rate;
};

// t^rate. The reverse eases the reversed action with rate 1/rate.
class EaseIn : public EaseRateAction {
public:
    // Null when the action is null.
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

private:
    using EaseRateAction::EaseRateAction;
};

// t^(1/rate). The reverse eases the reversed action with rate 1/rate.
class EaseOut : public EaseRateAction {
public:
    // Null when the action is null.
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

private:
    using EaseRateAction::EaseRateAction;
};

// t *= 2; t < 1: 0.5 * t^rate; else 1 - 0.5 * (2 - t)^rate.
class EaseInOut : public EaseRateAction {
public:
    // Null when the action is null.
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

private:
    using EaseRateAction::EaseRateAction;
};

// An elastic easing with a period (0.3 by default); 0 and 1 map to themselves.
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    float getPeriod() const { return _period; }

protected:
    EaseElastic(ActionInterval* inner, float period) : ActionEase(inner), _period(period) {}
    float _period;
};

// -2^(10 (t - 1)) * sin((t - 1 - period / 4) * 2 pi / period): winds up, then snaps to the end.
class EaseElasticIn : public EaseElastic {
public:
    // Null when the action is null.
    static EaseElasticIn* create(ActionInterval* action, float period = kDefaultPeriod);
    float ease(float t) const override;
    EaseElasticIn* clone() const override;
    // An elastic out of the reversed action.
    EaseElastic* reverse() const override;

private:
    using EaseElastic::EaseElastic;
};

// 2^(-10 t) * sin((t - period / 4) * 2 pi / period) + 1: overshoots the end and settles.
class EaseElasticOut : public EaseElastic {
public:
    // Null when the action is null.
    static EaseElasticOut* create(ActionInterval* action, float period = kDefaultPeriod);
    float ease(float t) const override;
    EaseElasticOut* clone() const override;
    // An elastic in of the reversed action.
    EaseElastic* reverse() const override;

private:
    using EaseElastic::EaseElastic;
};

}  // namespace engine
