// Builds master-data records from what the host pushes and files them in
// their tables. Every record is a dictionary of text values; a table is
// created by its first push, even when that push adds nothing.
//
// Bad input from the host has these outcomes (each reported on stderr):
// - a string array shorter than its layout leaves the keys of the missing
//   elements absent; elements beyond the layout are ignored;
// - a null element leaves its key absent (in the raid state: removes it);
// - in the counted lists a negative count takes no strings and a count beyond
//   the array takes the strings there are; a null string keeps its position
//   as empty text;
// - JSON that is not one value, holds null or a number beyond double range,
//   or is of the wrong kind (not an object for a record, not an array for the
//   tutorial script) adds nothing and leaves the table's records as they were.
#pragma once

#include <span>
#include <string>

#include "host/EntryPoints.h"

namespace engine {
class Array;
}

namespace host {

using RecordKeys = std::span<const char* const>;

// Appends the record of `values` under `keys`.
void appendStringRecord(const char* entryPoint, engine::Array*& table, RecordKeys keys,
                        const HostStringArray& values);
// Appends the record of `values` under `keys` plus the first `count` strings
// of `list` as one array under `listKey`.
void appendCountedRecord(const char* entryPoint, engine::Array*& table, RecordKeys keys,
                         const HostStringArray& values, const char* listKey, int count,
                         const HostStringArray& list);
// Sets the three keys of the one raid state dictionary.
void setRaidStates(const char* entryPoint, const HostStringArray& values);
// Appends one friend party member; its nt_skill JSON is kept only when it
// gives an array with at least one element.
void appendFriendPartyMember(const char* entryPoint, const HostStringArray& values);
// Appends the JSON object `json` as one record.
void appendJsonRecord(const char* entryPoint, engine::Array*& table, const std::string& json);
// Makes the tutorial script hold exactly the elements of the JSON array `json`.
void replaceTutorialScript(const char* entryPoint, const std::string& json);

}  // namespace host
