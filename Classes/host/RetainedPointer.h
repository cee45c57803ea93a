// Assignment to a raw pointer that holds a reference to an engine object.
#pragma once

#include <type_traits>

namespace host {

// Makes `slot` hold `value` (null allowed), retaining the new object before
// releasing the old one, so assigning the object a slot already holds is safe.
template <class T>
void assignRetained(T*& slot, std::type_identity_t<T>* value) {
    if (value) value->retain();
    T* old = slot;
    slot = value;
    if (old) old->release();
}

}  // namespace host
