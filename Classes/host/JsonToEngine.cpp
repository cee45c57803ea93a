/*
 * Turns JSON text into engine objects in three passes: the nesting is measured on the raw text,
 * picojson parses it, and convert() walks the parsed tree. A failure in any pass puts the reason
 * into `error` and yields null, so a partly converted tree does not reach the caller. Measuring
 * has to come first, because parsing already recurses.
 */
#include "host/JsonToEngine.h"

#include <picojson.h>

#include <algorithm>
#include <exception>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FormattedText.h"
#include "engine/base/String.h"

namespace host {

namespace {

// Numbers in the "%lf" form (six decimals: 12 gives "12.000000").
std::string numberText(double number) { return engine::formattedText("%lf", number); }

bool isJsonWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Arrays and objects nested deeper than this are refused. The parser limits
// only arrays, so the text is measured before it is parsed; this bounds the
// recursion of parsing, converting and destroying alike.
constexpr size_t kMaxNesting = picojson::DEFAULT_MAX_DEPTHS;

// Counts open brackets outside strings and does not validate: [[1]] reaches depth 2, while ["[["]
// stays at 1. Mismatched brackets are left for the parser to refuse.
bool nestsTooDeeply(const std::string& text) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string. A
            // backslash at the very end of the text simply ends the loop.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned count to
            // a huge value, which would refuse the text for the wrong reason.
            --depth;
        }
    }
    return false;
}

// Recurses once per nesting level, which nestsTooDeeply() has already bounded. A null result means
// that `error` is set.
engine::Ref* convert(const picojson::value& value, std::string& error) {
    if (value.is<picojson::null>()) {
        error = "null is not allowed";
        return nullptr;
    }
    if (value.is<bool>()) return engine::String::create(value.get<bool>() ? "true" : "false");
    if (value.is<double>()) return engine::String::create(numberText(value.get<double>()));
    if (value.is<std::string>()) return engine::String::create(value.get<std::string>());
    if (value.is<picojson::array>()) {
        auto* array = engine::Array::create();
        for (const picojson::value& element : value.get<picojson::array>()) {
            engine::Ref* converted = convert(element, error);
            // One refused element refuses the whole value; the half-filled array is left to the
            // release pool.
            if (!converted) return nullptr;
            array->addObject(converted);
        }
        return array;
    }
    // The one kind left is an object.
    auto* dictionary = engine::Dictionary::create();
    for (const auto& [key, member] : value.get<picojson::object>()) {
        engine::Ref* converted = convert(member, error);
        if (!converted) return nullptr;
        dictionary->setObject(converted, key);
    }
    return dictionary;
}

}  // namespace

engine::Ref* engineObjectFromJson(const std::string& text, std::string& error) {
    if (nestsTooDeeply(text)) {
        error = "arrays and objects nest deeper than " + std::to_string(kMaxNesting) + " levels";
        return nullptr;
    }
    picojson::value value;
    try {
        std::string syntaxError;
        auto end = picojson::parse(value, text.begin(), text.end(), &syntaxError);
        // Syntax errors arrive through this text and not as exceptions, so it is checked before
        // the value is used.
        if (!syntaxError.empty()) {
            error = syntaxError;
            return nullptr;
        }
        // The parser stops after the first value, so the rest is checked here: {} followed by a
        // newline passes, {} followed by x is refused.
        if (!std::all_of(end, text.end(), isJsonWhitespace)) {
            error = "text follows the JSON value";
            return nullptr;
        }
    } catch (const std::overflow_error&) {
        // Handled ahead of std::exception, its base class, which would otherwise catch it first
        // and hide this clearer message.
        error = "a number is beyond the range of double";
        return nullptr;
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return convert(value, error);
}

}  // namespace host
