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

Array::~Array() {
    Items items;
    items.swap(_items);
    for (Ref* object : items)
        if (object) object->release();
}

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
    removeObjectAtIndex(static_cast<size_t>(it - _items.begin()));
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= _items.size()) return;
    Ref* object = _items[index];
    _items.erase(_items.begin() + static_cast<long>(index));
    leftArray(object);
    if (object) object->release();
}

void Array::removeAllObjects() {
    RefPtr<Array> keep = this;  // a released object may hold the array's last other reference
    Items items;
    items.swap(_items);
    for (Walk* walk : _walks) walk->skipAll();
    for (Ref* object : items)
        if (object) object->release();
    // Arrays that are emptied and filled every frame (collision cells,
    // queues) keep their storage, unless a release has filled this one again.
    items.clear();
    if (_items.empty()) _items.swap(items);
}

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

long Array::indexOfObject(const Ref* object) const {
    auto it = std::find(_items.begin(), _items.end(), object);
    return it == _items.end() ? -1 : static_cast<long>(it - _items.begin());
}

Array::Walk Array::snapshot() const { return Walk(*this); }

void Array::leftArray(const Ref* object) const {
    for (Walk* walk : _walks) walk->skip(object);
}

// Never destroyed: walks may still run while static objects are torn down.
std::vector<std::vector<Array::Walk::Item>>& Array::Walk::spareItemLists() {
    static auto* spare = new std::vector<std::vector<Item>>();
    return *spare;
}

// Reference counts are not part of the array's value, hence the const_cast.
Array::Walk::Walk(const Array& array) : _array(const_cast<Array*>(&array)) {
    std::vector<std::vector<Item>>& spare = spareItemLists();
    if (!spare.empty()) {
        _items.swap(spare.back());
        spare.pop_back();
    }
    _items.reserve(array._items.size());
    for (Ref* object : array._items) _items.push_back(Item{object});
    array._walks.push_back(this);
}

Array::Walk::~Walk() {
    auto& walks = _array->_walks;
    walks.erase(std::find(walks.rbegin(), walks.rend(), this).base() - 1);
    // The items are let go first (a release may start other walks), then the
    // emptied list is kept for the next walk.
    _items.clear();
    spareItemLists().push_back(std::move(_items));
}

size_t Array::Walk::nextVisible(size_t from) const {
    while (from < _items.size() && _items[from].skipped) ++from;
    return from;
}

// Every occurrence the walk still shows is still in the array, so skipping
// the first one keeps the two consistent whichever occurrence was removed.
void Array::Walk::skip(const Ref* object) {
    for (Item& item : _items)
        if (!item.skipped && item.object.get() == object) {
            item.skipped = true;
            return;
        }
}

void Array::Walk::skipAll() {
    for (Item& item : _items) item.skipped = true;
}

}  // namespace engine
