/*
 * Turns one command line into a flat list of battles, plays them through runWorkers and prints the
 * results. An index stands for variant index / perVariant and seed offset index % perVariant, and
 * the callbacks, the records and the summaries share that numbering. The script, its battle count
 * and the sweep are checked first, so a refused command prints nothing to out. Battle lines and
 * summaries go to out, while progress, worker deaths and timings go to err.
 */
#include "desktop/Simulate.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "desktop/AutoplayedBattle.h"
#include "desktop/BattleSession.h"
#include "desktop/JsonText.h"
#include "desktop/ProgressBar.h"
#include "desktop/SimulationSummary.h"
#include "desktop/SimulationWorker.h"

namespace desktop {

namespace {

// One version of the script: as written, or with the swept setter's value.
struct Variant {
    HostScript script;
    // The value as the line and the summary write it; empty without a sweep.
    std::string value;
};

// The value `text` for an entry point of kind `function`, as call arguments.
std::optional<CallArguments> sweepArgument(const entry::Function& function, const std::string& text,
                                           std::string& written) {
    // from_chars must use up the whole text, so "12x", an empty text and a number out of range are
    // refused. What is written comes from the parsed number: "007" is reported as 7.
    const char* end = text.data() + text.size();
    if (std::holds_alternative<entry::IntArg>(function)) {
        int value = 0;
        auto [at, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || at != end) return std::nullopt;
        written = std::to_string(value);
        return std::tuple<int>(value);
    }
    if (std::holds_alternative<entry::FloatArg>(function)) {
        float value = 0;
        auto [at, error] = std::from_chars(text.data(), end, value);
        // from_chars also reads "inf" and "nan", which JSON cannot hold as numbers, so they are
        // refused.
        if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
        written = jsonFloat(value);
        return std::tuple<float>(value);
    }
    return std::nullopt;
}

std::vector<Variant> variantsOf(const HostScript& script, const CommandLine& line) {
    if (!line.sweep) return {{script, ""}};
    const Sweep& sweep = *line.sweep;
    const entry::EntryPoint* setter = entry::find(sweep.setter);
    const bool takesNumber = setter && (std::holds_alternative<entry::IntArg>(setter->function) ||
                                        std::holds_alternative<entry::FloatArg>(setter->function));
    if (!takesNumber)
        throw UsageError("--sweep " + sweep.setter + ": expected a tuning setter that takes one number, such as "
                         "nativeSetTurnTime");
    // Sweeping replaces the arguments of calls already there; without one, all variants would play
    // the same script.
    bool called = false;
    for (const HostCall& call : script.calls) called = called || call.entryPoint == setter;
    if (!called)
        throw UsageError("--sweep " + sweep.setter + ": " + line.script +
                         " never calls it; add the call to the script's calls to sweep its value");
    std::vector<Variant> variants;
    for (const std::string& text : sweep.values) {
        Variant variant{script, ""};
        std::optional<CallArguments> value = sweepArgument(setter->function, text, variant.value);
        if (!value)
            throw UsageError("--sweep " + sweep.setter + ": expected " + entry::argumentDescription(setter->function) +
                             " for each value, got \"" + text + "\"");
        // If the script calls the setter more than once, each call gets the value, so none brings
        // the old one back.
        for (HostCall& call : variant.script.calls)
            if (call.entryPoint == setter) call.arguments = *value;
        variants.push_back(std::move(variant));
    }
    return variants;
}

// The member or column that names the swept value in front of a line.
std::string jsonLead(const CommandLine& line, const Variant& variant) {
    // The value goes in unquoted, as a JSON number; sweepArgument has already written it as one.
    return line.sweep ? jsonQuoted(line.sweep->setter) + ":" + variant.value : "";
}

std::string recordLine(const CommandLine& line, const Variant& variant, const BattleRecord& record) {
    std::string text;
    if (line.csv) {
        if (line.sweep) text.append(variant.value).append(",");
        return text.append(csvLine(record));
    }
    const std::string json = jsonLine(record);
    if (!line.sweep) return json;
    // Copying json from position 1 drops its own opening brace: {"a":1} with the value 5 becomes
    // {"nativeSetTurnTime":5,"a":1}.
    return text.append("{").append(jsonLead(line, variant)).append(",").append(json, 1, std::string::npos);
}

int workerCount(const CommandLine& line) {
    if (line.jobs > 0) return line.jobs;
    long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    return cores > 0 ? static_cast<int>(cores) : 1;
}

}  // namespace

int simulateBattles(const CommandLine& line, std::ostream& out, std::ostream& err) {
    // The last argument 0 keeps a driver the user has already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const HostScript script = readHostScriptFile(line.script);
    // A script with no battle is refused before any worker starts.
    scriptSurface(script, line.script);
    if (int battles = battleCount(script); battles > 1)
        throw UsageError("battle simulate plays one battle for each seed, and " + line.script + " holds " +
                         std::to_string(battles) + " battles in a row (battle run plays them all)");
    std::vector<Variant> variants = variantsOf(script, line);
    const int firstSeed = line.seed.value_or(script.settings.seed.value_or(0));
    const size_t perVariant = static_cast<size_t>(line.battles);
    const size_t total = perVariant * variants.size();
    // Each variant plays the same seeds, so results can be compared seed by seed. With 100 battles
    // per variant and first seed 7, index 205 is variant 2 with seed 12. The sum is made in 64
    // bits so that the addition cannot overflow.
    auto seedOf = [&](size_t index) {
        return static_cast<int>(static_cast<int64_t>(firstSeed) + static_cast<int64_t>(index % perVariant));
    };

    if (line.csv) out << (line.sweep ? line.sweep->setter + "," : "") << csvHeader() << "\n";
    std::vector<std::optional<BattleRecord>> records(total);
    size_t printed = 0;
    size_t done = 0;
    size_t crashed = 0;
    ProgressBar progress(err, total, ::isatty(STDERR_FILENO) == 1);
    const int workers = workerCount(line);
    const auto start = std::chrono::steady_clock::now();
    runWorkers(
        total, workers,
        [&](size_t index) {
            return playAutoplayedBattle(variants[index / perVariant].script, seedOf(index), line.skill, line.frameLimit);
        },
        [&](size_t index) {
            // Stands for a battle whose worker died, so that its line still appears. This local
            // record hides the counter of the same name.
            BattleRecord crashed;
            crashed.seed = seedOf(index);
            crashed.outcome = BattleOutcome::Crashed;
            return crashed;
        },
        [&](size_t index, const BattleRecord& record) {
            // If battle 2 is done first, it waits in its slot; battle 0 then prints alone, and
            // battle 1 prints 1 and 2 together.
            records[index] = record;
            progress.update(++done);
            // Lines go out in seed order, whatever order the workers finish in.
            for (; printed < total && records[printed]; ++printed)
                out << recordLine(line, variants[printed / perVariant], *records[printed]) << "\n";
            out.flush();
        },
        [&](size_t index, const std::string& why) {
            ++crashed;
            // err also carries the bar, so the bar is finished before the message.
            progress.finish();
            err << "battle: the worker playing seed " << seedOf(index) << " died (" << why << "); the run goes on\n";
        });
    progress.finish();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The blank line parts the battle rows from the summary table, which has its own header.
    if (line.csv) out << "\n" << (line.sweep ? line.sweep->setter + "," : "") << summaryCsvHeader() << "\n";
    double simulatedSeconds = 0;
    for (size_t v = 0; v < variants.size(); ++v) {
        std::vector<BattleRecord> ofVariant;
        for (size_t i = v * perVariant; i < (v + 1) * perVariant; ++i) {
            // Relies on every index having been reported by now: the slot is read without a check.
            ofVariant.push_back(*records[i]);
            simulatedSeconds += records[i]->seconds;
        }
        const SimulationSummary summary = summarize(ofVariant);
        if (line.csv) out << (line.sweep ? variants[v].value + "," : "") << summaryCsvLine(summary) << "\n";
        else out << summaryJson(summary, jsonLead(line, variants[v])) << "\n";
    }
    out.flush();

    // Timings differ from run to run, so they stay off standard output.
    const int used = static_cast<int>(std::min<size_t>(total, static_cast<size_t>(workers)));
    char throughput[200];
    std::snprintf(throughput, sizeof throughput,
                  "battle: %zu battles, %.0f simulated seconds in %.1f s on %d workers: %.0fx real time per worker\n",
                  total, simulatedSeconds, wallSeconds, used,
                  wallSeconds > 0 ? simulatedSeconds / wallSeconds / used : 0.0);
    err << throughput;
    // Every battle has its line, but a run with crashed battles did not go as the script says.
    return crashed > 0 ? 1 : 0;
}

}  // namespace desktop
