// Record lookups in the master-data tables: the first match wins.
#pragma once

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

}  // namespace host
