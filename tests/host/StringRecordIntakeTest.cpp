// Master data carried in string arrays: layouts, counted lists, raid state, friend party.
#include "HostTest.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"

namespace host_test {
namespace {

using StringRecordIntakeTest = HostTest;

TEST_F(StringRecordIntakeTest, EachElementGoesUnderItsKey) {
    // The table is held as the address of the global pointer and read only after the push, because
    // the array may not exist before it.
    struct Layout {
        void (*push)(const HostStringArray&);
        engine::Array* const* table;
        std::vector<std::string> keys;
    };
    const Layout layouts[] = {
        {&nativeAddMSkill, &i_input_m_skill, {"chara_number", "id", "name", "about", "type", "skill_recast_time"}},
        {&nativeAddMSkillDetail,
         &i_input_m_skill_detail,
         {"skill_id", "timing", "target", "target_attr", "effect", "value", "value2", "time_value"}},
        {&nativeAddMBullet,
         &i_input_mbullet,
         {"enemy_party_id", "shoot_time", "shoot_pos_x", "move_type", "attr", "enemy_id", "side", "arg1", "arg2",
          "arg3"}},
    };
    for (const Layout& layout : layouts) {
        HostStringArray values;
        // Every position gets its own text, so two swapped keys are noticed: "name" is at index 2
        // of the skill layout and must read "v2".
        for (size_t i = 0; i < layout.keys.size(); ++i) values.push_back("v" + std::to_string(i));
        layout.push(values);
        layout.push(values);
        ASSERT_NE(*layout.table, nullptr);
        ASSERT_EQ((*layout.table)->count(), 2u) << "repeated calls append";
        // Looks at the second record, which shows that a repeated call builds a complete record of
        // its own.
        const engine::Dictionary* record = recordAt(*layout.table, 1);
        ASSERT_NE(record, nullptr);
        // Catches keys that the layout does not list: a skill record has exactly 6, a detail
        // record 8 and a bullet record 10.
        EXPECT_EQ(record->count(), layout.keys.size());
        for (size_t i = 0; i < layout.keys.size(); ++i) EXPECT_EQ(textOf(record, layout.keys[i]), "v" + std::to_string(i));
    }
}

TEST_F(StringRecordIntakeTest, MissingAndNullElementsLeaveTheirKeysAbsent) {
    // Four of six elements, the third null. The null costs only its own key and shifts nothing, so
    // index 3 still lands under "about"; the two missing at the end leave "type" and
    // "skill_recast_time" out.
    nativeAddMSkill({"0", "101", std::nullopt, "about"});
    nativeAddMSkill({"1", "102", "name", "about", "1", "10", "extra", "more"});
    const engine::Dictionary* shortRecord = recordAt(i_input_m_skill, 0);
    EXPECT_EQ(textOf(shortRecord, "id"), "101");
    EXPECT_EQ(textOf(shortRecord, "name"), "<absent>");
    EXPECT_EQ(textOf(shortRecord, "about"), "about");
    EXPECT_EQ(textOf(shortRecord, "type"), "<absent>");
    EXPECT_EQ(textOf(shortRecord, "skill_recast_time"), "<absent>");
    EXPECT_EQ(recordAt(i_input_m_skill, 1)->count(), 6u) << "elements beyond the layout are ignored";

    // An empty array is still a record: the table grows by one dictionary without keys, so record
    // positions keep matching the order of the calls.
    nativeAddMBullet({});
    ASSERT_EQ(i_input_mbullet->count(), 1u);
    EXPECT_EQ(recordAt(i_input_mbullet, 0)->count(), 0u);
}

// The first array fills the record's own keys by position, and the counted strings go together
// into one nested array under a single key.
TEST_F(StringRecordIntakeTest, CountedListsTakeCountStringsInOrder) {
    nativeAddMEnemyMove({"5", "2"}, 3, {"1.5", "2", "x"});
    nativeAddMEnemyPartyGroup({"12"}, 2, {"101", "102"});
    const engine::Dictionary* move = recordAt(i_input_m_enemy_move, 0);
    EXPECT_EQ(textOf(move, "id"), "5");
    EXPECT_EQ(textOf(move, "rank"), "2");
    EXPECT_EQ(textsOf(move->get<engine::Array>("arg")), (std::vector<std::string>{"1.5", "2", "x"}));
    const engine::Dictionary* group = recordAt(i_input_m_enemy_party_group, 0);
    EXPECT_EQ(textOf(group, "id"), "12");
    EXPECT_EQ(textsOf(group->get<engine::Array>("enemy_party_id")), (std::vector<std::string>{"101", "102"}));
}

// The count acts as an upper limit held between 0 and the array's size: 5 with two strings takes
// two, -3 takes none.
TEST_F(StringRecordIntakeTest, CountedListsWithABadCount) {
    struct Case {
        int count;
        HostStringArray strings;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {-3, {"1", "2"}, {}},                                     // negative: nothing taken
        {5, {"1", "2"}, {"1", "2"}},                              // beyond the array: what is there
        {1, {"1", "2"}, {"1"}},                                   // fewer: the first ones
        {3, {"1", std::nullopt, "3"}, {"1", "", "3"}},            // null keeps its place as empty text
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        nativeAddMEnemyPartyGroup({"1"}, c.count, c.strings);
        // The cases all add to one table, so the record just pushed is the last one.
        const engine::Dictionary* group = recordAt(i_input_m_enemy_party_group, i_input_m_enemy_party_group->count() - 1);
        EXPECT_EQ(textsOf(group->get<engine::Array>("enemy_party_id")), c.expected);
    }
}

// Raid state is a single dictionary and not a table of records, so a second call replaces the
// values in place and pointers to it stay valid.
TEST_F(StringRecordIntakeTest, RaidStateIsOneDictionaryOverwritten) {
    nativeAddMRaidStates({"1", "2", "3"});
    engine::Dictionary* first = i_input_m_raid_states;
    nativeAddMRaidStates({"10", "20", "30"});
    // Compares the pointers themselves, and must hold before the reads below, which all go through
    // the old pointer.
    ASSERT_EQ(i_input_m_raid_states, first);
    EXPECT_EQ(textOf(first, "guild_id"), "10");
    EXPECT_EQ(textOf(first, "enemy_id"), "20");
    EXPECT_EQ(textOf(first, "start_hp"), "30");

    // A null element and a missing one both remove the key, so "20" and "30" from the call before
    // do not linger. nativeSetEnemyBallParam differs: there an absent element keeps the old value.
    nativeAddMRaidStates({"11", std::nullopt});
    EXPECT_EQ(textOf(first, "guild_id"), "11");
    EXPECT_EQ(textOf(first, "enemy_id"), "<absent>") << "the latest call says there is no value";
    EXPECT_EQ(textOf(first, "start_hp"), "<absent>");
}

// A complete member of twelve elements with only index 10, the nt_skill text, left to the caller.
// Index 11 is the voice id, so a null nt_skill also tests that the element after it keeps its key.
HostStringArray friendMember(std::optional<std::string> ntSkill) {
    return {"1001", "2", "300", "120", "40", "1", "st", "sd", "77", "88", std::move(ntSkill), "5"};
}

TEST_F(StringRecordIntakeTest, FriendPartyMembersAppendWithTheirKeys) {
    nativeAddMFriendParty(friendMember(std::nullopt));
    // A single element makes a member that has only "card_id". It is appended like any other and
    // "-1" gets no special treatment, so it keeps its place in the party.
    nativeAddMFriendParty({"-1"});
    engine::Array* party = GameData::sharedGameData()->friendParty;
    ASSERT_NE(party, nullptr);
    ASSERT_EQ(party->count(), 2u);
    const engine::Dictionary* member = recordAt(party, 0);
    const std::pair<const char*, const char*> expected[] = {
        {"card_id", "1001"}, {"attr", "2"},        {"hp", "300"},       {"ap", "120"},
        {"rp", "40"},        {"type", "1"},        {"skill_type", "st"}, {"skill_data", "sd"},
        {"user_id", "77"},   {"p_id", "88"},       {"voice_id", "5"},   {"nt_skill", "<absent>"}};
    for (const auto& [key, text] : expected) EXPECT_EQ(textOf(member, key), text) << key;
    EXPECT_EQ(textOf(recordAt(party, 1), "card_id"), "-1");
    EXPECT_EQ(recordAt(party, 1)->count(), 1u);
}

// The text is parsed as JSON and kept only when the result is an array with something in it. "[1"
// does not parse, an object or a bare text is the wrong type, and "[null]" counts as empty. In
// every refused case the member is still appended, just without the key.
TEST_F(StringRecordIntakeTest, NtSkillIsKeptOnlyAsANonEmptyArray) {
    const std::pair<const char*, bool> cases[] = {
        {"[]", false}, {"", false}, {"{}", false}, {R"({"a":"1"})", false}, {"[null]", false},
        {"[1", false}, {R"("text")", false}, {R"([{"skill_id":"5"}])", true}, {"[7]", true},
    };
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        nativeAddMFriendParty(friendMember(text));
        const engine::Dictionary* member = recordAt(GameData::sharedGameData()->friendParty,
                                                    GameData::sharedGameData()->friendParty->count() - 1);
        // The typed read finds only an array, while hasKey also notices a value of another type
        // left under the key, so both are checked.
        auto* skills = member->get<engine::Array>("nt_skill");
        EXPECT_EQ(skills != nullptr, stored);
        EXPECT_EQ(member->hasKey("nt_skill"), stored);
    }
    // Nine cases were pushed, so index 8 is the member made from "[7]". The JSON number 7 reads
    // back as text with six decimals, "7.000000".
    const engine::Dictionary* last = recordAt(GameData::sharedGameData()->friendParty, 8);
    EXPECT_EQ(textsOf(last->get<engine::Array>("nt_skill")), std::vector<std::string>{"7.000000"});
}

}  // namespace
}  // namespace host_test
