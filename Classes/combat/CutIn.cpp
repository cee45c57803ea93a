// The character cut-in: the characters' pictures climb across the screen one
// after another while a caption slides along a rising line, the skill caption
// for a member skill or the counter caption for a counter attack.
#include <cmath>
#include <numbers>

#include "combat/CharaSprite.h"
#include "engine/actions/Actions.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "presentation/RemoveNodeAction.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kCutInEffect = 25;
// The whole cut-in: the pictures' three moves, 0.25 + 1.2 + 0.25 s.
constexpr float kCutInSeconds = 1.7f;
constexpr float kEnterSeconds = 0.25f;
constexpr float kLingerSeconds = 1.2f;
constexpr float kLeaveSeconds = 0.25f;
constexpr float kEaseRate = 2;

// Pictures start with their top edge a tenth of the screen above the bottom;
// each further picture waits one pass (1920 points) lower down.
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
const engine::Vec2 kPictureBase{320, kScreenHeight * 0.1f};
constexpr float kPassLength = 1920;
constexpr float kLingerClimb = 96;
constexpr int kPictureZ = 450;
constexpr const char* kMissingPicture = "white1x1.png";

constexpr const char* kSkillCaption = "skillmoji.png";
constexpr int kCaptionZ = 451;
constexpr float kCaptionTilt = -15;
constexpr float kCounterCaptionY = kScreenHeight * 0.6f;
constexpr float kSkillCaptionY = kScreenHeight * 0.4f;
constexpr float kCaptionLingerSlide = 64;
constexpr float kCaptionLeaveSlide = 640;

// The counter caption by ten times the counter multiplier.
const char* counterCaption(int tenfold) {
    switch (tenfold) {
    case 15: return "counter15.png";
    case 20: return "counter2.png";
    case 25: return "counter25.png";
    case 30: return "counter3.png";
    default: return "counter.png";
    }
}

engine::FiniteTimeAction* climbOnePicture() {
    return engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(kEnterSeconds, {0, kScreenHeight}), kEaseRate),
        engine::MoveBy::create(kLingerSeconds, {0, kLingerClimb}),
        engine::EaseOut::create(engine::MoveBy::create(kLeaveSeconds, {0, kScreenHeight}), kEaseRate));
}

// With n pictures each pass takes a nth of the time; every picture climbs a
// whole pass (1920) per pass, so they cross the screen one after the other.
engine::FiniteTimeAction* climbInTurns(int count) {
    const float n = static_cast<float>(count);
    auto* pass = engine::Sequence::create(engine::MoveBy::create(kEnterSeconds / n, {0, kScreenHeight}),
                                          engine::MoveBy::create(kLingerSeconds / n, {0, kLingerClimb}),
                                          engine::MoveBy::create(kLeaveSeconds / n,
                                                                 {0, kPassLength - kScreenHeight - kLingerClimb}));
    return engine::Repeat::create(pass, static_cast<unsigned>(count));
}

}  // namespace

float QuestBattle::setCutInCharas(const std::vector<std::string>& pictures) {
    const int count = static_cast<int>(pictures.size());
    for (int i = 0; i < count; ++i) {
        engine::Texture2D* texture = CharaSprite::getFileTexture_CutIn(pictures[static_cast<size_t>(i)]);
        if (!texture) texture = engine::TextureCache::shared().addImage(kMissingPicture);
        engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
        picture->setAnchorPoint({0.5f, 1});
        const float width = texture ? texture->getContentSize().width : 0;
        if (width > 0) picture->setScale(kScreenWidth / width);
        picture->setPosition(kPictureBase.x, kPictureBase.y - kPassLength * static_cast<float>(i));
        addChild(picture, kPictureZ - i);
        picture->runAction(engine::Sequence::create(count == 1 ? climbOnePicture() : climbInTurns(count),
                                                    RemoveNodeAction::create(picture, true)));
    }
    return kCutInSeconds;
}

void QuestBattle::setCutIn(const std::vector<std::string>& pictures, bool counterCaption,
                           std::function<void()> onEnd) {
    if (sound) sound->Effect(kCutInEffect);
    const float length = setCutInCharas(pictures);

    engine::Sprite* caption = engine::Sprite::create(
        counterCaption ? ::counterCaption(static_cast<int>(tapCombat.getCounterValue() * 10)) : kSkillCaption);
    const float width = caption->getContentSize().width;
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setScale(1);
    caption->setPosition(-width / 2, counterCaption ? kCounterCaptionY : kSkillCaptionY);
    caption->setRotation(kCaptionTilt);
    addChild(caption, kCaptionZ);

    const float tilt = -kCaptionTilt * std::numbers::pi_v<float> / 180;
    const engine::Vec2 along(std::cos(tilt), std::sin(tilt));
    engine::RefPtr<engine::Sprite> shown(caption);
    caption->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(kEnterSeconds, along * width), kEaseRate),
        engine::MoveBy::create(kLingerSeconds, along * kCaptionLingerSlide),
        engine::EaseOut::create(engine::MoveBy::create(kLeaveSeconds, along * kCaptionLeaveSlide), kEaseRate),
        engine::DelayTime::create(length - kCutInSeconds),
        // One step: removing the caption stops its actions, so the end runs in the same step.
        engine::CallFunc::create([shown, onEnd = std::move(onEnd)] {
            shown->removeFromParent(true);
            if (onEnd) onEnd();
        })));
}
