#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

Ref::~Ref() = default;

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
    // The pool fills again while it drains and every frame, so the two
    // buffers trade places instead of being made anew.
    std::vector<Ref*> objects;
    objects.swap(_objects);
    _objects.swap(_spare);
    for (Ref* object : objects) object->release();
    objects.clear();
    if (objects.capacity() > _spare.capacity()) _spare.swap(objects);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
