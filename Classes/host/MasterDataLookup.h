// Record lookups in the master-data tables (the first match wins) and reads
// of a record's text values with a fallback for absent keys.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

namespace host {

// The first record whose `key` holds text whose integer parse equals `value`;
// null when the table is absent or nothing matches.
engine::Dictionary* findFirstRecord(const engine::Array* table, const char* key, int value);
// The first record of a table of which only one record counts (stage, game
// configuration); null when the table is absent or empty.
engine::Dictionary* firstRecord(const engine::Array* table);

// A record's value under `key` parsed as an integer, a decimal or taken as
// text; `fallback` when the record is null or has no text under the key.
int intOr(const engine::Dictionary* record, const char* key, int fallback);
float floatOr(const engine::Dictionary* record, const char* key, float fallback);
std::string textOr(const engine::Dictionary* record, const char* key, const char* fallback);
bool hasKey(const engine::Dictionary* record, const char* key);
// A record's value under `key` when its text starts with a number (an
// integer, or a decimal that a float holds); nothing when the record is
// null, the key absent or the text no number ("12.000000" is the integer 12).
std::optional<int> integerIn(const engine::Dictionary* record, const char* key);
std::optional<float> decimalIn(const engine::Dictionary* record, const char* key);

}  // namespace host
