// What one battle came to: the line `battle simulate` prints for it, and
// `battle run --report` too.
//
// From the result URL, as the host sees it: stages cleared (last_stage less
// battle_result), the largest combo (max_combo), the total damage
// (all_damage), the damage taken (my_all_damage), the continues
// (count_continue), the tamper verdict (illegality), and whether the quest was
// cleared. From the session: the seed, the frames and the simulated seconds
// they make, the turns (every turn start of every stage), the member skills
// used, whether a battle not cleared ended by the party's fall or by the
// player's retirement, and the outcome of a player-versus-player battle,
// whose fixed result URL carries no figures. A figure that a battle does not
// have (a player-versus-player battle has no stages; a battle stopped at the
// frame limit has no result URL) is null in JSON and empty in CSV.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace desktop {

enum class BattleOutcome : uint8_t {
    // Every stage cleared (a challenge battle: played until its clock ran
    // out, its normal end); in a player-versus-player battle, the rivals fell.
    Cleared,
    Fell,     // the party fell and the player gave up
    Retired,  // the player retired from the pause menu
    TimeUp,   // the battle did not end within the frame limit and was stopped
    Stopped,  // the script's own nativeEnd stopped it before its result
    Crashed,  // the process that played it died
};

// "cleared", "fell", "retired", "time up", "stopped", "crashed".
const char* outcomeName(BattleOutcome outcome);
// Cleared: the battles the host reports as won (battle_result=1).
bool isWin(BattleOutcome outcome);

struct BattleRecord {
    int seed = 0;
    BattleOutcome outcome = BattleOutcome::TimeUp;
    int frames = 0;
    double seconds = 0;
    std::optional<int> turns;
    std::optional<int> stagesCleared;
    std::optional<int> maxCombo;
    std::optional<uint64_t> totalDamage;
    std::optional<uint64_t> damageTaken;
    std::optional<int> continues;
    std::optional<int> skillsUsed;
    std::optional<int> tamper;
};
// Workers hand records to the parent process as bytes.
static_assert(std::is_trivially_copyable_v<BattleRecord>);

// The record as one JSON object, members in a fixed order, without a newline.
std::string jsonLine(const BattleRecord& record);
// The CSV header of the records and one record as a CSV row, without newlines.
std::string csvHeader();
std::string csvLine(const BattleRecord& record);

}  // namespace desktop
