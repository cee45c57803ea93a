// The result report: the hand-over at the end of a real battle (the masked
// log line, then the closing commands with the real URL), every collected
// value under its key in its order, and the listed cases of the URL.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

using Command = std::pair<std::string, std::string>;

// Checks the result URL in two ways. Some tests play a battle to its end screen, tap it and read
// what the host was sent; the others start a battle, set its values and ask getResultUrl directly
// through resultUrl. The party built from friend records decides the hit points, the assists and
// the damage keys per member, so the tests choose kinds and ids with care. Whole URLs are compared
// where the order of the keys matters, and fragments elsewhere.
constexpr int kLeaderKind = 1;
constexpr int kSmallMemberKind = 0;
constexpr int kLargeMemberKind = 2;
constexpr int kLargePassiveMemberKind = 3;
constexpr int kSupportKind = 4;

// A friend party record with a user id and a member id where given.
HostStringArray member(int cardId, int kind, int hp, std::optional<std::string> userId, std::optional<int> memberId) {
    HostStringArray record = friendRecord(cardId, 1, hp, 100, 30, kind);
    // Slot 8 is the user id, written even when it is absent; an assist without one is reported as
    // -1. Slot 9, the member id, keeps what friendRecord put there unless one is given.
    record[8] = std::move(userId);
    if (memberId) record[9] = std::to_string(*memberId);
    return record;
}

engine::Dictionary* dropRecord(const std::string& id, const std::string& category) {
    auto* drop = engine::Dictionary::create();
    drop->setObject(engine::String::create(id), "drop_id");
    drop->setObject(engine::String::create(category), "drop_category_id");
    return drop;
}

std::string resultUrl(const QuestBattle& battle, bool cleared) { return battle.getResultUrl(cleared)->getText(); }

// The commands from the result log line on, in the order they were sent;
// the touch log lines of the taps are left out.
std::vector<Command> handOverCommands() {
    std::vector<Command> commands;
    for (const engine::MessageBox::Entry& entry : engine::MessageBox::recorded()) {
        const bool logLine = entry.title == host::command::kBattleLogAppend;
        const bool resultLine = logLine && entry.message.starts_with("[ResultURL]");
        // Nothing is kept until the result line appears; after that every command other than a log
        // line is kept. A second result line would be kept as well, so handing over twice shows up
        // as a longer list.
        if (resultLine || (!commands.empty() && !logLine)) commands.emplace_back(entry.title, entry.message);
    }
    return commands;
}

class ResultUrlTest : public PhaseTest {
protected:
    // Clears stage after stage until the quest is cleared, then taps the end screen.
    void clearEveryStageAndTapTheEnd(QuestBattle& battle) {
        // One pass per stage. If a stage neither clears the quest nor leads to another within the
        // frame limit, the assertion returns and the loop cannot run forever.
        while (!battle.phase.questCleared) {
            runToTapPhase(battle);
            killEnemies(battle);
            // Remembered before more frames run, because the wait notices the next stage by its
            // changed number. The last stage has no successor and ends the wait through
            // questCleared.
            const int stageNo = battle.stage.stageNo;
            ASSERT_GT(framesUntil([&] { return battle.phase.questCleared || battle.stage.stageNo != stageNo; }), 0);
        }
        // The end menu comes some frames after the clear, and the tap counts only once it is
        // there.
        ASSERT_GT(framesUntil([&] { return battle.hud.endMenu != nullptr; }), 0);
        tap(100, 800);
    }
};

