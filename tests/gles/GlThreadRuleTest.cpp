// The GL thread rule: while a battle runs, every entry point is called on the
// thread that called nativeInit. Debug builds report the first call from
// another thread, once, naming the entry point.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "gles/AutoplayedBattle.h"
#include "host/EntryPoints.h"
#include "support/EngineFixture.h"

namespace gles_test {
namespace {

constexpr const char* kExample = "quest-three-stages.json";
constexpr const char* kReport = "called on another thread than the GL thread";
// A touch the battle never saw: cancelling it changes nothing.
constexpr int kUnknownTouch = 9;

int occurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

class GlThreadRuleTest : public battle_test::EngineTest {};

TEST_F(GlThreadRuleTest, TheFirstCallFromAnotherThreadIsReportedOnce) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds do not check the rule";
#endif
    AutoplayedBattle battle(example(kExample));
    ASSERT_TRUE(battle.runUntil(2));
    ::testing::internal::CaptureStderr();
    nativeTouchesCancel(kUnknownTouch, 0, 0);
    std::thread other([] {
        nativeTouchesCancel(kUnknownTouch, 0, 0);
        nativeTouchesCancel(kUnknownTouch, 0, 0);
    });
    other.join();
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(errors, kReport), 1) << errors;
    EXPECT_EQ(errors.rfind("nativeTouchesCancel: ", 0), 0u) << errors;
    EXPECT_TRUE(battle.runFrame()) << "the battle goes on";
}

}  // namespace
}  // namespace gles_test
