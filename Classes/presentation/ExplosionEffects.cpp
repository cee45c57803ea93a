// The explosions of hits: the flashes of a burst ball and of a vulcan shot,
// a broken ball's animated burst, and the single explosion (flash and smoke)
// that every larger explosion is made of.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "presentation/BattlePictureCache.h"
#include "presentation/EffectNodes.h"
#include "presentation/SharedEffects.h"
#include "quest/QuestBattle.h"
#include "tapcombat/Element_Number.h"

namespace {

// A flash that grows threefold while it fades out, then goes.
struct FlashLook {
    const char* picture;
    float seconds;
    int z;
    bool randomTurn;  // turned by a random whole number of degrees
};

constexpr FlashLook kTapFlash{"hit2.jpg", 0.3f, 305, false};
constexpr FlashLook kBalkanFlash{"balkan_exp.jpg", 0.1f, 320, true};
constexpr float kFlashGrowth = 3;
constexpr float kFlashEaseRate = 5;
constexpr int kFullTurnDegrees = 360;

void showFlash(engine::Node* parent, engine::Vec2 point, const FlashLook& look) {
    if (!parent) return;
    engine::Sprite* flash = effect_nodes::additivePicture(look.picture, point);
    if (look.randomTurn) flash->setRotation(static_cast<float>(effect_nodes::randomBelow(kFullTurnDegrees)));
    flash->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseOut::create(engine::ScaleBy::create(look.seconds, kFlashGrowth),
                                                      kFlashEaseRate),
                              engine::FadeOut::create(look.seconds)),
        effect_nodes::removal(flash)));
    parent->addChild(flash, look.z);
}

// The single explosion: a flash that grows and fades quickly over a cloud of
// smoke that swells, shows faintly and clears.
constexpr const char* kSmokePicture = "kemu.png";
constexpr const char* kExplosionFlashPicture = "baku.png";
constexpr int kExplosionZ = 400;
constexpr float kExplosionStartScale = 0.1f;
constexpr float kExplosionFlashSeconds = 0.25f;
constexpr float kExplosionFlashGrowth = 7.5f;
constexpr float kExplosionEaseRate = 10;
constexpr float kSmokeSeconds = 1.0f;
constexpr float kSmokeGrowth = 8;
constexpr float kSmokeShowAfter = 0.05f;
constexpr float kSmokeShowSeconds = 0.2f;
constexpr uint8_t kSmokeOpacity = 153;
constexpr float kSmokeClearSeconds = 0.75f;

// A broken ball's burst: the frames "baku_EE_01" to "baku_EE_03" of its element.
constexpr const char* kBurstFirstFrame = "baku_%02d_01.png";
constexpr const char* kBurstFrame = "baku_%02d_%02d.png";
constexpr int kBurstFrames = 3;
constexpr float kBurstFrameSeconds = 0.033f;
constexpr int kBurstZ = 305;

std::string frameName(const char* format, int element, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, format, element, frame);
    return name;
}

// How an element's burst looks: its first picture and the frames it plays.
struct BurstLook {
    engine::RefPtr<engine::Texture2D> firstPicture;
    engine::RefPtr<engine::Animation> animation;
};

BurstLook findBurstLook(int element) {
    std::vector<engine::SpriteFrame*> frames;
    for (int frame = 1; frame <= kBurstFrames; ++frame)
        if (auto* loaded = BattlePictureCache::spriteFrame(frameName(kBurstFrame, element, frame)))
            frames.push_back(loaded);
    return {BattlePictureCache::picture(frameName(kBurstFirstFrame, element, 0)),
            engine::Animation::createWithSpriteFrames(frames, kBurstFrameSeconds)};
}

// The look of a burst of element 1 to 5, found once per battle (an animation
// only lists frames, so every burst may play the same one).
const BurstLook& burstLook(int element) {
    static unsigned generation = 0;
    static BurstLook looks[Element_Last + 1];
    if (!BattlePictureCache::isOpen() || generation != BattlePictureCache::generation()) {
        for (BurstLook& look : looks) look = {};
        generation = BattlePictureCache::generation();
    }
    BurstLook& look = looks[element];
    if (!look.animation) look = findBurstLook(element);
    return look;
}

}  // namespace

namespace battle_effects {

void setBalkanExplosion(engine::Node* parent, engine::Vec2 point) { showFlash(parent, point, kBalkanFlash); }

void setExplosionEvolution(engine::Node* parent, engine::Vec2 point) {
    if (!parent) return;
    engine::Sprite* smoke = effect_nodes::picture(kSmokePicture, point);
    smoke->setScale(kExplosionStartScale);
    smoke->setOpacity(0);
    engine::Sprite* flash = effect_nodes::additivePicture(kExplosionFlashPicture, point);
    flash->setScale(kExplosionStartScale);
    flash->setRotation(static_cast<float>(effect_nodes::randomBelow(kFullTurnDegrees)));

    flash->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseOut::create(engine::ScaleBy::create(kExplosionFlashSeconds, kExplosionFlashGrowth),
                                    kExplosionEaseRate),
            engine::FadeOut::create(kExplosionFlashSeconds)),
        effect_nodes::removal(flash)));
    smoke->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseOut::create(engine::ScaleBy::create(kSmokeSeconds, kSmokeGrowth), kExplosionEaseRate),
            engine::Sequence::create(engine::DelayTime::create(kSmokeShowAfter),
                                     engine::FadeTo::create(kSmokeShowSeconds, kSmokeOpacity),
                                     engine::FadeTo::create(kSmokeClearSeconds, 0))),
        effect_nodes::removal(smoke)));
    parent->addChild(smoke, kExplosionZ);
    parent->addChild(flash, kExplosionZ);
}

}  // namespace battle_effects

void QuestBattle::setTapExplosion(engine::Vec2 point) { showFlash(this, point, kTapFlash); }

void QuestBattle::setBalkanExplosion(engine::Node* parent, engine::Vec2 point) {
    battle_effects::setBalkanExplosion(parent, point);
}

void QuestBattle::setExplosionEvolution(engine::Node* parent, engine::Vec2 point) {
    battle_effects::setExplosionEvolution(parent, point);
}

void QuestBattle::setDamageExplosion(engine::Vec2 point, int element) {
    // Bursts exist for the five elements; no element (and any other value) bursts as the first.
    if (element < Element_First || element > Element_Last) element = Element_First;
    const BurstLook& look = burstLook(element);
    auto* burst = engine::Sprite::createWithTexture(look.firstPicture.get());
    burst->setPosition(point);
    burst->runAction(engine::Sequence::create(engine::Animate::create(look.animation.get()),
                                              effect_nodes::removal(burst)));
    addChild(burst, kBurstZ);
}
