/*
 * Searches master-data tables for records and reads their text values as numbers or text. All
 * reads go through stringForKey, so a value that is not text counts as absent. The lenient readers
 * replace only an absent value with the fallback, while integerIn and decimalIn also turn down
 * text that doesn't start with a number. Nothing here changes a table or a record.
 */
#include "host/MasterDataLookup.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace host {

engine::Dictionary* findFirstRecord(const engine::Array* table, const char* key, int value) {
    if (!table) return nullptr;
    for (engine::Ref* object : *table) {
        // Elements that are not dictionaries are passed over.
        auto* record = dynamic_cast<engine::Dictionary*>(object);
        if (!record) continue;
        const engine::String* text = record->stringForKey(key);
        // A record without the key is skipped, not read as 0, so a search for 0 can't match it.
        if (text && text->intValue() == value) return record;
    }
    return nullptr;
}

engine::Dictionary* firstRecord(const engine::Array* table) {
    return table ? table->at<engine::Dictionary>(0) : nullptr;
}

int intOr(const engine::Dictionary* record, const char* key, int fallback) {
    const engine::String* text = record ? record->stringForKey(key) : nullptr;
    return text ? text->intValue() : fallback;
}

float floatOr(const engine::Dictionary* record, const char* key, float fallback) {
    const engine::String* text = record ? record->stringForKey(key) : nullptr;
    return text ? text->floatValue() : fallback;
}

std::string textOr(const engine::Dictionary* record, const char* key, const char* fallback) {
    const engine::String* text = record ? record->stringForKey(key) : nullptr;
    return text ? text->getText() : fallback;
}

bool hasKey(const engine::Dictionary* record, const char* key) {
    return record && record->stringForKey(key) != nullptr;
}

std::optional<int> integerIn(const engine::Dictionary* record, const char* key) {
    const engine::String* text = record ? record->stringForKey(key) : nullptr;
    if (!text) return std::nullopt;
    const char* start = text->getText().c_str();
    char* end = nullptr;
    // Only `end` matters here: for "abc" it stays at the start, which tells missing digits from a
    // real 0.
    std::strtol(start, &end, 10);
    if (end == start) return std::nullopt;
    return text->intValue();
}

std::optional<float> decimalIn(const engine::Dictionary* record, const char* key) {
    const engine::String* text = record ? record->stringForKey(key) : nullptr;
    if (!text) return std::nullopt;
    const char* start = text->getText().c_str();
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    // Tested after narrowing: "1e39" is a finite double but infinite as a float, so it yields
    // nothing.
    if (end == start || !std::isfinite(static_cast<float>(number))) return std::nullopt;
    return static_cast<float>(number);
}

}  // namespace host
