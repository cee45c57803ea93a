/*
 * Keeps registrations in one list and calls the matching handlers directly inside
 * postNotification. Shared pointers let a running post and the list refer to the same
 * registration, so removal during delivery is noticed.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Handler handler) {
    _observers.push_back(std::make_shared<Observer>(Observer{observer, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    std::erase_if(_observers, [&](const auto& o) {
        bool match = o->owner == observer && o->name == name;
        // A post in progress may still hold this entry in its copy; the flag makes it skip the
        // handler.
        if (match) o->removed = true;
        return match;
    });
}

void NotificationCenter::removeAllObservers(const void* observer) {
    std::erase_if(_observers, [&](const auto& o) {
        bool match = o->owner == observer;
        if (match) o->removed = true;
        return match;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The copy keeps iteration valid when handlers change the list. Observers added meanwhile wait
    // for the next post.
    auto observers = _observers;
    for (const auto& o : observers)
        if (!o->removed && o->name == name) o->handler(object);
}

}  // namespace engine
