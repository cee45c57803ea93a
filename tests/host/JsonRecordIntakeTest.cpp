// Master data carried as JSON: conversion, first-record lookups, the tutorial
// script, and what malformed or hostile JSON does.
#include <string>

#include "HostTest.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"

namespace host_test {
namespace {

using JsonRecordIntakeTest = HostTest;

// Every scalar is stored as text. Numbers get six decimals, so 7 becomes "7.000000" and 1e20 is
// written out in full, while strings keep their own spelling: the list element "2" stays "2"
// beside "1.000000".
TEST_F(JsonRecordIntakeTest, ValuesBecomeText) {
    nativeAddMEnemy(R"({"id": 7, "hp": -12.5, "big": 1e20, "rare": true, "flip": false, "name": "スライム",
                        "skill": {"count": 2, "skill_text": "a\nb"}, "list": [1, "2", [3]]})");
    ASSERT_EQ(i_input_m_enemy->count(), 1u);
    const engine::Dictionary* enemy = recordAt(i_input_m_enemy, 0);
    EXPECT_EQ(textOf(enemy, "id"), "7.000000");
    // Readers that want an integer still get 7, since the conversion stops at the decimal point.
    EXPECT_EQ(enemy->stringForKey("id")->intValue(), 7);
    EXPECT_EQ(textOf(enemy, "hp"), "-12.500000");
    EXPECT_EQ(textOf(enemy, "big"), "100000000000000000000.000000");
    EXPECT_EQ(textOf(enemy, "rare"), "true");
    // The word "true" has no leading digits and reads as 0, so a JSON boolean cannot be tested
    // through intValue().
    EXPECT_EQ(enemy->stringForKey("rare")->intValue(), 0);
    EXPECT_EQ(textOf(enemy, "flip"), "false");
    EXPECT_EQ(textOf(enemy, "name"), "スライム");
    const engine::Dictionary* skill = enemy->get<engine::Dictionary>("skill");
    EXPECT_EQ(textOf(skill, "count"), "2.000000");
    EXPECT_EQ(textOf(skill, "skill_text"), "a\nb");
    const engine::Array* list = enemy->get<engine::Array>("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(list->at<engine::String>(0)->getText(), "1.000000");
    EXPECT_EQ(list->at<engine::String>(1)->getText(), "2");
    EXPECT_EQ(textsOf(list->at<engine::Array>(2)), std::vector<std::string>{"3.000000"});
}

// Pairs each entry point with the address of its table pointer rather than its value, because the
// table may not exist until the first push creates it.
TEST_F(JsonRecordIntakeTest, EachObjectTableAppends) {
    for (auto [push, table] : {std::pair{&nativeAddMGameStage, &i_input_m_game_stage},
                               std::pair{&nativeAddMEnemy, &i_input_m_enemy},
                               std::pair{&nativeAddMEnemyParty, &i_input_m_enemy_party},
                               std::pair{&nativeAddMGameConfig, &i_input_m_game_config}}) {
        push(R"({"id":"1"})");
        push(R"({"id":"2"})");
        ASSERT_NE(*table, nullptr);
        ASSERT_EQ((*table)->count(), 2u);
        EXPECT_EQ(textOf(recordAt(*table, 1), "id"), "2");
    }
}

TEST_F(JsonRecordIntakeTest, LookupsTakeTheFirstRecord) {
    nativeAddMGameStage(R"({"world_no":"1","stage_no":"2"})");
    nativeAddMGameStage(R"({"world_no":"9","stage_no":"9"})");
    EXPECT_EQ(textOf(host::firstRecord(i_input_m_game_stage), "world_no"), "1");

    nativeAddMEnemy(R"({"id":"3","hp":"10"})");
    nativeAddMEnemy(R"({"id":5,"hp":"first"})");
    nativeAddMEnemy(R"({"id":"5","hp":"second"})");
    // The key is compared as an integer: the JSON number 5, stored as "5.000000", matches 5 and
    // wins over the later record whose id is the text "5".
    EXPECT_EQ(textOf(host::findFirstRecord(i_input_m_enemy, "id", 5), "hp"), "first");
    EXPECT_EQ(host::findFirstRecord(i_input_m_enemy, "id", 4), nullptr);
    // An absent key is not treated as 0, so searching for 0 finds nothing.
    EXPECT_EQ(host::findFirstRecord(i_input_m_enemy, "missing_key", 0), nullptr);
    EXPECT_EQ(host::findFirstRecord(nullptr, "id", 5), nullptr);
    EXPECT_EQ(host::firstRecord(nullptr), nullptr);
    EXPECT_EQ(host::firstRecord(i_input_m_game_config), nullptr);
}

TEST_F(JsonRecordIntakeTest, ASecondTutorialScriptReplacesTheFirst) {
    nativeAddMTutorialCommand(R"([[{"cmd_id":"1"},{"cmd_id":"2"}]])");
    // Kept to show that a new script refills the same array object, so pointers to the table stay
    // valid across a replacement.
    engine::Array* table = i_input_m_tutorial_command;
    // The entries of a script can also be records that map a key such as "1" to a command list.
    nativeAddMTutorialCommand(R"([{"1":[{"cmd_id":"7"}]}, {"2":[]}])");
    ASSERT_EQ(i_input_m_tutorial_command, table);
    ASSERT_EQ(table->count(), 2u);
    const engine::Dictionary* byStage = table->at<engine::Dictionary>(0);
    ASSERT_NE(byStage, nullptr);
    EXPECT_EQ(textOf(recordAt(byStage->get<engine::Array>("1"), 0), "cmd_id"), "7");

    // An empty array is a valid script and clears the table, unlike refused text, which leaves it
    // as it was.
    nativeAddMTutorialCommand("[]");
    EXPECT_EQ(table->count(), 0u);
}

// Hostile or malformed text: the table exists afterwards and keeps only what it had.
TEST_F(JsonRecordIntakeTest, RejectedJsonAddsNothing) {
    const std::string deep(100000, '[');
    // Correctly closed, but 101 levels deep: one more than the deepest nesting accepted.
    const std::string tooDeep = std::string(101, '[') + std::string(101, ']');
    // One bracket and 100 braces also make 101 levels, so arrays and objects share one limit. A
    // brace directly inside a brace is not valid JSON either.
    const std::string objectsTooDeep = "[" + std::string(100, '{') + std::string(100, '}') + "]";
    // Well formed apart from its 200000 levels, so refusing it depends on the depth limit and not
    // on a syntax error; recursion without a limit could exhaust the stack.
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 200000; ++i) text += R"({"a":)";
        return text + "1" + std::string(200000, '}');
    }();
    // One bad value refuses the whole text: a null inside a list, a number too large for a double
    // such as 1e999, or half of a surrogate pair. The last entry gives its length, 11, explicitly
    // so that the zero byte before the closing brace stays part of the text.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        R"({"id":"1",})",
        R"({"id":"1"} trailing)",
        R"({"id":"1"}{"id":"2"})",
        R"({"id":null})",
        R"({"list":[1,null]})",
        "null",
        R"({"hp":1e999})",
        R"({"hp":-1e999})",
        R"({"s":"\ud800"})",
        deep,
        tooDeep,
        deepObject,
        objectsTooDeep,
        R"([{"id":"1"}])",   // an array where a record is expected
        R"("id")",
        "12",
        "true",
        std::string("{\"id\":\"1\"\0}", 11),
    };
    nativeAddMGameStage(R"({"id":"kept"})");
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        nativeAddMGameStage(text);
        nativeAddMEnemy(text);
        ASSERT_EQ(i_input_m_game_stage->count(), 1u);
        EXPECT_EQ(textOf(recordAt(i_input_m_game_stage, 0), "id"), "kept");
        ASSERT_NE(i_input_m_enemy, nullptr) << "the table is created all the same";
        EXPECT_EQ(i_input_m_enemy->count(), 0u);
    }
}

