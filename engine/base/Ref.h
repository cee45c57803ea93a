// Intrusive reference counting and the per-frame release pool.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/ObjectPool.h"

namespace engine {

// Base of every engine object. A new object has a count of 1; `create`
// functions hand it to the release pool, which drops that reference when it
// is drained at the end of the frame. Objects live in the engine's object
// pool (ObjectPool.h).
class Ref {
public:
    static void* operator new(std::size_t size) { return object_pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { object_pool::deallocate(block, size); }

    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        assert(_refCount > 0 && "retain of a destroyed object");
        ++_refCount;
    }
    void release() {
        assert(_refCount > 0 && "release of a destroyed object");
        if (--_refCount == 0) delete this;
    }
    Ref* autorelease();
    unsigned referenceCount() const { return _refCount; }

protected:
    Ref() = default;

private:
    unsigned _refCount = 1;
};

// The release pool drained once per frame (and by tests when they need it).
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object) { _objects.push_back(object); }
    // Releases every pooled object; objects pooled while draining are kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _spare;  // the storage of the last drain, kept for the next one
};

// Strong reference that retains on copy and releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}  // NOLINT
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* p) const { return _p == p; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

private:
    T* _p = nullptr;
};

// Allocates T, initialises it with init(args...) and hands it to the pool;
// returns null when init fails.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
