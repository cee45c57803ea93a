// Party characters as set-up makes them: positions, icon parts, power
// labels, skill stop marks, charge multipliers and the picture reload.
#include <string>

#include "combat/CharaSprite.h"
#include "engine/base/Array.h"
#include "engine/base/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"
#include "host/GameData.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"
#include "tapcombat/BallSprite.h"

namespace quest_test {
namespace {

// Starts battles with one or two party members and checks the CharaSprite objects that set-up
// leaves in battle.partyMembers. A character is a body with an icon, and the marks for stops and
// readiness hang on the icon as children, so the tests find them by these tags. Stops are counted
// and their marks go with the last one, while charge multipliers are kept by column and multiplied
// together. Picture reloads go through the host: files are written first, the party slot is
// reported, and the next frame exchanges the pictures.
constexpr int kStopOverlayTag = 234;
constexpr int kSkillStopMarkTag = 235;
constexpr int kChargeStopMarkTag = 236;

class SetupCharaSpriteTest : public QuestTest {
protected:
    // Slot 0 of the party; at least one friend must have been added before the battle starts.
    CharaSprite& leaderOf(QuestBattle& battle) { return *battle.partyMembers->at<CharaSprite>(0); }

    // Writes a downloaded picture of the given size where the host puts it.
    void writeDownload(const std::string& folder, const std::string& name, int width, int height) {
        engine::FileUtils& files = engine::FileUtils::shared();
        // Folder and file name are joined as plain text, so the folder has to end with a slash.
        std::string directory = files.getWritablePath() + "files/" + folder;
        ASSERT_TRUE(files.createDirectories(directory));
        engine::Image image;
        image.width = width;
        image.height = height;
        // Four bytes a pixel: a picture of 50 by 70 takes 14000.
        image.pixels.assign(static_cast<size_t>(width * height * 4), 200);
        ASSERT_TRUE(image.saveToPNG(directory + name));
        // Noted for TearDown, so that the file does not stay behind as a download for a later
        // test.
        written.push_back(directory + name);
    }
    void TearDown() override {
        for (const std::string& path : written) std::remove(path.c_str());
        QuestTest::TearDown();
    }
    std::vector<std::string> written;
};

TEST_F(SetupCharaSpriteTest, PositionNumbersGiveTheScreenPlaces) {
    const engine::Vec2 bodies[] = {{320, 85},      {35.2f, 95}, {113.28f, 95}, {526.72f, 95},
                                   {604.8f, 95},   {208, 85},   {432, 85}};
    const engine::Vec2 icons[] = {{265, 0}, {1, 33}, {78, 33}, {485, 33}, {562, 33}, {155, 0}, {375, 0}};
    for (int slot = 0; slot < 7; ++slot) {
        SCOPED_TRACE(slot);
        // Compared as floats because places such as 113.28 have no exact binary value; the icon
        // places are whole numbers and can be compared directly.
        EXPECT_FLOAT_EQ(CharaSprite::PositionAtNumber(slot).x, bodies[slot].x);
        EXPECT_FLOAT_EQ(CharaSprite::PositionAtNumber(slot).y, bodies[slot].y);
        EXPECT_EQ(CharaSprite::PositionAtNumber_icon(slot), icons[slot]);
    }
    // Slots outside 0 to 6 give the zero vector on both sides of the range.
    for (int slot : {-1, 7, 100}) {
        EXPECT_EQ(CharaSprite::PositionAtNumber(slot), engine::Vec2());
        EXPECT_EQ(CharaSprite::PositionAtNumber_icon(slot), engine::Vec2());
    }
}

TEST_F(SetupCharaSpriteTest, TheIconCarriesItsGaugeAndABlinkingReadyMark) {
    addFriend(101, 2, 1000, 100, 30, 1);
    QuestBattle& battle = startBattle();
    CharaSprite& chara = leaderOf(battle);
    engine::Sprite* icon = chara.getIcon();
    EXPECT_EQ(icon->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(chara.getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(chara.gaugeBar->getParent(), icon);
    EXPECT_EQ(chara.gaugeBar->getScaleX(), icon->getContentSize().width);
    // The gauge starts at full width but without height.
    EXPECT_EQ(chara.gaugeBar->getScaleY(), 0);
    EXPECT_EQ(chara.gaugeBar->getOpacity(), 60);
    EXPECT_EQ(chara.skillReadyMark->getParent(), icon);
    EXPECT_FALSE(chara.skillReadyMark->isVisible());
    // The middle of the icon's top edge, in the icon's own coordinates.
    EXPECT_EQ(chara.skillReadyMark->getPosition(),
              engine::Vec2(icon->getContentSize().width * 0.5f, icon->getContentSize().height));
    EXPECT_EQ(chara.skillReadyMark2->getParent(), chara.skillReadyMark);
    EXPECT_EQ(chara.skillLight->getParent(), &chara);
    EXPECT_FALSE(chara.skillLight->isVisible());

    // Every second the mark and its inner mark swap who is shown.
    frames(62);
    // The inner mark is at 255 although its parent is at 0, so the two opacities are set
    // separately and the swap depends on that.
    EXPECT_EQ(chara.skillReadyMark->getOpacity(), 0);
    EXPECT_EQ(chara.skillReadyMark2->getOpacity(), 255);
    frames(60);
    EXPECT_EQ(chara.skillReadyMark->getOpacity(), 255);
    EXPECT_EQ(chara.skillReadyMark2->getOpacity(), 0);
}

TEST_F(SetupCharaSpriteTest, PowerLabelsShowThePowerAboveTheCharacterAndPop) {
    addFriend(101, 2, 1000, 100, 30, 1);
    QuestBattle& battle = startBattle();
    CharaSprite& chara = leaderOf(battle);
    OutlinedLabel* label = chara.getPowerLabel();
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getColor(), BallSprite::getElementColor2(2));
    EXPECT_EQ(label->getFontSize(), 35);

    // The text drops the fraction while the power keeps it: 1234.7 is shown as 1234.
    chara.setPower(1234.7f, true, false);
    EXPECT_EQ(chara.power, 1234.7f);
    EXPECT_EQ(label->getString(), " 1234 ");
    EXPECT_EQ(label->edge()->getString(), " 1234 ");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getOpacity(), 255);
    // The body is anchored at its bottom edge, so half its scaled height above its position is the
    // middle of the picture.
    engine::Vec2 above(chara.getPositionX(),
                       chara.getPositionY() + chara.getContentSize().height * chara.getScaleY() * 0.5f);
    EXPECT_EQ(label->getPosition(), above);
    EXPECT_FALSE(chara.getSubPowerLabel()->isVisible());
    frames(14);
    EXPECT_EQ(label->getPosition(), above) << "the hop returns";
    EXPECT_FLOAT_EQ(label->getScale(), 0.9f) << "the leader's label settles at 0.9";

    // With false as the second argument the value is added: 1234.7 + 100 = 1334.7, shown as 1334.
    chara.setPower(100, false, false);
    EXPECT_EQ(label->getString(), " 1334 ");
    chara.removePower();
    EXPECT_EQ(chara.power, 0);
    EXPECT_FALSE(label->isVisible());
    // The edge is a label of its own, so hiding the number has to hide both.
    EXPECT_FALSE(label->edge()->isVisible());

    chara.setPower(-1, true, false);
    EXPECT_FALSE(label->isVisible()) << "a power still to be computed shows no number";
}

TEST_F(SetupCharaSpriteTest, ASecondSkillStopOnlyCountsAndTwoEndsAreNeeded) {
    addFriend(101, 2, 1000, 100, 30, 1);
    QuestBattle& battle = startBattle();
    CharaSprite& chara = leaderOf(battle);
    engine::Sprite* icon = chara.getIcon();
    EXPECT_EQ(chara.skillStopCount, 0);
    EXPECT_EQ(icon->getChildByTag(kStopOverlayTag), nullptr);

    // The first stop brings a mark that flies in from the given point; the second raises the count
    // and adds no further mark.
    chara.setMemberskillDisable(true, true, engine::Vec2(320, 600));
    chara.setMemberskillDisable(true, false, {});
    EXPECT_EQ(chara.skillStopCount, 2);
    size_t marks = 0;
    // Counts the children one by one, since getChildByTag would return a single mark even if there
    // were two.
    for (engine::Node* child : icon->getChildren()) marks += child->getTag() == kSkillStopMarkTag;
    EXPECT_EQ(marks, 1u);
    EXPECT_NE(icon->getChildByTag(kStopOverlayTag), nullptr);
    EXPECT_EQ(chara.getColor(), (engine::Color3B{100, 100, 100}));

    frames(50);
    engine::Node* mark = icon->getChildByTag(kSkillStopMarkTag);
    EXPECT_EQ(mark->getPosition(),
              engine::Vec2(icon->getContentSize().width * 0.5f, icon->getContentSize().height * 0.5f))
        << "the mark has flown to the icon's centre";

    // The count goes from 2 to 1 and the mark stays; the next end takes it to 0 and removes the
    // mark, the overlay and the grey colour.
    chara.setMemberskillDisable(false, false, {});
    EXPECT_NE(icon->getChildByTag(kSkillStopMarkTag), nullptr);
    chara.setMemberskillDisable(false, false, {});
    EXPECT_EQ(icon->getChildByTag(kSkillStopMarkTag), nullptr);
    EXPECT_EQ(icon->getChildByTag(kStopOverlayTag), nullptr);
    EXPECT_EQ(chara.getColor(), engine::Color3B::white());
    // One end too many. Without the lower limit the count would be -1 and the next stop would
    // bring it to 0.
    chara.setMemberskillDisable(false, false, {});
    EXPECT_EQ(chara.skillStopCount, 0) << "the count never goes below 0";
}

TEST_F(SetupCharaSpriteTest, TheDarkOverlayLastsWhileEitherStopLasts) {
    addFriend(101, 2, 1000, 100, 30, 1);
    QuestBattle& battle = startBattle();
    CharaSprite& chara = leaderOf(battle);
    engine::Sprite* icon = chara.getIcon();
    // Counts overlays instead of looking one up, so that a second overlay on top of the first
    // would be noticed.
    auto overlays = [icon] {
        size_t count = 0;
        for (engine::Node* child : icon->getChildren()) count += child->getTag() == kStopOverlayTag;
        return count;
    };

    // Two charge stops and one skill stop are active together and share a single overlay.
    chara.setMemberskillChargeDisable(true);
    chara.setMemberskillChargeDisable(true);
    chara.setMemberskillDisable(true, false, {});
    EXPECT_EQ(overlays(), 1u);
    EXPECT_NE(icon->getChildByTag(kChargeStopMarkTag), nullptr);

    chara.setMemberskillDisable(false, false, {});
    EXPECT_EQ(overlays(), 1u) << "the charge is still stopped";
    // The first of two ends: one charge stop is left, so the overlay has to stay until the second.
    chara.setMemberskillChargeDisable(false);
    EXPECT_EQ(overlays(), 1u);
    chara.setMemberskillChargeDisable(false);
    EXPECT_EQ(overlays(), 0u);
    EXPECT_EQ(icon->getChildByTag(kChargeStopMarkTag), nullptr);
    EXPECT_EQ(chara.getColor(), engine::Color3B::white());
}

TEST_F(SetupCharaSpriteTest, ChargeMultipliersReplaceExceptTheAwakeningColumnWhichAdds) {
    addFriend(101, 2, 1000, 100, 30, 1);
    QuestBattle& battle = startBattle();
    CharaSprite& chara = leaderOf(battle);
    EXPECT_EQ(chara.chargeRateProduct, 1);
    chara.setSkillChargeXi(2, 2);
    chara.setSkillChargeXi(2, 3);
    chara.setSkillChargeXi(5, 0.5f);
    chara.setSkillChargeXi(5, 0.5f);
    // Column 2 holds 3, the later value; column 5 adds up to 1 + 0.5 + 0.5 = 2. The product is 6.
    EXPECT_FLOAT_EQ(chara.chargeRateProduct, 3 * 2);
    chara.unsetSkillChargeXi(5, 0.5f);
    chara.unsetSkillChargeXi(2, 3);
    // Column 5 gives back one half and stands at 1.5, column 2 returns to 1, so 1 * 1.5 is left.
    EXPECT_FLOAT_EQ(chara.chargeRateProduct, 1.5f);
    chara.setSkillChargeXi(9, 4);
    EXPECT_FLOAT_EQ(chara.chargeRateProduct, 1.5f) << "no such column";
    chara.resetSkillChargeXi();
    EXPECT_EQ(chara.chargeRateProduct, 1);
}

TEST_F(SetupCharaSpriteTest, ReportedDownloadsReplaceThePlaceholdersOnTheNextFrame) {
    addFriend(101, 2, 1000, 100, 30, 1);
    addFriend(102, 3, 1000, 100, 30, 0);
    QuestBattle& battle = startBattle();
    CharaSprite& member = *battle.partyMembers->at<CharaSprite>(1);
    // Read before the reload, since the new picture has another size and must not change place or
    // scale.
    engine::Vec2 home = member.homePosition;
    float scale = member.getScaleX();
    engine::Size placeholder = member.getContentSize();

    // The file name is the character's number filled up to eight digits: 102 becomes 00000102.
    writeDownload("character/ios/chara_BattleSize/", "00000102.png", 50, 70);
    // PNG data under a .jpg name; the size check below shows that the icon loads all the same.
    writeDownload("character/ios/chara_icon/", "00000102.jpg", 40, 44);
    // The host reports party slots, not character numbers: slot 1 is the member with character
    // 102.
    nativeAddReloadCharaNumber("1");
    nativeAddReloadCharaNumber("6");
    frames(1);

    EXPECT_EQ(member.getContentSize(), engine::Size(50, 70));
    EXPECT_NE(member.getContentSize(), placeholder);
    EXPECT_EQ(member.getPosition(), home);
    EXPECT_EQ(member.getScaleX(), scale);
    EXPECT_EQ(member.getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_EQ(member.getIcon()->getContentSize(), engine::Size(40, 44));
    // The leader was not reported and keeps its placeholder.
    EXPECT_EQ(battle.partyMembers->at<CharaSprite>(0)->getContentSize(), placeholder);
    ASSERT_NE(GameData::sharedGameData()->reloadCharaNumbers, nullptr);
    // The party has slots 0 and 1, so the report for slot 6 finds no member and stays in the list.
    EXPECT_EQ(GameData::sharedGameData()->reloadCharaNumbers->count(), 1u) << "slot 6 waits for a member";
}

TEST_F(SetupCharaSpriteTest, AMissingDownloadKeepsThePlaceholder) {
    // No picture is written for this character, so the reload finds no file.
    addFriend(555, 2, 1000, 100, 30, 1);
    QuestBattle& battle = startBattle();
    CharaSprite& chara = leaderOf(battle);
    engine::Texture2D* placeholder = chara.getTexture();
    ASSERT_NE(placeholder, nullptr);
    nativeAddReloadCharaNumber("0");
    frames(1);
    // Comparing the pointer shows that it is the same texture, not an equal one loaded again.
    EXPECT_EQ(chara.getTexture(), placeholder);
    // The report is used up even though no picture was found, unlike one for a slot without a
    // member.
    EXPECT_EQ(GameData::sharedGameData()->reloadCharaNumbers->count(), 0u);
}

}  // namespace
}  // namespace quest_test
