// The guarded value type: clean values read back bit for bit without alarm;
// any change of its bytes made past its setters turns the battle's verdict to
// 1 and leaves the value the setters stored; the key stream never touches
// the engine's shared random source.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/base/Random.h"
#include "guard/GuardedValue.h"
#include "guard/TamperGuard.h"
#include "support/MemoryEditor.h"

namespace {

using guard::GuardedValue;
using guard::TamperGuard;

template <class T>
class GuardedValueTest : public ::testing::Test {
protected:
    // The guard is shared by the whole process and its verdict stays at 1 once raised, so each
    // test begins a battle of its own to start from 0.
    void SetUp() override { TamperGuard::shared().beginBattle("guarded value test"); }

    static std::vector<T> samples() {
        using Limits = std::numeric_limits<T>;
        // For floating types min() is the smallest positive normal number, not the most negative
        // one, so lowest() is listed as well. For integers the two are equal and the repeated
        // sample does no harm.
        std::vector<T> values = {T{0}, T{1}, T{42}, Limits::max(), Limits::lowest(), Limits::min()};
        if constexpr (std::is_floating_point_v<T>) {
            // These stay inside the constexpr branch because braces refuse to narrow -0.0 or 1.5
            // to an integer type, so the list would not compile for int32_t.
            values.insert(values.end(), {T{-0.0}, T{1.5}, Limits::infinity(), -Limits::infinity(),
                                         Limits::quiet_NaN(), Limits::denorm_min()});
        }
        return values;
    }
    // Bit patterns, so that NaN equals itself and -0.0 differs from 0.0.
    static bool sameBits(T a, T b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
};

using GuardedTypes = ::testing::Types<int32_t, uint64_t, double, float>;
TYPED_TEST_SUITE(GuardedValueTest, GuardedTypes);

TYPED_TEST(GuardedValueTest, EveryValueReadsBackBitForBitWithoutAlarm) {
    using T = TypeParam;
    // Each sample is stored by five routes: construction, assignment from a plain value, set(),
    // copy construction and copy assignment. Copies must read and verify like the values they came
    // from.
    for (T sample : this->samples()) {
        GuardedValue<T> constructed(sample);
        GuardedValue<T> assigned;
        assigned = sample;
        GuardedValue<T> setValue;
        setValue.set(sample);
        GuardedValue<T> copy(constructed);
        GuardedValue<T> copyAssigned;
        copyAssigned = assigned;
        for (const GuardedValue<T>* value : {&constructed, &assigned, &setValue, &copy, &copyAssigned}) {
            EXPECT_TRUE(this->sameBits(value->get(), sample));
            EXPECT_TRUE(this->sameBits(static_cast<T>(*value), sample));
            EXPECT_TRUE(value->verify());
        }
    }
    // Starts from the default value, which must be zero: 0 + 1 + 41 - 2 = 40. The verdict is read
    // last, so it also covers every read in the loop above.
    GuardedValue<T> counter;
    ++counter;
    counter += T{41};
    counter -= T{2};
    EXPECT_EQ(counter.get(), T{40});
    EXPECT_EQ(TamperGuard::shared().verdict(), 0);
}

TYPED_TEST(GuardedValueTest, AChangeOfAnyOneByteIsFoundAndTheStoredValueIsRead) {
    using T = TypeParam;
    // Walks the whole object, not just the bytes that hold the number. The battle is begun again
    // for each byte, since a verdict left at 1 by the byte before would hide a change that went
    // unnoticed.
    for (size_t at = 0; at < sizeof(GuardedValue<T>); ++at) {
        TamperGuard::shared().beginBattle("byte edit");
        GuardedValue<T> value(T{42});
        // XOR with a nonzero constant changes the byte whatever it held, so no round can pass by
        // writing back the same value.
        reinterpret_cast<unsigned char*>(&value)[at] ^= 0x5A;
        // The read comes before the verdict because reading is what checks the bytes; until then
        // the verdict is still 0.
        EXPECT_EQ(value.get(), T{42}) << "byte " << at;
        EXPECT_EQ(TamperGuard::shared().verdict(), 1) << "byte " << at;
    }
}

TYPED_TEST(GuardedValueTest, AMemoryScannersEditOfTheShownValueIsFound) {
    using T = TypeParam;
    // Both numbers are exact in all four types, float included, so the comparisons need no
    // tolerance.
    GuardedValue<T> value(T{1500});
    ASSERT_TRUE(battle_test::overwriteInMemory(value, T{1500}, T{99999}));
    EXPECT_EQ(TamperGuard::shared().verdict(), 0) << "nothing is found before the value is checked";
    // The first check after the edit: it returns false and raises the verdict. The get() below
    // must still return 1500, not the 99999 written into memory.
    EXPECT_FALSE(value.verify());
    EXPECT_EQ(TamperGuard::shared().verdict(), 1);
    EXPECT_EQ(value.get(), T{1500}) << "the battle goes on with the value its own code stored";
    // Storing through the setter works after an alarm too: the new value reads back, but it does
    // not clear the verdict.
    value = T{7};
    EXPECT_EQ(value.get(), T{7});
    EXPECT_EQ(TamperGuard::shared().verdict(), 1) << "the verdict holds for the rest of the battle";
}

TEST(TamperGuardTest, ANewBattleStartsCleanAndEarlierValuesStayValid) {
    TamperGuard& guard = TamperGuard::shared();
    guard.beginBattle("first");
    GuardedValue<float> earlier(250.0f);
    GuardedValue<float> altered(10.0f);
    ASSERT_TRUE(battle_test::overwriteInMemory(altered, 10.0f, 5000.0f));
    // Reading the altered value raises the first battle's verdict, so the 0 expected after the
    // second beginBattle shows a real reset.
    EXPECT_EQ(altered.get(), 10.0f);
    EXPECT_EQ(guard.verdict(), 1);

    guard.beginBattle("second");
    EXPECT_EQ(guard.verdict(), 0);
    // The value was stored in the first battle and is first read in the second. The verdict is
    // checked again afterwards because this read could itself raise a false alarm.
    EXPECT_EQ(earlier.get(), 250.0f) << "a value made before the battle began keeps its own key";
    EXPECT_EQ(guard.verdict(), 0);
}

TEST(TamperGuardTest, EachBattleStoresTheSameValueUnderOtherKeys) {
    TamperGuard& guard = TamperGuard::shared();
    // Text and number are the same both times, so a key made from the battle's text alone would
    // leave the two objects equal byte for byte.
    guard.beginBattle("same text");
    const GuardedValue<uint64_t> first(123456789);
    guard.beginBattle("same text");
    const GuardedValue<uint64_t> second(123456789);
    EXPECT_NE(std::memcmp(&first, &second, sizeof first), 0);
    EXPECT_EQ(first.get(), second.get());
}

TEST(TamperGuardTest, KeysNeverDrawOnTheEnginesRandomSource) {
    engine::Random& random = engine::Random::shared();
    auto draws = [&random] {
        std::vector<uint32_t> values;
        for (int i = 0; i < 8; ++i) values.push_back(random.next());
        return values;
    };
    // The eight draws after this seed are the reference. The same seed is set again below, and a
    // single draw taken by the guard in between would shift the sequence and fail the comparison.
    random.seed(7);
    const std::vector<uint32_t> plain = draws();

    random.seed(7);
    TamperGuard::shared().beginBattle("random");
    // Covers copying as well as storing: one value is copied into 100 elements, then each is read
    // and stored again by the addition.
    std::vector<GuardedValue<double>> values(100, GuardedValue<double>(3.5));
    for (GuardedValue<double>& value : values) value += 1.0;
    EXPECT_EQ(draws(), plain);
}

}  // namespace
