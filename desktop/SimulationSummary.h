// The summary of many battles that `battle simulate` prints after their
// lines: how often they were won, with the 95% Wilson score interval, how
// they ended, and their turns and simulated seconds as the median and the
// 10th and 90th percentiles.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/BattleRecord.h"

namespace desktop {

struct Interval {
    double low = 0;
    double high = 0;
};

// The 95% Wilson score interval of `wins` in `trials`; none for no trials.
std::optional<Interval> wilsonInterval(int wins, int trials);

// The `share` (0 to 1) percentile of the values, interpolated linearly
// between the two nearest ranks; none for no values.
std::optional<double> percentile(std::vector<double> values, double share);

struct Spread {
    std::optional<double> p10, median, p90;
};

struct SimulationSummary {
    int battles = 0;
    // Battles that ended in a way the host saw: all but the crashed ones.
    int played = 0;
    int wins = 0;
    std::optional<double> winRate;
    std::optional<Interval> winInterval;
    // Battles by outcome, in the order of BattleOutcome.
    std::vector<int> outcomes;
    Spread turns;
    Spread seconds;
};

SimulationSummary summarize(const std::vector<BattleRecord>& records);

// The summary as one JSON object {"summary":{...}}, without a newline;
// `lead` (may be empty) is a first member written as it is, such as the
// swept setter's value.
std::string summaryJson(const SimulationSummary& summary, const std::string& lead);
// The summary's CSV header and row.
std::string summaryCsvHeader();
std::string summaryCsvLine(const SimulationSummary& summary);

}  // namespace desktop
