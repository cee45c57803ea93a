// Feeds arbitrary bytes to every JSON-carried master-data entry point and
// checks that whatever was stored is made only of text, arrays and records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"
#include "host/EntryPoints.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"
#include "QuietModule.h"

namespace {

// True when `object` is text, or an array or record of well-formed values.
bool isWellFormed(const engine::Ref* object) {
    // A null pointer fails all three casts and so counts as ill-formed, while an empty array or
    // record passes. Nested values are checked by recursion, to any depth.
    if (dynamic_cast<const engine::String*>(object)) return true;
    if (auto* array = dynamic_cast<const engine::Array*>(object)) {
        for (const engine::Ref* element : *array)
            if (!isWellFormed(element)) return false;
        return true;
    }
    if (auto* record = dynamic_cast<const engine::Dictionary*>(object)) {
        for (const auto& [key, value] : record->items())
            if (!isWellFormed(value)) return false;
        return true;
    }
    return false;
}

// The table must exist even when the input was refused; an empty one is fine. Text or an array
// directly inside it traps, though either may appear within a record.
void requireRecordsOnly(const engine::Array* table) {
    if (!table) __builtin_trap();
    for (const engine::Ref* record : *table)
        if (!dynamic_cast<const engine::Dictionary*>(record) || !isWellFormed(record)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::quietModule(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nativeAddMGameStage(text);
    nativeAddMEnemy(text);
    nativeAddMEnemyParty(text);
    nativeAddMGameConfig(text);
    nativeAddMTutorialCommand(text);
    // Only the eleventh string carries the input; the others are fixed.
    nativeAddMFriendParty({"1", "1", "1", "1", "1", "1", "", "", "-1", "-1", text, "-1"});

    for (const engine::Array* table : {i_input_m_game_stage, i_input_m_enemy, i_input_m_enemy_party,
                                       i_input_m_game_config, GameData::sharedGameData()->friendParty})
        requireRecordsOnly(table);
    // Unlike the tables above, this one may hold any well-formed value at its top level.
    if (!i_input_m_tutorial_command || !isWellFormed(i_input_m_tutorial_command)) __builtin_trap();
    // A member may lack the skill list, but one that is stored must not be empty.
    if (const engine::Dictionary* member = host::firstRecord(GameData::sharedGameData()->friendParty))
        if (auto* skills = member->get<engine::Array>("nt_skill"); skills && skills->empty()) __builtin_trap();

    // One process runs many inputs, so each ends the module and then drains the pool, lest
    // autoreleased objects pile up.
    nativeEnd();
    engine::AutoreleasePool::current().drain();
    return 0;
}
