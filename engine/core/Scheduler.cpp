/*
 * Runs callbacks from two lists of shared entries, one sorted by priority and one in scheduling
 * order, each time update() is called. During a tick a removal only sets the entry's flag, which
 * the running loops check, and purgeRemoved() drops flagged entries at the end; outside a tick
 * they leave the lists at once. Entries carry the number of the tick they were added in, which
 * holds them back until the next one.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!target) return;
    unscheduleUpdate(target);
    // The stamp is 0 outside a tick. update() increments _tick before comparing, so the first tick
    // is 1 and an entry stamped 0 is not held back.
    auto entry = std::make_shared<UpdateEntry>(
        UpdateEntry{target, priority, paused, std::move(callback), false, _updating ? _tick : 0});
    // upper_bound lands behind equal priorities: a new 5 among 0, 5, 5, 9 goes just before the 9.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const auto& e) { return p < e->priority; });
    _updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto it = _updates.begin(); it != _updates.end(); ++it) {
        if ((*it)->target.get() != target || (*it)->removed) continue;
        (*it)->removed = true;
        if (!_updating) _updates.erase(it);
        return;
    }
}

// Flagged entries are skipped, so a key unscheduled during a tick can be scheduled afresh before
// the purge.
Scheduler::TimerEntry* Scheduler::findTimer(const Ref* target, const std::string& key) const {
    for (const auto& t : _timers)
        if (!t->removed && t->target.get() == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target) return;
    // A timer that is already running keeps its elapsed time, repeat count, delay and pause state;
    // only these two values change.
    if (TimerEntry* existing = findTimer(target, key)) {
        existing->interval = interval;
        existing->callback = std::move(callback);
        return;
    }
    auto timer = std::make_shared<TimerEntry>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    timer->paused = paused;
    timer->addedTick = _updating ? _tick : 0;
    _timers.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay, bool paused) {
    schedule(target, key, std::move(callback), 0, 0, delay, paused);
    // schedule() leaves repeat and delay alone when the key exists, so they are set here for that
    // case. With repeat 0 the next firing is the last, however often the timer has fired before.
    if (TimerEntry* timer = findTimer(target, key)) {
        timer->repeat = 0;
        timer->delay = delay;
        timer->useDelay = delay > 0;
    }
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    for (auto it = _timers.begin(); it != _timers.end(); ++it) {
        if ((*it)->removed || (*it)->target.get() != target || (*it)->key != key) continue;
        (*it)->removed = true;
        if (!_updating) _timers.erase(it);
        return;
    }
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const { return findTimer(target, key); }

void Scheduler::unscheduleAllForTarget(Ref* target) {
    // Holds the target until the purge is over, since the entries may own the last references to
    // it.
    RefPtr<Ref> keep = target;
    for (auto& t : _timers)
        if (t->target.get() == target) t->removed = true;
    for (auto& u : _updates)
        if (u->target.get() == target) u->removed = true;
    if (!_updating) purgeRemoved();
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->removed = true;
    for (auto& u : _updates) u->removed = true;
    if (!_updating) purgeRemoved();
}

void Scheduler::pauseTarget(Ref* target) {
    for (auto& t : _timers)
        if (t->target.get() == target) t->paused = true;
    for (auto& u : _updates)
        if (u->target.get() == target) u->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    for (auto& t : _timers)
        if (t->target.get() == target) t->paused = false;
    for (auto& u : _updates)
        if (u->target.get() == target) u->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    // The first live entry answers for the target, timers before updates; a target with nothing
    // scheduled counts as not paused.
    for (const auto& t : _timers)
        if (!t->removed && t->target.get() == target) return t->paused;
    for (const auto& u : _updates)
        if (!u->removed && u->target.get() == target) return u->paused;
    return false;
}

void Scheduler::fire(TimerEntry& timer, float dt) {
    timer.elapsed += dt;
    float due = timer.useDelay ? timer.delay : std::max(timer.interval, 0.0f);
    if (timer.elapsed < due) return;
    float elapsed = timer.elapsed;
    // Time beyond the due point is handed to the callback, not carried over: with interval 0.5 and
    // ticks of 0.3 the timer fires at 0.6, passes 0.6 and restarts from 0.
    timer.elapsed = 0;
    timer.useDelay = false;
    // timesFired does not yet include this firing. With repeat 2 it reads 0, 1 and then 2, so the
    // third firing is the last.
    bool last = timer.repeat != kRepeatForever && timer.timesFired >= timer.repeat;
    ++timer.timesFired;
    // Flagged before the callback runs, so a callback that schedules the same key gets a new timer
    // instead of changing this finished one.
    if (last) timer.removed = true;
    Callback callback = timer.callback;  // the callback may reschedule or unschedule itself
    callback(elapsed);
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _updating = true;
    ++_tick;
    // Entries are shared so that a callback may change the lists while they are walked.
    auto updates = _updates;
    for (const auto& u : updates) {
        // The flags are read just before each call, so an earlier callback can still stop or pause
        // a later entry in the same tick.
        if (u->removed || u->paused || u->addedTick == _tick) continue;
        RefPtr<Ref> keep = u->target;
        Callback callback = u->callback;
        callback(dt);
    }
    auto timers = _timers;
    for (const auto& t : timers) {
        if (t->removed || t->paused || t->addedTick == _tick) continue;
        RefPtr<Ref> keep = t->target;
        fire(*t, dt);
    }
    _updating = false;
    purgeRemoved();
}

void Scheduler::purgeRemoved() {
    // Moving entries out first: releasing a target may call back into the scheduler.
    std::vector<std::shared_ptr<UpdateEntry>> deadUpdates;
    std::vector<std::shared_ptr<TimerEntry>> deadTimers;
    for (auto& u : _updates)
        if (u->removed) deadUpdates.push_back(u);
    for (auto& t : _timers)
        if (t->removed) deadTimers.push_back(t);
    // The two vectors above still share these entries, so erasing frees none of them; targets are
    // released on return, when both lists are complete again.
    std::erase_if(_updates, [](const auto& u) { return u->removed; });
    std::erase_if(_timers, [](const auto& t) { return t->removed; });
}

}  // namespace engine