TEST_F(ResultUrlTest, AClearedBattleLogsTheMaskedUrlThenHandsOverTheRealOneOnce) {
    // The key holds characters that are special in a query, to show that it is written as it
    // stands and that the mask covers all of it, not just the part before the first "&".
    nativeSetChkKey("k&ey=1#x");
    addFriend(101, 1, 1000, 100, 30, kLeaderKind);
    nativeAddMFriendParty(member(102, kLargeMemberKind, 500, "名前&x", 12));
    nativeAddMFriendParty(member(103, kLargePassiveMemberKind, 300, std::nullopt, std::nullopt));
    addEnemy(kEnemyX, 500);
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":20");
    // The category texts come out encoded, "a&b c" as a%26b%20c, while send_url is appended
    // unchanged because it is a piece of query itself.
    addStage({kFirstPartyId}, ",\"area_category\":\"a&b c\",\"sub_category\":\"東\",\"send_url\":\"ev=5&x=1\"");
    QuestBattle& battle = startBattle();
    clearEveryStageAndTapTheEnd(battle);

    // my_hp is the party's sum, 1000 + 500 + 300. The two large members are the assists, the
    // second without a user id. Only the member with id 12 gets a chara_d key, as the other has no
    // member id.
    const std::string url =
        "[domain]/battleResult/update?world_no=1&stage_no=1&area_category=a%26b%20c&battle_result=1&is_clear=1"
        "&get_exp=40&get_coin=370&max_combo=0&chk_key=k&ey=1#x&drop_0=300&drop_0_category_id=1"
        "&assist1=%E5%90%8D%E5%89%8D%26x&assist2=-1"
        "&all_damage=0&attr_1_damage=0&attr_2_damage=0&attr_3_damage=0&attr_4_damage=0&attr_5_damage=0"
        "&total_counter=0&all_charge=0&sub_category=%E6%9D%B1&my_hp=1800&my_all_damage=0&count_continue=0"
        "&chara_d_12=0&ev=5&x=1&illegality=0&last_stage=2";
    std::string logged = url;
    logged.replace(logged.find("k&ey=1#x"), 8, "***");
    // The order is part of the check: the log line first, then the dispatch flag, the URL and last
    // the command that ends the activity.
    const std::vector<Command> expected = {{"battleLogAppend", "[ResultURL]" + logged},
                                           {"setDispatchFlag", "true"},
                                           {"setResultUrl", url},
                                           {"endActivity", "endActivity"}};
    EXPECT_EQ(handOverCommands(), expected);
    // The lists were just found equal, so looking at the expected line also covers the one sent.
    EXPECT_EQ(expected[0].second.find("k&ey"), std::string::npos) << "the check key never reaches the log";

    // A second tap at another spot, with frames to act on it, must add nothing to the commands.
    tap(500, 200);
    frames(2);
    EXPECT_EQ(handOverCommands(), expected) << "the result is handed over once";
}

