// Reference-counted maps from text or integer keys to engine objects.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A declaration is enough here, as only pointers to String appear in this header.
class String;

// Holds one reference for each non-null value. Keys are copied into an ordered map, which is what
// sorts allKeys.
template <class Key>
class BasicDictionary : public Ref {
public:
    static BasicDictionary* create() {
        auto* d = new BasicDictionary();
        d->autorelease();
        return d;
    }
    BasicDictionary() = default;
    ~BasicDictionary() override { removeAllObjects(); }

    size_t count() const { return _items.size(); }
    // Gives null both for an absent key and for a stored null; hasKey tells them apart. The caller
    // gets no reference of its own.
    Ref* objectForKey(const Key& key) const {
        auto it = _items.find(key);
        return it == _items.end() ? nullptr : it->second;
    }
    // Also null when the stored object is not a T.
    template <class T>
    T* get(const Key& key) const { return dynamic_cast<T*>(objectForKey(key)); }
    bool hasKey(const Key& key) const { return _items.count(key) != 0; }
    // Stores `object` (null allowed) under `key`, replacing what was there.
    void setObject(Ref* object, const Key& key) {
        // Retaining before the old value is released keeps the object alive when the same one is
        // stored again: a count of 1 goes to 2 and back to 1 instead of reaching 0.
        if (object) object->retain();
        auto it = _items.find(key);
        if (it != _items.end()) {
            Ref* old = it->second;
            // The slot holds the new value before the old one is released, so a destructor reading
            // this map never finds the dying object.
            it->second = object;
            if (old) old->release();
        } else {
            _items.emplace(key, object);
        }
    }
    void removeObjectForKey(const Key& key) {
        auto it = _items.find(key);
        if (it == _items.end()) return;
        Ref* old = it->second;
        _items.erase(it);
        if (old) old->release();
    }
    void removeAllObjects() {
        std::map<Key, Ref*> items;
        // The map is emptied before the releases, so destructors that reach back see no stale
        // entries.
        items.swap(_items);
        for (auto& [key, object] : items)
            if (object) object->release();
    }
    // Keys in ascending order.
    std::vector<Key> allKeys() const {
        std::vector<Key> keys;
        keys.reserve(_items.size());
        for (const auto& entry : _items) keys.push_back(entry.first);
        return keys;
    }
    const std::map<Key, Ref*>& items() const { return _items; }

private:
    std::map<Key, Ref*> _items;
};

class Dictionary : public BasicDictionary<std::string> {
public:
    // Hides the base create, which would return a plain BasicDictionary without stringForKey.
    static Dictionary* create() {
        auto* d = new Dictionary();
        d->autorelease();
        return d;
    }
    // The String stored under `key`, or null when absent or not text.
    String* stringForKey(const std::string& key) const;
};

using IntDictionary = BasicDictionary<long>;

}  // namespace engine
