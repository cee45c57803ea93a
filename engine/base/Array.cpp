/*
 * Keeps an ordered list of raw pointers and owns one reference for each non-null entry. Adding and
 * inserting retain, removing releases, and an object stored twice is held twice. New arrays from
 * the create functions belong to the release pool until someone retains them.
 */
#include "engine/base/Array.h"

#include <algorithm>

namespace engine {

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithArray(const Array* other) {
    Array* a = create();
    if (other)
        for (Ref* object : other->_items) a->addObject(object);
    return a;
}

Array::~Array() { removeAllObjects(); }

void Array::addObject(Ref* object) {
    if (object) object->retain();
    _items.push_back(object);
}

void Array::insertObject(Ref* object, size_t index) {
    // An index past the end appends instead of failing.
    if (index > _items.size()) index = _items.size();
    if (object) object->retain();
    _items.insert(_items.begin() + static_cast<long>(index), object);
}

void Array::removeObject(Ref* object) {
    auto it = std::find(_items.begin(), _items.end(), object);
    if (it == _items.end()) return;
    // The entry goes before the release, since the release may run a destructor that looks at this
    // array.
    _items.erase(it);
    if (object) object->release();
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= _items.size()) return;
    Ref* object = _items[index];
    _items.erase(_items.begin() + static_cast<long>(index));
    if (object) object->release();
}

void Array::removeAllObjects() {
    // Swapping first leaves the array already empty while destructors run.
    std::vector<Ref*> items;
    items.swap(_items);
    for (Ref* object : items)
        if (object) object->release();
}

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

long Array::indexOfObject(const Ref* object) const {
    auto it = std::find(_items.begin(), _items.end(), object);
    return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
}

}  // namespace engine
