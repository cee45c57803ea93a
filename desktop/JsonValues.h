// Checked reading of JSON values (picojson) into the host's argument types.
// Each reader returns false, leaving `out` alone, when the value does not fit,
// and then sets `got` to what the value is, for an error message.
#pragma once

#include <picojson.h>

#include <string>

#include "host/EntryPoints.h"

namespace desktop {

// What the value is, as an error message names it: "a string", "an array".
std::string describeJson(const picojson::value& value);

// A JSON number that is whole and within the 32-bit signed range.
bool readInt(const picojson::value& value, int& out, std::string& got);
// A JSON number within the float range.
bool readFloat(const picojson::value& value, float& out, std::string& got);
bool readText(const picojson::value& value, std::string& out, std::string& got);
// An array whose elements are strings or nulls.
bool readTexts(const picojson::value& value, HostStringArray& out, std::string& got);

}  // namespace desktop
