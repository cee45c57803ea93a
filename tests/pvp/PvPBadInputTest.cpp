// Friend party data the host should not send: none at all, records without
// keys, text where numbers belong, numbers at the int limits, members that
// are never drawn or stand in the same slot. Each battle still comes to its
// end and hands the result over; nothing crashes or waits forever.
#include <optional>
#include <string>
#include <vector>

#include "combat/MyStates.h"
#include "engine/base/MessageBox.h"
#include "presentation/OutlinedLabel.h"
#include "pvp/PvPBattle.h"
#include "PvPFixture.h"

namespace pvp_test {
namespace {

using quest_test::hostMessages;

constexpr const char* kIntMax = "2147483647";
constexpr const char* kIntMin = "-2147483648";

// card_id, attr, hp, ap, rp, type, skill_type, skill_data, user_id, p_id, nt_skill, voice_id
HostStringArray record(std::optional<std::string> card, std::optional<std::string> hp, std::optional<std::string> ap,
                       std::optional<std::string> rp, std::optional<std::string> type,
                       std::optional<std::string> slot = std::nullopt) {
    return {card, "1", hp, ap, rp, type, "", "", std::nullopt, slot, "not json", std::nullopt};
}

struct BadParty {
    const char* name;
    std::vector<HostStringArray> records;
    int sideHp;  // each side's total at the start
    // The fight ends only by the player's volleys: a finger goes on the rivals.
    bool needsTheFinger = false;
};

class PvPBadInputTest : public PvPTest, public ::testing::WithParamInterface<BadParty> {
protected:
    // Holds a finger on the first living rival in the scene.
    void holdOnALivingRival() {
        for (const auto& rival : battle->side(false)) {
            if (!rival->isInScene() || !(rival->hp > 0)) continue;
            if (battle->touchTarget.get() == rival.get()) return;
            touchEnded({});
            touchBegan(centreOf(*rival));
            return;
        }
    }
};

TEST_P(PvPBadInputTest, TheBattleStillEndsAndHandsTheResultOver) {
    const BadParty& party = GetParam();
    for (const HostStringArray& values : party.records) nativeAddMFriendParty(values);
    startBattle();
    EXPECT_EQ(battle->getNowHP(true), party.sideHp);
    EXPECT_EQ(battle->getNowHP(false), party.sideHp);
    EXPECT_EQ(battle->allyStatus->hp, static_cast<float>(party.sideHp));
    runOpening();

    for (int i = 0; i < 3000 && battle->battleState != PvPBattle::kFinished; ++i) {
        if (party.needsTheFinger) holdOnALivingRival();
        frames(1);
    }
    ASSERT_EQ(battle->battleState, PvPBattle::kFinished);
    EXPECT_TRUE(battle->getNowHP(true) <= 0 || battle->getNowHP(false) <= 0);

    touchEnded({});
    engine::MessageBox::clearRecorded();
    tapCloseButton();
    EXPECT_EQ(hostMessages("setResultUrl").size(), 1u);
    EXPECT_EQ(hostMessages("endActivity"), std::vector<std::string>{"endActivity"});
}

INSTANTIATE_TEST_SUITE_P(
    Parties, PvPBadInputTest,
    ::testing::Values(
        BadParty{"NoFriendParty", {}, 0},
        BadParty{"OnlyEmptySlots", {record("-1", "900", "800", "0", "1"), record("-1", "900", "800", "0", "0")}, 0},
        BadParty{"RecordsOfNulls", {HostStringArray(12), HostStringArray(12)}, 0},
        BadParty{"RecordsCutShort", {{"7", "2", "800"}, {"8", "3", "600"}}, 1400},
        BadParty{"TextWhereNumbersBelong", {record("7", "lots", "strong", "-", "leader")}, 0},
        BadParty{"NoAttackValueOrKind", {record("7", "700", std::nullopt, std::nullopt, std::nullopt)}, 700},
        BadParty{"OnlyMembersNeverDrawn", {record("7", "900", "800", "0", "4"), record("8", "900", "800", "0", "4")},
                 1800},
        BadParty{"NumbersAtTheIntLimits",
                 {record("7", kIntMax, kIntMax, kIntMin, "1"), record("8", "1", kIntMin, kIntMax, "0", kIntMax),
                  record(kIntMin, "100", "3000", "0", "0", kIntMin)},
                 2147483647},
        BadParty{"TwoMembersInOneSlot",
                 {record("7", "900", "800", "0", "0", "1"), record("8", "900", "800", "0", "0", "1")},
                 1800,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pvp_test
