// Per-frame updates and interval timers, run in a fixed order every tick.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// One tick runs, in this order: the per-frame updates by priority (lower
// numbers first, equal priorities in scheduling order), then the interval
// timers in the order they were scheduled. A scheduled target is retained
// while scheduled. Updates and timers made during a tick first run at the
// next tick; removing them during a tick is safe.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    static constexpr int kPrioritySystem = INT_MIN;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler() = default;
    ~Scheduler() override;

    // A target has at most one per-frame update; scheduling it again replaces it.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);

    // Interval timer `key` of `target`. Elapsed time accumulates from the tick
    // after scheduling; once it reaches max(interval, 0) (after `delay` first,
    // for the first firing) the callback gets the elapsed time and elapsed
    // restarts. `repeat` further firings follow the first (kRepeatForever: no
    // end). Scheduling a key that is already scheduled updates its interval.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    // Fires once after `delay`.
    void scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay, bool paused = false);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // Pauses or resumes every update and timer of the target.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

    // Time scale applied to dt before anything runs (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

private:
    struct UpdateEntry {
        RefPtr<Ref> target;
        int priority;
        bool paused;
        Callback callback;
        bool removed = false;
        unsigned addedTick;
    };
    struct TimerEntry {
        RefPtr<Ref> target;
        std::string key;
        Callback callback;
        float interval;
        float elapsed = 0;
        unsigned repeat;
        unsigned timesFired = 0;
        float delay;
        bool useDelay;
        bool paused;
        bool removed = false;
        unsigned addedTick;
    };
    TimerEntry* findTimer(const Ref* target, const std::string& key) const;
    void fire(TimerEntry& timer, float dt);
    void purgeRemoved();

    std::vector<std::shared_ptr<UpdateEntry>> _updates;  // sorted by priority, stable
    std::vector<std::shared_ptr<TimerEntry>> _timers;    // in scheduling order
    float _timeScale = 1;
    bool _updating = false;
    unsigned _tick = 0;
};

}  // namespace engine