TEST_F(ResultUrlTest, EveryCollectedValueIsWrittenUnderItsKeyInOrder) {
    nativeSetChkKey("check");
    nativeAddMRaidStates({"7", "88", "4321"});
    addFriend(101, 1, 1000, 100, 30, kLeaderKind);
    nativeAddMFriendParty(member(102, kSmallMemberKind, 400, "u2", 21));
    nativeAddMFriendParty(member(103, kSupportKind, 400, "u3", 31));
    addEnemy(kEnemyX, 500);
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":20");
    // The stage record is written by hand with the group id alone, so stage numbers, categories
    // and send_url are truly absent. The party group must then be added by hand too.
    nativeAddMGameStage("{\"enemy_party_group_id\":1}");
    addPartyGroup(kGroupId, {std::to_string(kFirstPartyId)});
    QuestBattle& battle = startBattle();

    // No frame runs from here to the URL, so the battle cannot change the values set below.
    battle.results.expTotal = 1200;
    battle.results.coinTotal = 340;
    battle.drops->addObject(dropRecord("10200000", "0"));
    battle.drops->addObject(dropRecord("300", "1"));
    // raid_hp reports this value: neither the 4321 given by the host nor 1000 less the damage of
    // 15.
    battle.stage.raidStartHp = 1000;
    battle.results.totalDamage = 15;
    // Elements count from 1 in the keys and from 0 in the array: attr_1_damage is
    // elementDamage[0].
    for (uint64_t element = 1; element <= 5; ++element) battle.results.elementDamage[element - 1] = element;
    battle.results.counterAttackCount = 3;
    battle.results.memberSkillUses = 1;
    battle.results.chargeTotal = 9;
    // The URL cuts the fraction off: 777.9 is written as 777, not 778.
    battle.playerStatus->setHP(777.9f);
    battle.results.damageTakenTotal = 623;
    battle.results.continueCount = 2;
    // Index 1 is the member after the leader, with member id 21. The value is above 4294967295, so
    // it would be mangled if any step on the way to the URL used 32 bits.
    static_cast<CharaSprite*>(battle.partyMembers->objectAtIndex(1))->damageDealt = 5000000000ull;
    // A battle that is not cleared reports the stage before the current one: 3 - 1 gives
    // last_stage=2.
    battle.stage.stageNo = 3;

    EXPECT_EQ(resultUrl(battle, false),
              "[domain]/battleResult/update?world_no=-1&stage_no=-1&battle_result=0&is_clear=0"
              "&get_exp=1200&get_coin=340&max_combo=0&chk_key=check"
              "&drop_0=10200000&drop_0_category_id=0&drop_1=300&drop_1_category_id=1"
              "&raid_guild=7&raid_id=88&raid_hp=1000&all_damage=15"
              "&attr_1_damage=1&attr_2_damage=2&attr_3_damage=3&attr_4_damage=4&attr_5_damage=5"
              "&total_counter=3&memberskill_used=1&all_charge=9&sub_category=-1&my_hp=777&my_all_damage=623"
              "&count_continue=2&chara_d_21=5000000000&illegality=0&last_stage=2")
        << "no stage numbers and no sub-category give -1, no area category and no send_url leave their keys "
           "out; the support member is no party character; the leader has no member id";
}

TEST_F(ResultUrlTest, TheTutorialHasItsOwnPathAndNoAssists) {
    nativeSetGameType(1);
    addStandardParties();
    // A large member with a user id would be an assist in a normal battle, so the missing key is
    // due to the tutorial alone.
    nativeAddMFriendParty(member(102, kLargeMemberKind, 500, "u2", 12));
    addStage({kFirstPartyId});
    QuestBattle& battle = startBattle();
    // No stage has been played; the argument alone makes the URL report a win.
    const std::string url = resultUrl(battle, true);
    EXPECT_TRUE(url.starts_with("[domain]/tutorial/battleResult?world_no=1&stage_no=1&battle_result=1")) << url;
    EXPECT_EQ(url.find("assist"), std::string::npos) << url;
}

TEST_F(ResultUrlTest, AssistsAreNumberedFromOneAmongTheFirstSevenRecords) {
    // The leader takes slot 0, so the records below fill slots 1 to 8 and the first seven end at
    // slot 6. Assists are numbered by their own count, not by slot: the large members in slots 2
    // and 5 become assist1 and assist2.
    addFriend(101, 1, 1000, 100, 30, kLeaderKind);
    nativeAddMFriendParty(member(102, kSmallMemberKind, 100, "small", 2));
    nativeAddMFriendParty(member(103, kLargeMemberKind, 100, "first", 3));
    nativeAddMFriendParty(member(104, kSmallMemberKind, 100, "small2", 4));
    nativeAddMFriendParty(member(105, kSupportKind, 100, "support", 5));
    nativeAddMFriendParty(member(106, kLargePassiveMemberKind, 100, "second", 6));
    // Card id -1 with no hit points is an empty place. It has an assisting kind and a user id on
    // purpose, so that neither of these can be what keeps it out.
    nativeAddMFriendParty(member(-1, kLargeMemberKind, 0, "empty", std::nullopt));
    // This record and the next would be assist3 and assist4 if the search went past slot 6.
    nativeAddMFriendParty(member(108, kLargeMemberKind, 100, "eighth", 8));
    nativeAddMFriendParty(member(109, kLargeMemberKind, 100, "ninth", 9));
    addEnemy(kEnemyX, 500);
    addParty(kFirstPartyId, {0, kEnemyX, 0}, ",\"bullet_ap\":20");
    addStage({kFirstPartyId});
    QuestBattle& battle = startBattle();
    const std::string url = resultUrl(battle, true);
    EXPECT_NE(url.find("&max_combo=0&chk_key=&assist1=first&assist2=second&all_damage=0"), std::string::npos)
        << "slots 2 and 5 assist; small, support and empty members do not; slots 7 and 8 are not looked at: "
        << url;
}

