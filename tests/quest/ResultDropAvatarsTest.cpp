// The avatar drops and their picture row: avatars of categories 0 and 8 in
// drop order, a row that grows by one line per four avatars, each picture
// named by digits of its drop id, and the plus mark on category 8.
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "presentation/SpritesNode.h"
#include "quest/QuestBattle.h"
#include "support/EngineFixture.h"

namespace {

// Feeds hand-made drop lists to QuestBattle's two static avatar functions, so no battle has to
// run. dropList builds the records in the form the functions read, and idsOf turns a filtered list
// back into plain numbers to compare. The tests go from the filter to the row's size and then to
// the pictures on it.
struct Drop {
    int id;
    int category;
};

engine::Array* dropList(const std::vector<Drop>& drops) {
    engine::Array* list = engine::Array::create();
    for (const Drop& drop : drops) {
        auto* record = engine::Dictionary::create();
        // Both values are stored as text, because drop records are read through stringForKey.
        record->setObject(engine::String::create(std::to_string(drop.id)), "drop_id");
        record->setObject(engine::String::create(std::to_string(drop.category)), "drop_category_id");
        list->addObject(record);
    }
    return list;
}

std::vector<int> idsOf(const engine::Array& drops) {
    std::vector<int> ids;
    // The cast is unchecked, so the list may hold nothing but dictionaries with a drop_id.
    for (engine::Ref* drop : drops) ids.push_back(static_cast<engine::Dictionary*>(drop)->stringForKey("drop_id")->intValue());
    return ids;
}

// The tests compare textures by pointer, which works because the cache gives the same object for
// the same name.
engine::Texture2D* picture(const std::string& name) { return engine::TextureCache::shared().addImage(name); }

class ResultDropAvatarsTest : public battle_test::EngineTest {};

TEST_F(ResultDropAvatarsTest, TheAvatarsAreTheDropsOfCategoriesZeroAndEightInOrder) {
    // Categories 1, 2, 4 and 5 fall out. The smallest kept id comes last, so sorting by id would
    // fail the test.
    engine::Array* drops = dropList({{300, 1}, {10200000, 0}, {5, 2}, {10300000, 8}, {7, 4}, {100000, 0}, {9, 5}});
    EXPECT_EQ(idsOf(*QuestBattle::getDropAvatarArray(drops)), (std::vector<int>{10200000, 10300000, 100000}));
    EXPECT_EQ(drops->count(), 7u) << "the drop list stays as it was";
    // A null list gives an empty array, not null.
    EXPECT_EQ(QuestBattle::getDropAvatarArray(nullptr)->count(), 0u);
}

TEST_F(ResultDropAvatarsTest, NoAvatarsGiveNoRow) {
    // Without an avatar the result is null rather than an empty node, both for an empty list and
    // for one with other drops only, so a caller has to test for it.
    EXPECT_EQ(QuestBattle::getDropAvatarSpritesNode(dropList({})), nullptr);
    EXPECT_EQ(QuestBattle::getDropAvatarSpritesNode(dropList({{300, 1}, {5, 2}})), nullptr);
}

TEST_F(ResultDropAvatarsTest, TheRowGrowsByOneLinePerFourAvatars) {
    // The height is 70 * (count / 4 + 1) in whole numbers: 3 avatars give 70, but 4 already give
    // 140, and 8 give 210. A full line of four thus opens the next one.
    const std::vector<std::pair<int, float>> heights = {{1, 70}, {3, 70}, {4, 140}, {7, 140}, {8, 210}};
    for (const auto& [count, height] : heights) {
        SpritesNode* row = QuestBattle::getDropAvatarSpritesNode(dropList(std::vector<Drop>(count, {10200000, 0})));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getContentSize().width, 500) << count << " avatars";
        EXPECT_EQ(row->getContentSize().height, height) << count << " avatars";
        EXPECT_EQ(row->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(row->sprites->count(), static_cast<size_t>(count));
        // The pictures are both listed in sprites and attached as children, so the two counts must
        // agree.
        EXPECT_EQ(row->getChildrenCount(), static_cast<size_t>(count));
    }
}

TEST_F(ResultDropAvatarsTest, EachAvatarShowsThePictureItsDropIdNamesAndCategoryEightCarriesThePlusMark) {
    // Digits: ten-millions a, then millions and hundred-thousands b; the picture is "SS" b a.
    SpritesNode* row = QuestBattle::getDropAvatarSpritesNode(
        dropList({{10200000, 0}, {300, 1}, {510000, 8}, {110900000, 0}}));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->sprites->count(), 3u);
    // The three digits appear in reverse: 10200000 has 1, 0 and 2 from the ten-millions down,
    // which gives SS201. 510000 has 0, 0 and 5, giving SS500. In 110900000 the hundred-millions
    // digit is ignored and 1, 0, 9 give SS901.
    const std::vector<std::string> names = {"SS201.png", "SS500.png", "SS901.png"};
    for (size_t i = 0; i < names.size(); ++i) {
        // Without this check a picture missing on both sides would compare as null with null and
        // pass.
        ASSERT_NE(picture(names[i]), nullptr) << names[i] << " is in the asset pack";
        EXPECT_EQ(row->sprites->at<engine::Sprite>(i)->getTexture(), picture(names[i])) << names[i];
    }

    auto* plain = row->sprites->at<engine::Sprite>(0);
    auto* plus = row->sprites->at<engine::Sprite>(1);
    EXPECT_EQ(plain->getChildrenCount(), 0u);
    ASSERT_EQ(plus->getChildrenCount(), 1u);
    auto* mark = static_cast<engine::Sprite*>(plus->getChildren()[0]);
    ASSERT_NE(picture("plus_avatar.png"), nullptr);
    EXPECT_EQ(mark->getTexture(), picture("plus_avatar.png"));
    const engine::Size markSize = mark->getContentSize();
    // The mark's centre lies half its own size from the right edge and from y = 0, so it fits the
    // corner exactly: a mark of 20 by 20 on a picture 100 wide sits at (90, 10).
    EXPECT_EQ(mark->getPosition(),
              engine::Vec2(plus->getContentSize().width - markSize.width / 2, markSize.height / 2));
}

}  // namespace
