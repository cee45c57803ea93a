// The battle effects that the tap combat starts and forgets: a broken ball's
// burst, the praise at a break and the miss/accept label. The other effects
// of the catalogue show nothing until the catalogue is built.
#include <cstdio>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/core/SpriteFrameCache.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/RemoveNodeAction.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/Element_Number.h"

namespace {

// Has a place for the element alone; the frame number that frameName also passes is ignored by
// snprintf. Element 3 gives baku_03_01.png.
constexpr const char* kBurstFirstFrame = "baku_%02d_01.png";
constexpr const char* kBurstFrame = "baku_%02d_%02d.png";
constexpr int kBurstFrames = 3;
constexpr float kBurstFrameSeconds = 0.033f;
constexpr int kBurstZ = 305;

// Praise kinds: 1 "great", 2 "excellent", any other "nice".
constexpr const char* kNicePicture = "nice.png";
constexpr const char* kGreatPicture = "great.png";
constexpr const char* kExcellentPicture = "excellent.png";
constexpr int kPraiseZ = 400;
constexpr float kPraiseRise = 100;
constexpr float kPraiseRiseSeconds = 0.8f;
constexpr float kPraiseFadeDelay = 0.4f;
constexpr float kPraiseFadeSeconds = 0.4f;

// Fills in either format. Names with one- or two-digit numbers take 14 characters, well within the
// 32; snprintf would cut a longer one short rather than write past the end.
std::string frameName(const char* format, int element, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, format, element, frame);
    return name;
}

}  // namespace

void QuestBattle::setDamageExplosion(engine::Vec2 point, int element) {
    // Bursts exist for the five elements; no element (and any other value) bursts as the first.
    if (element < Element_First || element > Element_Last) element = Element_First;
    // The sprite is made with the first frame's picture, so it has something to show before the
    // animation sets its own.
    auto* burst = engine::Sprite::create(frameName(kBurstFirstFrame, element, 0));
    burst->setPosition(point);
    std::vector<engine::SpriteFrame*> frames;
    // Frames count from 1, as in the picture names. One that is not found is left out, so the
    // burst gets shorter instead of holding a null frame; with all three it lasts about 0.1 s.
    for (int frame = 1; frame <= kBurstFrames; ++frame)
        if (auto* loaded = engine::SpriteFrameCache::shared().spriteFrameByName(frameName(kBurstFrame, element, frame)))
            frames.push_back(loaded);
    // The removal is last in the sequence, so the burst takes itself off the battle and the caller
    // has nothing to clean up.
    burst->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kBurstFrameSeconds)),
        RemoveNodeAction::create(burst, true)));
    addChild(burst, kBurstZ);
}

// Raises one praise picture from the point and lets it vanish. The element just tints it, through
// getElementColor and not the getElementColor2 of the streaks.
void QuestBattle::setMissSpriteEffect(int kind, engine::Vec2 point, float scale, int element) {
    const char* picture = kind == 1 ? kGreatPicture : kind == 2 ? kExcellentPicture : kNicePicture;
    auto* praise = engine::Sprite::create(picture);
    praise->setPosition(point);
    praise->setScale(scale);
    praise->setColor(BallSprite::getElementColor(element));
    // Two actions run at once: the rise of 100 points takes 0.8 s, and the fade waits 0.4 s and
    // then takes 0.4 s. Both end together, so the picture has faded when it is removed; a longer
    // fade would be cut off.
    praise->runAction(engine::Sequence::create(engine::MoveBy::create(kPraiseRiseSeconds, {0, kPraiseRise}),
                                               RemoveNodeAction::create(praise, true)));
    praise->runAction(engine::Sequence::create(engine::DelayTime::create(kPraiseFadeDelay),
                                               engine::FadeOut::create(kPraiseFadeSeconds)));
    addChild(praise, kPraiseZ);
}

// Works on the one label the HUD holds and starts no timer or action, so the label stays as set
// until a later call changes it. Without a label the call does nothing.
void QuestBattle::setMissOrAcceptLabelEffect(bool accept, bool visible) {
    if (!hud.missLabel) return;
    hud.missLabel->setString(accept ? "ACCEPT" : "MISS");
    hud.missLabel->setVisible(visible);
}

void QuestBattle::setTapExplosion(engine::Vec2) {}
void QuestBattle::setExplosion(engine::Vec2) {}
void QuestBattle::setExplosionTo(engine::Vec2, engine::Vec2) {}
void QuestBattle::setBalkanExplosion(engine::Node*, engine::Vec2) {}
void QuestBattle::setSpeedHitEffect(engine::Vec2, engine::Vec2, int, int) {}
void QuestBattle::setWeakElementEffect(engine::Vec2, int) {}
void QuestBattle::setComboSetEffect(BallSprite*, engine::Vec2) {}
void QuestBattle::setComboRemoveEffect(BallSprite*, engine::Vec2) {}
void QuestBattle::setEnemyCharge2(engine::Vec2, float, float) {}
void QuestBattle::setEnemyBeam_Flash() {}
void QuestBattle::setExplosionEvolution(engine::Node*, engine::Vec2) {}
void QuestBattle::ShakeSprite(engine::Node*, float) {}
void QuestBattle::setMissLabelEffect(const std::string&, engine::Vec2, float, int) {}
void QuestBattle::setRandomExplosion_func(engine::Node*) {}
void QuestBattle::setGameOverSprite(engine::Vec2) {}
void QuestBattle::setEnemyBeam(engine::Vec2) {}
void QuestBattle::setDamageLabelEffect(engine::Node*, engine::Vec2, int, int, int, float) {}
void QuestBattle::setWeakElementEffect_Label(engine::Vec2, int) {}
void QuestBattle::ShakeSprite_Moveing(EnemyStates*, float) {}
void QuestBattle::setEnemyDeathExplosion(EnemyStates*) {}
void QuestBattle::setBossExplosion(EnemyStates*) {}
void QuestBattle::setMiddleBossExplosion(engine::Vec2) {}
void QuestBattle::setDecorationLight(engine::Node*, int, float) {}
void QuestBattle::setDecorationLight2(engine::Node*) {}
