// The tamper guard's per-battle state: the key stream the guarded values draw
// their keys from, and the battle's verdict (whether any guarded value was
// found changed by anything but its own setters).
#pragma once

#include <cstdint>
#include <string_view>

namespace guard {

// One per process; a battle begins it anew. All calls come from the battle's
// one thread.
//
// The keys come from a generator of the guard's own, never from the engine's
// shared Random: a draw there would shift the battle's random sequence and so
// its whole course and host command stream. The stream is a hash of the text
// the battle begins with, the number of battles begun and a counter, so the
// same run always stores the same bits, and every battle has other keys.
class TamperGuard {
public:
    static TamperGuard& shared();

    // A new battle: a new key stream derived from `battleText` (the host's
    // per-battle check text) and the verdict back to 0.
    void beginBattle(std::string_view battleText);
    // The next key of the stream; never 0.
    uint64_t nextKey();
    // A guarded value found its storage changed.
    void reportAltered() { _altered = true; }
    // 1 when a guarded value was found altered since the battle began, else 0.
    int verdict() const { return _altered ? 1 : 0; }

private:
    uint64_t _streamBase = 0;
    uint64_t _drawn = 0;
    uint64_t _battlesBegun = 0;
    bool _altered = false;
};

}  // namespace guard
