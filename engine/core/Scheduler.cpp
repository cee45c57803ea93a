/*
 * Runs update callbacks and then timers once per tick, with a per-target record pointing at the
 * entries of both lists. Removal has stages: an entry is flagged, moved to an erased list (after
 * the loops if a tick is running), and destroyed by releaseErased once the bookkeeping is done.
 * This keeps iterators valid while callbacks schedule and unschedule, and lets a target's
 * destructor call back into the scheduler.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <iterator>

namespace engine {

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!target) return;
    RefPtr<Ref> keep = target;  // replacing the old entry must not release the target for good
    unscheduleUpdate(target);
    // The serial keeps keys unique when priorities are equal. An entry added during tick 7 is
    // stamped 7, so update skips it until tick 8; outside a tick the stamp is 0.
    auto entry = _updates.emplace(std::make_pair(priority, ++_updateSerial),
                                  UpdateEntry{target, std::move(callback), paused, false, _updating ? _tick : 0});
    _targets[target].update = entry.first;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto record = _targets.find(target);
    if (record == _targets.end() || !record->second.update) return;
    UpdateList::iterator entry = *record->second.update;
    record->second.update.reset();
    if (record->second.timers.empty()) _targets.erase(record);
    retireUpdate(entry);
    releaseErased();
}

Scheduler::TimerEntry* Scheduler::findTimer(const Ref* target, const std::string& key) const {
    auto record = _targets.find(target);
    if (record == _targets.end()) return nullptr;
    for (TimerList::iterator timer : record->second.timers)
        if (timer->key == key) return &*timer;
    return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target) return;
    // Scheduling a key again changes only the interval and callback; elapsed time, repeat count,
    // delay and paused state stay as they were.
    if (TimerEntry* existing = findTimer(target, key)) {
        existing->interval = interval;
        // The running callback must outlive its own call.
        if (existing->running)
            existing->replacement = std::move(callback);
        else
            existing->callback = std::move(callback);
        return;
    }
    TimerEntry& timer = _timers.emplace_back();
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = interval;
    timer.repeat = repeat;
    timer.delay = delay;
    timer.useDelay = delay > 0;
    timer.paused = paused;
    timer.addedTick = _updating ? _tick : 0;
    _targets[target].timers.push_back(std::prev(_timers.end()));
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, Callback callback, float delay, bool paused) {
    schedule(target, key, std::move(callback), 0, 0, delay, paused);
    // Needed when the key already existed, because schedule then ignores the repeat and delay
    // passed to it.
    if (TimerEntry* timer = findTimer(target, key)) {
        timer->repeat = 0;
        timer->delay = delay;
        timer->useDelay = delay > 0;
    }
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    auto record = _targets.find(target);
    if (record == _targets.end()) return;
    const auto& timers = record->second.timers;
    auto timer = std::find_if(timers.begin(), timers.end(), [&key](const auto& t) { return t->key == key; });
    if (timer == timers.end()) return;
    dropTimer(*timer);
    releaseErased();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const { return findTimer(target, key); }

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto record = _targets.find(target);
    if (record == _targets.end()) return;
    // The record leaves the table first, so the timers can be retired directly without dropTimer
    // editing the list being walked.
    TargetRecord taken = std::move(record->second);
    _targets.erase(record);
    if (taken.update) retireUpdate(*taken.update);
    for (TimerList::iterator timer : taken.timers) retireTimer(timer);
    releaseErased();
}

void Scheduler::unscheduleAll() {
    _targets.clear();
    for (auto it = _updates.begin(); it != _updates.end();) {
        // Taken before retiring, which outside a tick moves the node into another container.
        // Entries already flagged are skipped because they are queued for erasure and must not be
        // moved twice.
        auto next = std::next(it);
        if (!it->second.removed) retireUpdate(it);
        it = next;
    }
    for (auto it = _timers.begin(); it != _timers.end();) {
        auto next = std::next(it);
        if (!it->removed) retireTimer(it);
        it = next;
    }
    releaseErased();
}

void Scheduler::pauseTarget(Ref* target) {
    auto record = _targets.find(target);
    if (record == _targets.end()) return;
    if (record->second.update) (*record->second.update)->second.paused = true;
    // A paused timer gathers no elapsed time, so it resumes from where it stopped.
    for (TimerList::iterator timer : record->second.timers) timer->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto record = _targets.find(target);
    if (record == _targets.end()) return;
    if (record->second.update) (*record->second.update)->second.paused = false;
    for (TimerList::iterator timer : record->second.timers) timer->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto record = _targets.find(target);
    if (record == _targets.end()) return false;
    // The first timer answers for the whole target; the update entry is asked only when there are
    // no timers.
    if (!record->second.timers.empty()) return record->second.timers.front()->paused;
    return record->second.update && (*record->second.update)->second.paused;
}

void Scheduler::dropTimer(TimerList::iterator entry) {
    auto record = _targets.find(entry->target.get());
    if (record != _targets.end()) {
        std::erase(record->second.timers, entry);
        if (record->second.timers.empty() && !record->second.update) _targets.erase(record);
    }
    retireTimer(entry);
}

void Scheduler::retireUpdate(UpdateList::iterator entry) {
    entry->second.removed = true;
    // During a tick the node stays in place because the loops in update may be standing on it.
    if (_updating)
        _retiredUpdates.push_back(entry);
    else
        _erasedUpdates.insert(_updates.extract(entry));
}

void Scheduler::retireTimer(TimerList::iterator entry) {
    entry->removed = true;
    if (_updating)
        _retiredTimers.push_back(entry);
    else
        _erasedTimers.splice(_erasedTimers.end(), _timers, entry);
}

void Scheduler::eraseRetired() {
    for (UpdateList::iterator entry : _retiredUpdates) _erasedUpdates.insert(_updates.extract(entry));
    for (TimerList::iterator entry : _retiredTimers) _erasedTimers.splice(_erasedTimers.end(), _timers, entry);
    _retiredUpdates.clear();
    _retiredTimers.clear();
}

void Scheduler::releaseErased() {
    if (_erasedUpdates.empty() && _erasedTimers.empty()) return;
    // Swapped into locals that are destroyed on return: a target's destructor may unschedule and
    // re-enter here, and then finds the member lists empty.
    UpdateList updates;
    TimerList timers;
    updates.swap(_erasedUpdates);
    timers.swap(_erasedTimers);
}

void Scheduler::fire(TimerList::iterator timer, float dt) {
    timer->elapsed += dt;
    // The delay, if set, governs only the first firing. With interval 0.5 and ticks of 0.3, the
    // timer fires on the second tick and passes 0.6; the extra 0.1 is not carried over. An
    // interval of zero or less fires every tick.
    float due = timer->useDelay ? timer->delay : std::max(timer->interval, 0.0f);
    if (timer->elapsed < due) return;
    float elapsed = timer->elapsed;
    timer->elapsed = 0;
    timer->useDelay = false;
    // repeat counts firings after the first: with 2, the third call sees timesFired 2 and is the
    // last. The timer is dropped before that call, so a callback scheduling the same key gets a
    // new entry.
    bool last = timer->repeat != kRepeatForever && timer->timesFired >= timer->repeat;
    ++timer->timesFired;
    // A retired timer stays in the list until the tick is over, so `timer` stays valid.
    if (last) dropTimer(timer);
    timer->running = true;
    timer->callback(elapsed);
    timer->running = false;
    // A callback rescheduled under its own key is installed only now, after the old one has
    // returned.
    if (timer->replacement) {
        timer->callback = std::move(*timer->replacement);
        timer->replacement.reset();
    }
}

void Scheduler::update(float dt) {
    RefPtr<Scheduler> keepSelf = this;  // a callback may replace the director's scheduler
    dt *= _timeScale;
    _updating = true;
    ++_tick;
    for (auto& [order, entry] : _updates) {
        if (entry.removed || entry.paused || entry.addedTick == _tick) continue;
        entry.callback(dt);
    }
    for (auto timer = _timers.begin(); timer != _timers.end(); ++timer) {
        if (timer->removed || timer->paused || timer->addedTick == _tick) continue;
        fire(timer, dt);
    }
    // Cleared before anything is released, so that unscheduling from a target's destructor takes
    // effect at once instead of waiting for the next tick.
    _updating = false;
    eraseRetired();
    releaseErased();
}

}  // namespace engine
