// Sanitized builds and runs stop at their first finding: undefined behaviour
// found by a test or a fuzzer must fail the run, not scroll past in its log.
#include <gtest/gtest.h>
#include <picojson.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Checks build settings by reading the project's own files as text, without building or running
// any sanitizer. Paths are resolved from the folder above BATTLE_EXAMPLES. The preset tests go
// from presets() through listOf() to member(), which turn a missing or mistyped entry into an
// empty value, so that it fails a check or is passed over instead of throwing. As an empty list
// would otherwise pass, both preset tests also count what they examined.
std::string sourceFile(const std::string& name) {
    std::ifstream file(std::string(BATTLE_EXAMPLES) + "/../" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// An unreadable file gives empty text, which fails to parse: the failure is recorded here and the
// caller goes on with an empty object.
picojson::object presets() {
    picojson::value document;
    std::string error = picojson::parse(document, sourceFile("CMakePresets.json"));
    EXPECT_EQ(error, "");
    return document.is<picojson::object>() ? document.get<picojson::object>() : picojson::object{};
}

// Returns a reference into `top`, so the caller must keep the object in a variable while it loops.
// The fallback is static for the same reason: it has to outlive the call.
const picojson::array& listOf(const picojson::object& top, const char* name) {
    static const picojson::array kNone;
    auto it = top.find(name);
    return it != top.end() && it->second.is<picojson::array>() ? it->second.get<picojson::array>() : kNone;
}

// The text of a member; "" when `object` is no object or the member no text.
std::string member(const picojson::value& object, const char* name) {
    if (!object.is<picojson::object>()) return "";
    const picojson::value& value = object.get(name);
    return value.is<std::string>() ? value.get<std::string>() : "";
}

TEST(SanitizerSettings, EverySanitizedPresetBuildsWithoutRecovery) {
    int sanitized = 0;
    const picojson::object top = presets();
    for (const picojson::value& preset : listOf(top, "configurePresets")) {
        if (!preset.is<picojson::object>()) continue;
        const picojson::value& cache = preset.get("cacheVariables");
        for (const char* flags : {"CMAKE_CXX_FLAGS", "CMAKE_C_FLAGS"}) {
            const std::string value = member(cache, flags);
            // Both parts must stand in the same variable: "-fsanitize=address,undefined" counts,
            // "-fsanitize=address" alone does not.
            if (!contains(value, "-fsanitize=") || !contains(value, "undefined")) continue;
            ++sanitized;
            EXPECT_TRUE(contains(value, "-fno-sanitize-recover=undefined")) << member(preset, "name") << " " << flags;
        }
    }
    // Counts flag variables, not presets: two presets with two languages each make 4.
    EXPECT_GE(sanitized, 4) << "the asan and fuzz presets, C and C++";
}

TEST(SanitizerSettings, SanitizedTestPresetsHaltOnTheFirstError) {
    int checked = 0;
    const picojson::object top = presets();
    for (const picojson::value& preset : listOf(top, "testPresets")) {
        if (member(preset, "configurePreset") != "asan") continue;
        ++checked;
        const picojson::value& environment = preset.get("environment");
        for (const char* options : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
            EXPECT_TRUE(contains(member(environment, options), "halt_on_error=1")) << options;
    }
    EXPECT_EQ(checked, 1);
}

TEST(SanitizerSettings, TheTestCommandHaltsOnTheFirstErrorBeforeAnythingRuns) {
    const std::string script = sourceFile("scripts/test");
    // The leading newline matches ctest only at the start of a line, not where it is indented or
    // mentioned within a comment.
    const size_t firstRun = script.find("\nctest ");
    ASSERT_NE(firstRun, std::string::npos);
    for (const char* options : {"export ASAN_OPTIONS=", "export UBSAN_OPTIONS="}) {
        const size_t set = script.find(options);
        ASSERT_NE(set, std::string::npos) << options;
        EXPECT_LT(set, firstRun) << options << " is set before ctest and the fuzzers run";
        // Cuts out the export line alone, so that halt_on_error=1 elsewhere in the script cannot
        // satisfy the check. The assertion above keeps substr from throwing on a missing export.
        const std::string line = script.substr(set, script.find('\n', set) - set);
        EXPECT_TRUE(contains(line, "halt_on_error=1")) << line;
    }
}

}  // namespace
