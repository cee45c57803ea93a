// Touches the battle cannot use: they are logged (with coordinates clamped
// to the int range) and make no tap; before the battle exists and after it
// ended they reach nothing at all.
#include "TapFixture.h"

#include "engine/base/MessageBox.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"
#include "tapcombat/TapCombat.h"

namespace tapcombat_test {
namespace {

class TouchInputTest : public TapTest {};

TEST_F(TouchInputTest, HugeCoordinatesAreClampedInTheLog) {
    struct Case {
        float x, y;
        const char* began;
    };
    const Case cases[] = {
        {1e30f, 500, "[TouchesBegan](2147483647,460)"},  // surface y 500 is design y 460
        {-1e30f, 500, "[TouchesBegan](-2147483648,460)"},
        {320, -1e12f, "[TouchesBegan](320,2147483647)"},
        {3e9f, 4e9f, "[TouchesBegan](2147483647,-2147483648)"},
    };
    QuestBattle& b = startTapPhase();
    for (const Case& c : cases) {
        engine::MessageBox::clearRecorded();
        nativeTouchesBegin(0, c.x, c.y);
        nativeTouchesEnd(0, c.x, c.y);
        frames(1);
        const auto lines = quest_test::hostMessages(host::command::kBattleLogAppend);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.began);
    }
    EXPECT_EQ(b.tapCombat.taps().count(), 0u);
}

TEST_F(TouchInputTest, TouchesOutsideABattleReachNothing) {
    nativeTouchesBegin(0, 320, 480);  // before any battle
    nativeTouchesEnd(0, 320, 480);
    EXPECT_TRUE(quest_test::hostMessages(host::command::kBattleLogAppend).empty());

    QuestBattle& b = startTapPhase();
    b.phase.battlePhase = phase::kBattleEnded;
    engine::MessageBox::clearRecorded();
    tap(320, 500);
    EXPECT_EQ(quest_test::hostMessages(host::command::kBattleLogAppend).size(), 2u) << "logged";
    EXPECT_EQ(b.tapCombat.taps().count(), 0u) << "the battle is over: no tap";

    nativeEnd();
    engine::MessageBox::clearRecorded();
    tap(320, 500);
    frames(1);
    EXPECT_TRUE(quest_test::hostMessages(host::command::kBattleLogAppend).empty()) << "after nativeEnd";
}

}  // namespace
}  // namespace tapcombat_test
