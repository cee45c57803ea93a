/*
 * Counts references and deletes an object when its last one is released; pooled references are
 * dropped by drain.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_refCount > 0 && "retain of a destroyed object");
    ++_refCount;
}

void Ref::release() {
    assert(_refCount > 0 && "release of a destroyed object");
    if (--_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // Adds no reference: the pool takes over the caller's.
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    // Destructors may pool more objects during the loop; those land in the fresh list without
    // disturbing the iteration.
    objects.swap(_objects);
    for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
