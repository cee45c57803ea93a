// Turns JSON text into the engine's text, array and dictionary objects:
// numbers become their "%lf" text, true/false the words "true"/"false".
#pragma once

#include <string>

namespace engine {
class Ref;
}

namespace host {

// The converted value (in the release pool), or null when the text is not one
// JSON value, nests deeper than the parser allows, holds a number beyond
// double range or holds null anywhere; `error` then says why.
engine::Ref* engineObjectFromJson(const std::string& text, std::string& error);

}  // namespace host
