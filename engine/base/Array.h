// Ordered, reference-counted container of engine objects (null entries allowed).
#pragma once

#include <vector>

#include "engine/base/ObjectPool.h"
#include "engine/base/Ref.h"

namespace engine {

class Array : public Ref {
public:
    class Walk;
    // From the object pool, as arrays come and go every frame.
    using Items = std::vector<Ref*, object_pool::Allocator<Ref*>>;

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

    // A walk over the objects held now that survives any change to the array,
    // by the engine's walk rule (WalkRule.h): an object removed before the
    // walk reaches it is skipped (one occurrence per removal), objects added
    // meanwhile are not visited, and every object still to be visited is
    // kept alive, as is the array. For `for (Ref* object : array->snapshot())`.
    Walk snapshot() const;
    // The live contents, for walks that do not change the array.
    const Items& items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    auto rbegin() const { return _items.rbegin(); }
    auto rend() const { return _items.rend(); }

private:
    // Tells the walks in progress that one occurrence of `object` left the array.
    void leftArray(const Ref* object) const;

    Items _items;
    // In progress, innermost last; from the object pool too.
    mutable std::vector<Walk*, object_pool::Allocator<Walk*>> _walks;
};

class Array::Walk {
public:
    class Iterator {
    public:
        Ref* operator*() const { return _walk->_items[_index].object.get(); }
        Iterator& operator++() {
            _index = _walk->nextVisible(_index + 1);
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        friend class Walk;
        Iterator(const Walk* walk, size_t index) : _walk(walk), _index(index) {}
        const Walk* _walk;
        size_t _index;
    };

    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk();

    Iterator begin() const { return Iterator(this, nextVisible(0)); }
    Iterator end() const { return Iterator(this, _items.size()); }

private:
    friend class Array;
    struct Item {
        RefPtr<Ref> object;
        bool skipped = false;
    };
    explicit Walk(const Array& array);
    // Item lists of finished walks, kept with their capacity so that a walk
    // in steady state allocates nothing.
    static std::vector<std::vector<Item>>& spareItemLists();
    size_t nextVisible(size_t from) const;
    void skip(const Ref* object);
    void skipAll();

    RefPtr<Array> _array;  // declared first: released after the items
    std::vector<Item> _items;
};

}  // namespace engine
