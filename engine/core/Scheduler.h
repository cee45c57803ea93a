// Per-frame updates and interval timers, run in a fixed order every tick.
#pragma once

#include <climits>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/ObjectPool.h"
#include "engine/base/Ref.h"

namespace engine {

// One tick runs, in this order: the per-frame updates by priority (lower
// numbers first, equal priorities in scheduling order), then the interval
// timers in the order they were scheduled. A scheduled target is retained
// while scheduled. A tick walks its updates and timers by the engine's walk
// rule (WalkRule.h): updates and timers made during a tick first run at the
// next tick, and one removed during a tick is not called again. Scheduling
// and unscheduling cost O(log n) in the number of updates (O(1) for timers)
// plus the target's own count of timers; a tick allocates nothing.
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
    // Targets with an update or a timer scheduled.
    size_t scheduledTargetCount() const { return _targets.size(); }

    void update(float dt);

    // Time scale applied to dt before anything runs (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

private:
    struct UpdateEntry {
        RefPtr<Ref> target;
        Callback callback;
        bool paused;
        bool removed = false;
        unsigned addedTick;
    };
    struct TimerEntry {
        RefPtr<Ref> target;
        std::string key;
        Callback callback;
        std::optional<Callback> replacement;  // given while `callback` runs; it takes over after the call
        bool running = false;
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
    // Updates ordered by priority, then by a serial that grows with each
    // scheduling. The lists' entries come from the object pool: effect nodes
    // that schedule an update come and go every frame.
    using UpdateOrder = std::pair<int, unsigned long long>;
    using UpdateList = std::map<UpdateOrder, UpdateEntry, std::less<UpdateOrder>,
                                object_pool::Allocator<std::pair<const UpdateOrder, UpdateEntry>>>;
    using TimerList = std::list<TimerEntry, object_pool::Allocator<TimerEntry>>;  // in scheduling order
    // What one target has scheduled (live entries only).
    struct TargetRecord {
        std::optional<UpdateList::iterator> update;
        std::vector<TimerList::iterator, object_pool::Allocator<TimerList::iterator>> timers;  // in scheduling order
    };

    TimerEntry* findTimer(const Ref* target, const std::string& key) const;
    // Takes a timer out of its target's record, then retires it.
    void dropTimer(TimerList::iterator entry);
    // Marks an entry removed; outside a tick it is also erased at once.
    void retireUpdate(UpdateList::iterator entry);
    void retireTimer(TimerList::iterator entry);
    void eraseRetired();
    void releaseErased();
    void fire(TimerList::iterator timer, float dt);

    UpdateList _updates;
    TimerList _timers;
    std::unordered_map<const Ref*, TargetRecord, std::hash<const Ref*>, std::equal_to<const Ref*>,
                       object_pool::Allocator<std::pair<const Ref* const, TargetRecord>>>
        _targets;
    // Entries removed during a tick stay in the lists until the tick is over.
    std::vector<UpdateList::iterator> _retiredUpdates;
    std::vector<TimerList::iterator> _retiredTimers;
    // Erased entries, released only once the lists are consistent again:
    // releasing a target may call back into the scheduler.
    UpdateList _erasedUpdates;
    TimerList _erasedTimers;
    unsigned long long _updateSerial = 0;
    float _timeScale = 1;
    bool _updating = false;
    unsigned _tick = 0;
};

}  // namespace engine
