// A map from object addresses to small values, for the engine's per-object
// tables (the action manager's targets) that are looked up several times in
// every node's life, mostly for objects that are not in them: one flat array
// probed linearly from the address's hash, so that a lookup usually touches
// one cache line and never divides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Value>
class PointerMap {
public:
    // The value stored for `key`, or null; valid until the map changes.
    Value* find(const void* key) {
        if (_count == 0) return nullptr;
        for (size_t i = home(key);; i = next(i)) {
            if (_slots[i].key == key) return &_slots[i].value;
            if (!_slots[i].key) return nullptr;
        }
    }
    const Value* find(const void* key) const { return const_cast<PointerMap*>(this)->find(key); }

    // Stores `value` for `key` (not null), replacing any value it had.
    void insert(const void* key, Value value) {
        if ((_count + 1) * 4 > _slots.size() * 3) grow();
        size_t i = home(key);
        for (; _slots[i].key; i = next(i))
            if (_slots[i].key == key) {
                _slots[i].value = std::move(value);
                return;
            }
        _slots[i] = Slot{key, std::move(value)};
        ++_count;
    }

    // Forgets `key`; nothing when it is not stored.
    void erase(const void* key) {
        if (_count == 0) return;
        size_t hole = home(key);
        for (; _slots[hole].key != key; hole = next(hole))
            if (!_slots[hole].key) return;
        // Backward-shift deletion: later entries of the probe run move into
        // the hole when their home does not lie between the hole and them.
        for (size_t i = next(hole); _slots[i].key; i = next(i)) {
            const size_t wanted = home(_slots[i].key);
            const bool reachable = hole <= i ? (wanted <= hole || wanted > i) : (wanted <= hole && wanted > i);
            if (reachable) {
                _slots[hole] = std::move(_slots[i]);
                hole = i;
            }
        }
        _slots[hole] = Slot{};
        --_count;
    }

    size_t size() const { return _count; }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    size_t home(const void* key) const {
        // Fibonacci hashing: the multiply spreads the address's middle bits to the top.
        const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> _shift);
    }
    size_t next(size_t index) const { return (index + 1) & (_slots.size() - 1); }

    void grow() {
        std::vector<Slot> old;
        old.swap(_slots);
        const size_t capacity = old.empty() ? 16 : old.size() * 2;
        _slots.resize(capacity);
        _shift = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --_shift;
        _count = 0;
        for (Slot& slot : old)
            if (slot.key) insert(slot.key, std::move(slot.value));
    }

    std::vector<Slot> _slots;  // a power of two in size, at most three quarters full
    size_t _count = 0;
    unsigned _shift = 64;
};

}  // namespace engine
