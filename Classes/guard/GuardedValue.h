// A battle value that can tell when its storage was changed by anything but
// its own setters, the way a memory editor changes a running game.
//
// It stores four words: the value in the clear (what a memory scanner finds
// and edits), a masked copy (the value's bits XOR the key), a check over the
// masked copy and the key, and the key itself, drawn from the battle's key
// stream (TamperGuard). A read compares the clear value with the masked copy
// and the check: a few XORs, a rotation and two compares, cheap enough for
// every frame. When they disagree the battle's verdict becomes 1 and the read
// returns what the setters last stored: the masked copy while its check holds
// (then only the clear value was edited), otherwise the clear value (the
// masked copy, the check or the key was edited). Values are compared as bit
// patterns, so NaN and -0.0 round-trip without false alarms.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "guard/TamperGuard.h"

namespace guard {

template <class T>
class GuardedValue {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, double> ||
                      std::is_same_v<T, float>,
                  "a guarded value holds an int32_t, a uint64_t, a double or a float");
    using Bits = std::conditional_t<sizeof(T) == sizeof(uint32_t), uint32_t, uint64_t>;
    static_assert(sizeof(Bits) == sizeof(T));

public:
    // Each value, copies included, draws its own key.
    GuardedValue(T value = T{}) : _key(keyBits(TamperGuard::shared().nextKey())) { store(value); }
    GuardedValue(const GuardedValue& other) : GuardedValue(other.get()) {}
    GuardedValue& operator=(const GuardedValue& other) {
        store(other.get());
        return *this;
    }
    GuardedValue& operator=(T value) {
        store(value);
        return *this;
    }

    T get() const { return intact() ? _plain : recovered(); }
    operator T() const { return get(); }
    void set(T value) { store(value); }

    // Checks the storage without reading the value: false, and the battle's
    // verdict 1, when it was altered.
    bool verify() const {
        if (intact()) return true;
        TamperGuard::shared().reportAltered();
        return false;
    }

    GuardedValue& operator+=(T change) {
        store(static_cast<T>(get() + change));
        return *this;
    }
    GuardedValue& operator-=(T change) {
        store(static_cast<T>(get() - change));
        return *this;
    }
    GuardedValue& operator++() { return *this += T{1}; }

private:
    // Rotation of the masked copy in the check: any odd amount below the width.
    static constexpr int kCheckRotation = sizeof(Bits) == sizeof(uint32_t) ? 13 : 29;
    static constexpr Bits kCheckFactor = static_cast<Bits>(0x9E3779B97F4A7C15ull);

    // The low bit is set so that no key is 0 (a 0 key would mask nothing).
    static Bits keyBits(uint64_t key) {
        if constexpr (sizeof(Bits) == sizeof(uint32_t))
            return static_cast<Bits>(key ^ (key >> 32)) | Bits{1};
        else
            return key | Bits{1};
    }
    Bits checkOf(Bits masked) const {
        return std::rotl(masked, kCheckRotation) ^ static_cast<Bits>(_key * kCheckFactor);
    }

    void store(T value) {
        _plain = value;
        _masked = std::bit_cast<Bits>(value) ^ _key;
        _check = checkOf(_masked);
    }
    bool intact() const { return (std::bit_cast<Bits>(_plain) ^ _key) == _masked && checkOf(_masked) == _check; }
    // The slow path of a read that found the storage altered.
    T recovered() const {
        TamperGuard::shared().reportAltered();
        return checkOf(_masked) == _check ? std::bit_cast<T>(_masked ^ _key) : _plain;
    }

    T _plain;
    Bits _masked;
    Bits _check;
    Bits _key;
};

}  // namespace guard
