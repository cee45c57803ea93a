/*
 * Formats a battle record as JSON or CSV from a single list of name and text pairs, built by
 * fields(). Both formats and the CSV header walk that list, so a figure added there appears in all
 * of them, in the same place. An empty text stands for a missing figure, which each format renders
 * in its own way.
 */
#include "desktop/BattleRecord.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "desktop/JsonText.h"

namespace desktop {

namespace {

struct Field {
    const char* name;
    std::string text;  // empty for none
};

// A present zero gives "0", which keeps it apart from a missing value.
template <class T>
std::string numberText(const std::optional<T>& value) {
    return value ? std::to_string(*value) : std::string();
}

// Rounded to hundredths: 100 frames at 1/60 s come to 1.67.
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::vector<Field> fields(const BattleRecord& r) {
    return {{"seed", std::to_string(r.seed)},
            {"outcome", outcomeName(r.outcome)},
            {"stages_cleared", numberText(r.stagesCleared)},
            {"turns", numberText(r.turns)},
            {"frames", std::to_string(r.frames)},
            {"seconds", secondsText(r.seconds)},
            {"max_combo", numberText(r.maxCombo)},
            {"total_damage", numberText(r.totalDamage)},
            {"damage_taken", numberText(r.damageTaken)},
            {"continues", numberText(r.continues)},
            {"skills_used", numberText(r.skillsUsed)},
            {"tamper", numberText(r.tamper)}};
}

}  // namespace

const char* outcomeName(BattleOutcome outcome) {
    switch (outcome) {
    case BattleOutcome::Cleared: return "cleared";
    case BattleOutcome::Fell: return "fell";
    case BattleOutcome::Retired: return "retired";
    case BattleOutcome::TimeUp: return "time up";
    case BattleOutcome::Stopped: return "stopped";
    case BattleOutcome::Crashed: return "crashed";
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return "crashed";
}

bool isWin(BattleOutcome outcome) { return outcome == BattleOutcome::Cleared; }

std::string jsonLine(const BattleRecord& record) {
    std::string line = "{";
    for (const Field& field : fields(record)) {
        if (line.size() > 1) line += ',';
        line += jsonQuoted(field.name);
        line += ':';
        // Numbers go in bare; the outcome is the one text value and needs quotes.
        if (field.text.empty()) line += "null";
        else if (std::string_view(field.name) == "outcome") line += jsonQuoted(field.text);
        else line += field.text;
    }
    line += '}';
    return line;
}

std::string csvHeader() {
    std::string header;
    // Only the names are used, so a default record will do.
    for (const Field& field : fields(BattleRecord{})) {
        if (!header.empty()) header += ',';
        header += field.name;
    }
    return header;
}

std::string csvLine(const BattleRecord& record) {
    std::string line;
    // A flag, not a test for an empty line, so that an empty first field would still be followed
    // by its comma.
    bool first = true;
    for (const Field& field : fields(record)) {
        if (!first) line += ',';
        line += field.text;
        first = false;
    }
    return line;
}

}  // namespace desktop
