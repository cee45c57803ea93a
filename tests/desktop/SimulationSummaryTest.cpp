// The summary of many battles: the Wilson interval, the percentiles, and
// which battles count towards the win rate.
#include <gtest/gtest.h>

#include "desktop/SimulationSummary.h"

namespace {

using desktop::BattleOutcome;
using desktop::BattleRecord;

// Tests the statistics on made-up records and numbers, without playing a battle. wilsonInterval()
// and percentile() are checked on their own first, then through summarize(), whose result
// summaryCsvLine() and summaryJson() turn into text. With no data both functions return an empty
// optional, which the JSON summary shows as null.
struct WilsonCase {
    int wins, trials;
    double low, high;
};

TEST(SimulationSummary, GivesTheWilsonScoreIntervalOfTheWinRate) {
    // The bounds are those of the 95% interval, given to four decimals; the tolerance of 5e-5 is
    // half of the last digit. For 0 of 10 the upper bound is 1.96² / (10 + 1.96²), about 0.2775.
    const WilsonCase cases[] = {
        {8, 10, 0.4902, 0.9433}, {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0},
        {1, 1, 0.2065, 1.0},     {50, 100, 0.4038, 0.5962}, {199, 200, 0.9722, 0.9991},
    };
    for (const WilsonCase& c : cases) {
        auto interval = desktop::wilsonInterval(c.wins, c.trials);
        ASSERT_TRUE(interval);
        EXPECT_NEAR(interval->low, c.low, 5e-5) << c.wins << "/" << c.trials;
        EXPECT_NEAR(interval->high, c.high, 5e-5) << c.wins << "/" << c.trials;
    }
    EXPECT_FALSE(desktop::wilsonInterval(0, 0));
}

// Bounds are written in thousandths, the low one rounded down and the high one up. Rounding to the
// nearest would turn 0.99962 into 1 and 0.00038 into 0, and so claim certainty from a limited
// number of battles.
TEST(SimulationSummary, WritesTheIntervalRoundedOutwards) {
    // The first `wins` records are cleared and the rest fell, so every record counts as played.
    auto line = [](int wins, int battles) {
        std::vector<BattleRecord> records(static_cast<size_t>(battles));
        for (int i = 0; i < battles; ++i)
            records[static_cast<size_t>(i)].outcome = i < wins ? BattleOutcome::Cleared : BattleOutcome::Fell;
        return desktop::summaryCsvLine(desktop::summarize(records));
    };
    // 10000 of 10000: the exact bounds are 0.99962 and 1.
    EXPECT_EQ(line(10000, 10000).rfind("10000,10000,1,0.999,1,", 0), 0u) << line(10000, 10000);
    // 0 of 10000: 0 and 0.00038.
    EXPECT_EQ(line(0, 10000).rfind("10000,0,0,0,0.001,", 0), 0u) << line(0, 10000);
    // 8 of 10: 0.4902 and 0.9433.
    EXPECT_EQ(line(8, 10).rfind("10,8,0.8,0.49,0.944,", 0), 0u) << line(8, 10);
}

TEST(SimulationSummary, InterpolatesPercentilesBetweenTheNearestRanks) {
    // The input need not be sorted. The position is p * (n - 1) in the sorted values: 0.5 * 3 =
    // 1.5 lies halfway between 2 and 3.
    EXPECT_EQ(desktop::percentile({4, 1, 3, 2}, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(*desktop::percentile({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 0.1), 20);
    EXPECT_DOUBLE_EQ(*desktop::percentile({1, 2}, 0.9), 1.9);
    EXPECT_EQ(desktop::percentile({7}, 0.1), 7);
    EXPECT_EQ(desktop::percentile({5, 9}, 0), 5);
    EXPECT_EQ(desktop::percentile({5, 9}, 1), 9);
    EXPECT_FALSE(desktop::percentile({}, 0.5));
}

TEST(SimulationSummary, CountsCrashedBattlesApartFromTheWinRate) {
    auto record = [](BattleOutcome outcome, int turns, double seconds) {
        BattleRecord r;
        r.outcome = outcome;
        // A battle that ran out of time has no turn count at all, and so stays out of the turn
        // percentiles; a 0 would pull them down.
        if (outcome != BattleOutcome::TimeUp) r.turns = turns;
        r.seconds = seconds;
        return r;
    };
    const std::vector<BattleRecord> records = {
        record(BattleOutcome::Cleared, 3, 90), record(BattleOutcome::Fell, 5, 200),
        record(BattleOutcome::Cleared, 4, 100), record(BattleOutcome::TimeUp, 0, 3600),
        record(BattleOutcome::Crashed, 0, 0),
    };
    desktop::SimulationSummary summary = desktop::summarize(records);
    // `battles` includes the crashed one and `played` does not, so the win rate is 2 / 4 and not 2
    // / 5.
    EXPECT_EQ(summary.battles, 5);
    EXPECT_EQ(summary.played, 4);
    EXPECT_EQ(summary.wins, 2);
    EXPECT_EQ(summary.winRate, 0.5);
    EXPECT_EQ(summary.turns.median, 4);
    EXPECT_EQ(summary.seconds.median, 150);
    EXPECT_EQ(desktop::summaryCsvHeader(),
              "battles,wins,win_rate,win_rate_low,win_rate_high,turns_p10,turns_median,turns_p90,seconds_p10,"
              "seconds_median,seconds_p90,cleared,fell,retired,time_up,stopped,crashed");
    // The turns are 3, 4 and 5, so the 10th percentile is 3 + 0.2 * 1 = 3.2. The seconds are 90,
    // 100, 200 and 3600: the time-up battle counts here, and the 90th percentile is 200 + 0.7 *
    // 3400 = 2580. The crashed record's zeros enter neither.
    EXPECT_EQ(desktop::summaryCsvLine(summary), "5,2,0.5,0.15,0.85,3.2,4,4.8,93,150,2580,2,1,0,1,0,1");
    EXPECT_EQ(desktop::summaryJson(desktop::summarize({}), ""),
              "{\"summary\":{\"battles\":0,\"wins\":0,\"win_rate\":null,\"win_rate_low\":null,\"win_rate_high\":null,"
              "\"turns_p10\":null,\"turns_median\":null,\"turns_p90\":null,\"seconds_p10\":null,"
              "\"seconds_median\":null,\"seconds_p90\":null,\"cleared\":0,\"fell\":0,\"retired\":0,\"time_up\":0,"
              "\"stopped\":0,\"crashed\":0}}");
}

}  // namespace
