// Ordered, reference-counted container of engine objects (null entries allowed).
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Array : public Ref {
public:
    static Array* create();
    // A new array holding the same objects as `other` (null gives an empty array).
    static Array* createWithArray(const Array* other);
    Array() = default;
    ~Array() override;

    size_t count() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    Ref* objectAtIndex(size_t i) const { return i < _items.size() ? _items[i] : nullptr; }
    Ref* lastObject() const { return _items.empty() ? nullptr : _items.back(); }
    template <class T>
    T* at(size_t i) const { return dynamic_cast<T*>(objectAtIndex(i)); }

    void addObject(Ref* object);
    void insertObject(Ref* object, size_t index);
    // Removes the first occurrence.
    void removeObject(Ref* object);
    void removeObjectAtIndex(size_t index);
    void removeAllObjects();
    bool containsObject(const Ref* object) const;
    // Index of the first occurrence, or -1.
    long indexOfObject(const Ref* object) const;

    // Iteration works on a snapshot, so the array may change while it is walked.
    std::vector<Ref*> snapshot() const { return _items; }
    const std::vector<Ref*>& items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    auto rbegin() const { return _items.rbegin(); }
    auto rend() const { return _items.rend(); }

private:
    std::vector<Ref*> _items;
};

}  // namespace engine
