/*
 * Counts battle records into a summary and writes it as JSON or CSV. summarize does the arithmetic
 * through wilsonInterval and percentile, and members turns the result into one ordered list of
 * names and texts that the three writers loop over, so the JSON, the CSV header and the CSV row
 * agree. A figure that cannot be computed stays absent and ends as null in JSON and an empty cell
 * in CSV.
 */
#include "desktop/SimulationSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "desktop/JsonText.h"

namespace desktop {

namespace {

// The normal quantile of a two-sided 95% interval.
constexpr double kZ95 = 1.959963984540054;
// summarize sizes the counts by this list and indexes them by the enum's value, so a new outcome
// must be added here, in the enum's order, or its count would land outside the vector.
constexpr BattleOutcome kOutcomes[] = {BattleOutcome::Cleared, BattleOutcome::Fell,    BattleOutcome::Retired,
                                       BattleOutcome::TimeUp,  BattleOutcome::Stopped, BattleOutcome::Crashed};

// A number with at most `decimals` decimals and no trailing zeros ("11", "11.5").
std::string decimal(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out == "-0" ? "0" : out;
}

// The interval's bounds are rounded outwards, so that the printed interval
// holds the exact one: 9999 wins of 9999 never read as a certain win.
constexpr int kRateDecimals = 3;
// Ten to the power kRateDecimals; the two must change together.
constexpr double kRateScale = 1000;
// Absorbs the error of scaling, so that a bound already on a step stays there.
constexpr double kScaleSlack = 1e-9;

// For 9999 wins of 9999 the low bound is about 0.99962; plain rounding would print 1, this prints
// 0.999.
std::string lowBound(double value) { return decimal(std::floor(value * kRateScale + kScaleSlack) / kRateScale, kRateDecimals); }
std::string highBound(double value) { return decimal(std::ceil(value * kRateScale - kScaleSlack) / kRateScale, kRateDecimals); }

std::string optionalDecimal(const std::optional<double>& value, int decimals) {
    return value ? decimal(*value, decimals) : std::string();
}

// The summary's members in order: name and text (empty for none).
std::vector<std::pair<std::string, std::string>> members(const SimulationSummary& s) {
    std::vector<std::pair<std::string, std::string>> out = {
        {"battles", std::to_string(s.battles)},
        {"wins", std::to_string(s.wins)},
        {"win_rate", optionalDecimal(s.winRate, kRateDecimals)},
        {"win_rate_low", s.winInterval ? lowBound(s.winInterval->low) : ""},
        {"win_rate_high", s.winInterval ? highBound(s.winInterval->high) : ""},
        {"turns_p10", optionalDecimal(s.turns.p10, 1)},
        {"turns_median", optionalDecimal(s.turns.median, 1)},
        {"turns_p90", optionalDecimal(s.turns.p90, 1)},
        {"seconds_p10", optionalDecimal(s.seconds.p10, 2)},
        {"seconds_median", optionalDecimal(s.seconds.median, 2)},
        {"seconds_p90", optionalDecimal(s.seconds.p90, 2)},
    };
    for (size_t i = 0; i < std::size(kOutcomes); ++i) {
        std::string name = outcomeName(kOutcomes[i]);
        std::replace(name.begin(), name.end(), ' ', '_');
        // The CSV header is made from an empty summary, whose outcomes hold nothing; the size
        // check gives 0 there.
        out.emplace_back(name, std::to_string(i < s.outcomes.size() ? s.outcomes[i] : 0));
    }
    return out;
}

Spread spreadOf(const std::vector<double>& values) {
    return {percentile(values, 0.1), percentile(values, 0.5), percentile(values, 0.9)};
}

}  // namespace

std::optional<Interval> wilsonInterval(int wins, int trials) {
    if (trials <= 0) return std::nullopt;
    const double n = trials;
    const double p = wins / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    // 8 wins of 10 give a centre near 0.717 and a half width near 0.227, so about 0.490 to 0.943,
    // printed as 0.49 and 0.944.
    const double half = kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return Interval{std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::optional<double> percentile(std::vector<double> values, double share) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const double rank = share * double(values.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(rank));
    // At share 1 the rank is the last index, and the cap keeps the read inside the vector.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (rank - double(below)) * (values[above] - values[below]);
}

SimulationSummary summarize(const std::vector<BattleRecord>& records) {
    SimulationSummary summary;
    summary.battles = static_cast<int>(records.size());
    summary.outcomes.assign(std::size(kOutcomes), 0);
    std::vector<double> turns, seconds;
    for (const BattleRecord& record : records) {
        summary.outcomes[static_cast<size_t>(record.outcome)] += 1;
        // A crash counts as a battle and an outcome but not as played: 10 battles with 2 crashes
        // and 6 wins give 6 / 8 = 0.75.
        if (record.outcome == BattleOutcome::Crashed) continue;
        summary.played += 1;
        if (isWin(record.outcome)) summary.wins += 1;
        if (record.turns) turns.push_back(*record.turns);
        seconds.push_back(record.seconds);
    }
    if (summary.played > 0) summary.winRate = double(summary.wins) / summary.played;
    summary.winInterval = wilsonInterval(summary.wins, summary.played);
    summary.turns = spreadOf(turns);
    summary.seconds = spreadOf(seconds);
    return summary;
}

std::string summaryJson(const SimulationSummary& summary, const std::string& lead) {
    std::string text = "{\"summary\":{" + lead;
    bool first = lead.empty();
    for (const auto& [name, value] : members(summary)) {
        if (!first) text += ',';
        text += jsonQuoted(name);
        text += ':';
        text += value.empty() ? "null" : value;
        first = false;
    }
    text += "}}";
    return text;
}

std::string summaryCsvHeader() {
    std::string header;
    for (const auto& [name, value] : members(SimulationSummary{})) {
        if (!header.empty()) header += ',';
        header += name;
    }
    return header;
}

std::string summaryCsvLine(const SimulationSummary& summary) {
    std::string line;
    bool first = true;
    for (const auto& [name, value] : members(summary)) {
        if (!first) line += ',';
        // An empty value still gets its comma, which keeps the columns under their names.
        line += value;
        first = false;
    }
    return line;
}

}  // namespace desktop
