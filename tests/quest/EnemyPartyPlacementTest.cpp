// Where the enemies of a party stand: slots, placeholders, missing enemies and mirroring.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "EnemyPartyFixture.h"
#include "combat/EnemyStates.h"
#include "engine/base/Geometry.h"
#include "quest/QuestBattle.h"

namespace quest_test {
namespace {

// A lone enemy stands at the centre, and two stand left and right. In a party of three the first
// stands at the centre and the second at the left.
constexpr engine::Vec2 kCentre(320, 816);
constexpr engine::Vec2 kLeft(128, 866);
constexpr engine::Vec2 kRight(512, 866);
// In the cases below the first real enemy gets the front z and the ones after it the side z. A
// placeholder ahead of them has the front z too, as it uses up no place.
constexpr int kFrontZ = 151;
constexpr int kSideZ = 150;
constexpr int kPlaceholderNumber = 0;

struct PlacedEnemy {
    // 201005 gives 5 and 203007 gives 7.
    int number;  // NNN of the enemy id; 0 for a placeholder
    bool placeholder;
    engine::Vec2 position;
    int z;
    bool mirrored;
};

struct PlacementCase {
    const char* name;
    std::array<int, 3> ids;
    // The size that picks the layout, which can differ from the number of entries in `expected`: a
    // slot of -1 adds an entry but is not counted.
    int partySize;
    std::vector<PlacedEnemy> expected;
    std::vector<std::string> errors;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class EnemyPartyPlacementTest : public EnemyPartyTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(EnemyPartyPlacementTest, EnemiesTakeTheirPlaces) {
    const PlacementCase& c = GetParam();
    // Every enemy asks to be mirrored; only the right-hand one of two or three is.
    for (int id : {kEnemyX, kEnemyY}) addEnemy(id, 100, ",\"flip_flag\":1");
    // No case gives kMissingEnemy a record, so a slot with that id exercises the failed lookup.
    addParty(kFirstPartyId, c.ids, ",\"bullet_ap\":15");
    addStage({kFirstPartyId});

    QuestBattle& battle = startFirstStage();

    std::vector<EnemyStates*> enemies = enemiesOf(battle);
    // Stops the test on a size mismatch, since the loop indexes `c.expected` by the position of
    // the built enemy.
    ASSERT_EQ(enemies.size(), c.expected.size());
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE("enemy " + std::to_string(i));
        const EnemyStates& enemy = *enemies[i];
        const PlacedEnemy& expected = c.expected[i];
        EXPECT_EQ(enemy.enemyNumber, expected.number);
        EXPECT_EQ(enemy.placeholder, expected.placeholder);
        EXPECT_EQ(enemy.getPosition(), expected.position);
        EXPECT_EQ(enemy.homePosition, expected.position);
        EXPECT_EQ(enemy.getZOrder(), expected.z);
        EXPECT_EQ(enemy.getParent(), &battle);
        EXPECT_EQ(enemy.isFlipX(), expected.mirrored);
        // A horizontal scale of 0 is what keeps a placeholder from showing, although it is a child
        // of the battle with a position and a meter.
        EXPECT_EQ(enemy.getScaleX(), expected.placeholder ? 0 : 1);
        EXPECT_EQ(enemy.partySize, c.partySize);
        // The meter hangs above the enemy on the layer itself, over every enemy.
        ASSERT_NE(enemy.hpMeter.get(), nullptr);
        EXPECT_EQ(enemy.hpMeter->getParent(), &battle);
        EXPECT_EQ(enemy.hpMeter->getZOrder(), 400);
        EXPECT_EQ(enemy.hpMeter->getPosition(), expected.position + engine::Vec2(0, 75));
    }
    // The last enemy is the last one built, whichever side it stands on.
    EXPECT_EQ(battle.stage.lastEnemy, enemies.empty() ? nullptr : enemies.back());
    EXPECT_EQ(errorTitles(), c.errors);
}

// An id of 0 builds nothing, so {0, kEnemyX, 0} gives one entry. The missing id still counts, so
// the size is 3, but it does not advance the place: placeholder and kEnemyX share the centre,
// kEnemyY goes left, and nobody is mirrored because the right place stays empty. With -1 the size
// is 2, so the placeholder shares the left place with kEnemyX, and no error dialog appears.
INSTANTIATE_TEST_SUITE_P(
    Slots, EnemyPartyPlacementTest,
    ::testing::Values(
        PlacementCase{"OneEnemyInTheMiddleSlot", {0, kEnemyX, 0}, 1, {{5, false, kCentre, kFrontZ, false}}, {}},
        PlacementCase{"TwoEnemiesTheRightOneMirrored",
                      {kEnemyX, kEnemyY, 0},
                      2,
                      {{5, false, kLeft, kFrontZ, false}, {7, false, kRight, kSideZ, true}},
                      {}},
        PlacementCase{"MissingEnemyLeavesAnInvisiblePlaceholder",
                      {kMissingEnemy, kEnemyX, kEnemyY},
                      3,
                      {{kPlaceholderNumber, true, kCentre, kFrontZ, false},
                       {5, false, kCentre, kFrontZ, false},
                       {7, false, kLeft, kSideZ, false}},
                      {"エラーコード202"}},
        PlacementCase{"PlaceholderSlotDoesNotCount",
                      {-1, kEnemyX, kEnemyY},
                      2,
                      {{kPlaceholderNumber, true, kLeft, kFrontZ, false},
                       {5, false, kLeft, kFrontZ, false},
                       {7, false, kRight, kSideZ, true}},
                      {}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quest_test
