// Named notifications delivered synchronously to their observers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;
    static NotificationCenter& shared();

    // `observer` identifies the registration for removal; it is not retained.
    void addObserver(const void* observer, const std::string& name, Handler handler);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    // Calls every observer of `name` in registration order, by the engine's
    // walk rule (WalkRule.h): one removed meanwhile is not called, one added
    // meanwhile first hears the next post.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* owner;
        std::string name;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> _observers;
};

}  // namespace engine