TEST_F(JsonRecordIntakeTest, NestingUpToOneHundredLevelsIsAccepted) {
    // Two objects and 98 arrays make exactly 100 levels. The key "[b{" and the innermost string
    // hold brackets, braces and an escaped quote that must not count as nesting; counting them
    // would push the text over the limit.
    const std::string nested = R"({"a":{"[b{":)" + std::string(98, '[') + R"("]]}\"")" + std::string(98, ']') + "}}";
    nativeAddMGameConfig(nested);
    ASSERT_EQ(i_input_m_game_config->count(), 1u);
}

TEST_F(JsonRecordIntakeTest, ARejectedTutorialScriptKeepsThePreviousOne) {
    nativeAddMTutorialCommand(R"([[{"cmd_id":"1"}]])");
    // The first and last texts are valid JSON but not arrays, which a script has to be; the others
    // fail on a null, an overflowing number and a missing bracket. None may clear the script
    // already stored.
    for (const char* text : {R"({"1":[]})", "[null]", "[1e999]", "[", R"("script")"}) {
        SCOPED_TRACE(text);
        nativeAddMTutorialCommand(text);
        ASSERT_EQ(i_input_m_tutorial_command->count(), 1u);
    }
    nativeEnd();
    // With no earlier script to keep, refused text still leaves an empty table, so readers find an
    // array and not null.
    nativeAddMTutorialCommand("not json");
    ASSERT_NE(i_input_m_tutorial_command, nullptr);
    EXPECT_EQ(i_input_m_tutorial_command->count(), 0u);
}

}  // namespace
}  // namespace host_test
