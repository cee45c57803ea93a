// The address-keyed map behind the action manager's table, against the
// standard map: long runs of inserts, replacements and erases over keys that
// crowd into the same probe runs (some wrapping round the end of the table),
// through every growth of the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/base/PointerMap.h"

namespace {

// Inserts, replaces and erases random keys of `keys`, checking every key now and then.
void churn(const std::vector<const void*>& keys, std::mt19937& random) {
    engine::PointerMap<int> map;
    std::unordered_map<const void*, int> expected;
    for (int step = 0; step < 5000; ++step) {
        const void* key = keys[random() % keys.size()];
        const int value = static_cast<int>(random() % 1000);
        // Grow first, then churn around a steady size.
        if (step < 500 || random() % 2 == 0) {
            map.insert(key, value);
            expected[key] = value;
        } else {
            map.erase(key);
            expected.erase(key);
        }
        if (step % 31 != 0) continue;
        ASSERT_EQ(map.size(), expected.size()) << "at step " << step;
        for (const void* probe : keys) {
            const int* found = map.find(probe);
            auto wanted = expected.find(probe);
            ASSERT_EQ(found != nullptr, wanted != expected.end()) << "at step " << step;
            if (found) {
                ASSERT_EQ(*found, wanted->second) << "at step " << step;
            }
        }
    }
    for (const void* key : keys) map.erase(key);
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.find(keys.front()), nullptr);
    map.erase(keys.front());  // erasing from an empty map is harmless
}

TEST(PointerMapTest, AgreesWithTheStandardMapThroughInsertsErasesAndGrowth) {
    std::vector<char> storage(1 << 20);
    // Few keys keep the table small, where probe runs often wrap round its
    // end: many sets of them, so that some share the last slots.
    struct Case {
        size_t keyCount;
        unsigned keySets;
    };
    for (const Case& c : {Case{12, 40}, Case{40, 8}, Case{600, 1}}) {
        for (unsigned seed = 1; seed <= c.keySets; ++seed) {
            SCOPED_TRACE(testing::Message() << c.keyCount << " keys, set " << seed);
            // Keys at scattered 16-byte steps, as objects from a pool are.
            std::mt19937 random(seed);
            std::vector<const void*> keys;
            for (size_t i = 0; i < c.keyCount; ++i)
                keys.push_back(&storage[(random() % (storage.size() / 16)) * 16]);
            churn(keys, random);
        }
    }
}

}  // namespace