TEST_F(ResultUrlTest, AChallengeWritesItsTimeLeftWithThreeDecimals) {
    addStandardParties();
    addStage({kFirstPartyId}, ",\"area_category\":3,\"sub_category\":0,\"time_limit_sec\":12.5");
    QuestBattle& battle = startBattle();
    // No frame has run since the start, so the full 12.5 s are left and are padded to 12.500.
    EXPECT_NE(resultUrl(battle, false).find("&my_all_damage=0&limit_time=12.500&count_continue=0"),
              std::string::npos);
    EXPECT_EQ(resultUrl(battle, false).find("drop_"), std::string::npos) << "no drops, no drop keys";
    // The time limit itself stays as it is; dropping the mode flag is enough to remove the key.
    battle.phase.challengeMode = false;
    EXPECT_EQ(resultUrl(battle, false).find("limit_time"), std::string::npos);
}

TEST_F(ResultUrlTest, ClearingThreeStagesReportsLastStageFour) {
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId, kFirstPartyId});
    QuestBattle& battle = startBattle();
    clearEveryStageAndTapTheEnd(battle);
    const std::vector<std::string> urls = hostMessages(host::command::kSetResultUrl);
    // Exactly one URL, so urls[0] below is the one from the end of the battle.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("&battle_result=1&is_clear=1&"), std::string::npos) << urls[0];
    // A cleared battle reports the stage after the last one played: 3 + 1 = 4.
    EXPECT_TRUE(urls[0].ends_with("&illegality=0&last_stage=4")) << urls[0];
    EXPECT_NE(urls[0].find("&drop_0=300&drop_0_category_id=1&drop_1=300&drop_1_category_id=1"
                           "&drop_2=300&drop_2_category_id=1&all_damage="),
              std::string::npos)
        << "each stage's coin drop: " << urls[0];
}

TEST_F(ResultUrlTest, FallingInTheThirdStageReportsLastStageTwo) {
    // With no price for a continue the fall ends the battle at once.
    nativeSetConsumeGmemory(-1);
    addStandardParties();
    addStage({kFirstPartyId, kSecondPartyId, kFirstPartyId});
    QuestBattle& battle = startBattle();
    // Leaves the battle at the start of stage 3, with two stages cleared.
    for (int stage = 1; stage <= 2; ++stage) {
        runToTapPhase(battle);
        killEnemies(battle);
        ASSERT_GT(framesUntil([&] { return battle.stage.stageNo == stage + 1; }), 0);
    }
    // The party falls during stage 3, in the enemies' skill phase, before any tap phase of that
    // stage.
    ASSERT_GT(framesUntil([&] { return battle.phase.battlePhase == phase::kEnemySkillTime; }), 0);
    battle.playerStatus->setHP(0);
    ASSERT_GT(framesUntil([&] { return battle.hud.endMenu != nullptr; }), 0);
    tap(100, 800);
    const std::vector<std::string> urls = hostMessages(host::command::kSetResultUrl);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("&battle_result=0&is_clear=0&"), std::string::npos) << urls[0];
    EXPECT_NE(urls[0].find("&my_hp=0&"), std::string::npos) << urls[0];
    // The lost battle counts back from the stage it fell in, 3 - 1 = 2, where a cleared one counts
    // forward.
    EXPECT_TRUE(urls[0].ends_with("&last_stage=2")) << urls[0];
}

}  // namespace
}  // namespace quest_test
