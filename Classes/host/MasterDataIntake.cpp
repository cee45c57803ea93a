/*
 * Turns host input into engine records from three forms: strings matched to a key layout, such
 * strings plus a counted list, and JSON. The helpers build or parse a record and report
 * mismatches, and the public functions then file the result. A new record is complete before it
 * enters its table. A container is created even if the input is then rejected, so after a push its
 * slot is no longer null.
 */
#include "host/MasterDataIntake.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "host/EntryPointGuard.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "host/JsonToEngine.h"
#include "host/RecordLayouts.h"
#include "host/RetainedPointer.h"

namespace host {

namespace {

// Takes the slot by reference so that the caller's pointer is set. assignRetained adds the
// reference that keeps the new container beyond the release pool.
template <class Container>
Container* ensureCreated(Container*& slot) {
    if (!slot) assignRetained(slot, Container::create());
    return slot;
}

// Reports but does not stop the push: five values for seven keys still give a record with five of
// them.
void reportLengthMismatch(const char* entryPoint, size_t given, size_t expected) {
    if (given == expected) return;
    reportEntryPointProblem(entryPoint, std::to_string(given) + " values given, " + std::to_string(expected) +
                                            (given < expected ? " expected; the missing keys stay absent"
                                                              : " expected; the extra values are ignored"));
}

// The record of `values` under `keys`; null and missing elements give no key.
engine::RefPtr<engine::Dictionary> makeRecord(const char* entryPoint, RecordKeys keys, const HostStringArray& values) {
    reportLengthMismatch(entryPoint, values.size(), keys.size());
    engine::RefPtr<engine::Dictionary> record = engine::Dictionary::create();
    // The shorter length bounds the loop, so neither the keys nor the values are read past their
    // end.
    size_t filled = std::min(keys.size(), values.size());
    for (size_t i = 0; i < filled; ++i)
        if (values[i]) record->setObject(engine::String::create(*values[i]), keys[i]);
    return record;
}

// The first `count` strings of `list`, positions kept.
engine::RefPtr<engine::Array> makeCountedList(const char* entryPoint, int count, const HostStringArray& list) {
    size_t taken = 0;
    // The negative test must come first: the cast below would turn -1 into a huge size and take
    // the whole list.
    if (count < 0) {
        reportEntryPointProblem(entryPoint, "negative count " + std::to_string(count) + " takes no strings");
    } else if (static_cast<size_t>(count) > list.size()) {
        reportEntryPointProblem(entryPoint, "count " + std::to_string(count) + " exceeds the " +
                                                std::to_string(list.size()) + " strings given; all of them are taken");
        taken = list.size();
    } else {
        taken = static_cast<size_t>(count);
    }
    engine::RefPtr<engine::Array> strings = engine::Array::create();
    // A null string is stored as empty text, not skipped, so later entries keep their index: "a",
    // null, "b" leaves "b" at 2.
    for (size_t i = 0; i < taken; ++i) strings->addObject(engine::String::create(list[i].value_or("")));
    return strings;
}

// The parsed JSON, or null after reporting why nothing is added.
engine::Ref* parseForIntake(const char* entryPoint, const std::string& json) {
    std::string error;
    engine::Ref* value = engineObjectFromJson(json, error);
    if (!value) reportEntryPointProblem(entryPoint, "JSON rejected, nothing added: " + error);
    return value;
}

}  // namespace

void appendStringRecord(const char* entryPoint, engine::Array*& table, RecordKeys keys,
                        const HostStringArray& values) {
    // The temporary RefPtr lives until the end of the statement, so the record cannot go away
    // before the table has it.
    ensureCreated(table)->addObject(makeRecord(entryPoint, keys, values).get());
}

void appendCountedRecord(const char* entryPoint, engine::Array*& table, RecordKeys keys,
                         const HostStringArray& values, const char* listKey, int count,
                         const HostStringArray& list) {
    ensureCreated(table);
    engine::RefPtr<engine::Dictionary> record = makeRecord(entryPoint, keys, values);
    // Stored even when empty, so a count of 0 gives an empty array under listKey and not an absent
    // key.
    record->setObject(makeCountedList(entryPoint, count, list).get(), listKey);
    table->addObject(record.get());
}

void setRaidStates(const char* entryPoint, const HostStringArray& values) {
    reportLengthMismatch(entryPoint, values.size(), layout::kRaidStates.size());
    engine::Dictionary* states = ensureCreated(i_input_m_raid_states);
    // Runs over the layout, not over the given values, so a short push also clears what an earlier
    // one set: a single value sets the first key and removes the others.
    for (size_t i = 0; i < layout::kRaidStates.size(); ++i) {
        const char* key = layout::kRaidStates[i];
        // The size test has to stand first, since values[i] must not be read beyond the end.
        if (i < values.size() && values[i])
            states->setObject(engine::String::create(*values[i]), key);
        else
            states->removeObjectForKey(key);
    }
}

void appendFriendPartyMember(const char* entryPoint, const HostStringArray& values) {
    GameData* gameData = GameData::sharedGameData();
    ensureCreated(gameData->friendParty);
    engine::RefPtr<engine::Dictionary> record = makeRecord(entryPoint, layout::kFriendParty, values);
    const char* ntSkillKey = layout::kFriendParty[layout::kFriendPartyNtSkill];
    // makeRecord stored the raw JSON text under this key. It is removed first, so the key ends up
    // with a parsed array or with nothing.
    record->removeObjectForKey(ntSkillKey);
    if (layout::kFriendPartyNtSkill < values.size() && values[layout::kFriendPartyNtSkill]) {
        // Members without a skill send "" or "[]": no key, and nothing worth reporting.
        std::string ignored;
        // The cast gives null both for rejected text and for a value of another kind, such as a
        // number, so the one test below covers both.
        auto* skills = dynamic_cast<engine::Array*>(engineObjectFromJson(*values[layout::kFriendPartyNtSkill], ignored));
        if (skills && !skills->empty()) record->setObject(skills, ntSkillKey);
    }
    gameData->friendParty->addObject(record.get());
}

void appendJsonRecord(const char* entryPoint, engine::Array*& table, const std::string& json) {
    ensureCreated(table);
    engine::Ref* value = parseForIntake(entryPoint, json);
    if (!value) return;
    // JSON text, numbers and arrays also convert to engine objects, so the kind is checked here:
    // [1] parses but adds nothing.
    if (!dynamic_cast<engine::Dictionary*>(value)) {
        reportEntryPointProblem(entryPoint, "a record must be a JSON object; nothing added");
        return;
    }
    table->addObject(value);
}

void replaceTutorialScript(const char* entryPoint, const std::string& json) {
    ensureCreated(i_input_m_tutorial_command);
    engine::Ref* value = parseForIntake(entryPoint, json);
    if (!value) return;
    auto* script = dynamic_cast<engine::Array*>(value);
    if (!script) {
        reportEntryPointProblem(entryPoint, "the tutorial script must be a JSON array; the previous one stays");
        return;
    }
    // The old commands go only after the new script has been parsed and checked. An empty array is
    // valid and leaves the script empty.
    i_input_m_tutorial_command->removeAllObjects();
    // Fills the existing array instead of swapping in the parsed one, so anyone holding the table
    // sees the new script. Elements are taken as they are, whatever their kind.
    for (engine::Ref* command : *script) i_input_m_tutorial_command->addObject(command);
}

}  // namespace host
