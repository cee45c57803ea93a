// Changes a running object's bytes the way a memory editor does: it finds the
// shown value's bit pattern in memory and writes another over it, past every
// setter of the object.
#pragma once

#include <cstddef>
#include <cstring>

namespace battle_test {

// Overwrites the first copy of `shown`'s bytes inside `object` with those of
// `replacement`; false when `object` holds no such bytes.
template <class Object, class Value>
bool overwriteInMemory(Object& object, Value shown, Value replacement) {
    auto* bytes = reinterpret_cast<unsigned char*>(&object);
    for (size_t at = 0; at + sizeof(Value) <= sizeof(Object); ++at) {
        if (std::memcmp(bytes + at, &shown, sizeof(Value)) != 0) continue;
        std::memcpy(bytes + at, &replacement, sizeof(Value));
        return true;
    }
    return false;
}

}  // namespace battle_test
