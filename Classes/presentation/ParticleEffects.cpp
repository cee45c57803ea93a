// The particle effects: shards of a broken chain display and of a broken
// guard, and the spiralling light of removed balls and completed chains.
// Each emitter starts from one of two presets and changes only what its own
// look names.
#include "engine/actions/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "presentation/BattlePictureCache.h"
#include "presentation/EffectNodes.h"
#include "presentation/OutlinedLabel.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"

namespace {

using engine::Color4F;
using engine::ParticleSystem;

// Every property an effect's emitter is given.
struct EmitterLook {
    // Neither preset sets a picture, so each look must name one before emitter() asks the cache
    // for it.
    const char* picture = nullptr;
    int total = 0;
    float duration = 0;
    float emissionRate = 0;
    float angle = 0, angleVar = 0;
    engine::Vec2 gravity;
    float radialAccel = 0, tangentialAccel = 0;
    float speed = 0, speedVar = 0;
    float life = 0, lifeVar = 0;
    float startSize = 0, startSizeVar = 0;
    // A marker rather than a size: particles keep the size they started with unless a look gives a
    // real end size.
    float endSize = ParticleSystem::kStartSizeEqualToEndSize;
    float startSpin = 0, endSpin = 0;
    // Components may be given on the 0..255 scale: each particle clamps them to 0..1.
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    engine::BlendFunc blend = engine::BlendFunc::normal();
    bool autoRemove = false;
};

// 700 particles all emitted within 0.1 s in every direction.
EmitterLook burstPreset() {
    EmitterLook look;
    look.total = 700;
    look.duration = 0.1f;
    // 7000 a second for 0.1 s makes up the 700. Looks that lower only the total keep this rate, so
    // 5 shards are out in under a millisecond.
    look.emissionRate = 700 / 0.1f;
    look.angle = 90;
    look.angleVar = 360;
    look.speed = 70;
    look.speedVar = 40;
    look.life = 5;
    look.lifeVar = 2;
    look.startSize = 15;
    look.startSizeVar = 10;
    look.startColorVar = {0.5f, 0.5f, 0.5f, 0};
    look.endColorVar = {0.5f, 0.5f, 0.5f, 0};
    return look;
}

// 50 particles a second for ever, curling around the emitter.
EmitterLook spiralPreset() {
    EmitterLook look;
    // Room for the steady state: 50 a second living 4 s on average keeps 200 alive. A look that
    // raises the rate or the life needs a larger total as well.
    look.total = 200;
    look.duration = ParticleSystem::kDurationInfinity;
    look.emissionRate = 50;
    look.radialAccel = -80;
    look.tangentialAccel = 80;
    look.speed = 60;
    look.speedVar = 10;
    look.angle = 90;
    look.angleVar = 360;
    look.life = 4;
    look.lifeVar = 1;
    look.startSize = 37;
    look.startSizeVar = 10;
    look.startColor = {0.12f, 0.25f, 0.76f, 1};
    // Under the additive blend black adds nothing, so particles die away by darkening although
    // their alpha stays 1.
    look.endColor = {0, 0, 0, 1};
    look.blend = engine::BlendFunc::additive();
    return look;
}

constexpr const char* kShardPicture = "hahen.png";
constexpr const char* kLightPicture = "b5_2.png";
// Below the bursts at 305 and the praise at 400, which are children of the battle too, so both
// draw over the particles.
constexpr int kParticleZ = 211;

EmitterLook chainBreakShards() {
    EmitterLook look = burstPreset();
    look.picture = kShardPicture;
    look.total = 5;
    // Pulls the shards down as they fly: in 0.5 s one thrown level drops 700 * 0.5 * 0.5 / 2,
    // about 88 units.
    look.gravity = {0, -700};
    look.life = 0.5f;
    look.speed = 150;
    look.speedVar = 100;
    look.startSize = 20;
    look.endSize = ParticleSystem::kStartSizeEqualToEndSize;
    look.startSpin = 0;
    look.endSpin = 360;
    // The preset's colour variance of 0.5 does not show here, as even 254.5 clamps to 1. Alpha has
    // no variance and runs from 0 to 1, so a shard starts clear and turns solid.
    look.startColor = {255, 255, 255, 0};
    look.endColor = {255, 255, 255, 1};
    look.autoRemove = true;
    return look;
}

EmitterLook guardBreakShards(int element) {
    const engine::Color3B tint = BallSprite::getElementColor2(element);
    EmitterLook look = burstPreset();
    look.picture = kShardPicture;
    look.total = 20;
    look.life = 0.1f;
    look.speed = 250;
    // A negative radial pull draws the shards back towards the emitter: over 0.1 s it takes about
    // 25 off the outward speed of 250.
    look.radialAccel = -250;
    look.startSize = 40;
    look.endSize = 5;
    look.startSpin = 360;
    look.endSpin = 0;
    // Start and end share the tint and differ only in alpha, so the shards fade out without
    // changing hue.
    look.startColor = {float(tint.r), float(tint.g), float(tint.b), 1};
    look.endColor = {float(tint.r), float(tint.g), float(tint.b), 0};
    look.blend = engine::BlendFunc::additive();
    look.autoRemove = true;
    return look;
}

EmitterLook removedBallLight() {
    EmitterLook look = spiralPreset();
    look.picture = kLightPicture;
    look.speed = 100;
    look.speedVar = -30;
    look.life = 0.3f;
    look.startSize = 100;
    look.endSize = 10;
    look.startColor = {255, 255, 255, 1};
    return look;
}

EmitterLook chainLight() {
    EmitterLook look = spiralPreset();
    look.picture = kLightPicture;
    look.speed = 30;
    look.speedVar = -30;
    look.life = 0.15f;
    look.emissionRate = 20;
    look.startSize = 70;
    look.endSize = 30;
    look.startColor = {255, 255, 255, 1};
    return look;
}

// Copies the whole look onto a new system, which the caller must add to the scene. A property
// added to EmitterLook has no effect until it is also set here.
ParticleSystem* emitter(const EmitterLook& look, engine::Vec2 point) {
    ParticleSystem* system = ParticleSystem::create(look.total);
    system->setTexture(BattlePictureCache::picture(look.picture));
    system->setDuration(look.duration);
    system->setEmissionRate(look.emissionRate);
    system->setAngle(look.angle);
    system->setAngleVar(look.angleVar);
    system->setGravity(look.gravity);
    system->setRadialAccel(look.radialAccel);
    system->setTangentialAccel(look.tangentialAccel);
    system->setSpeed(look.speed);
    system->setSpeedVar(look.speedVar);
    system->setLife(look.life);
    system->setLifeVar(look.lifeVar);
    system->setStartSize(look.startSize);
    system->setStartSizeVar(look.startSizeVar);
    system->setEndSize(look.endSize);
    system->setStartSpin(look.startSpin);
    system->setEndSpin(look.endSpin);
    system->setStartColor(look.startColor);
    system->setStartColorVar(look.startColorVar);
    system->setEndColor(look.endColor);
    system->setEndColorVar(look.endColorVar);
    system->setBlendFunc(look.blend);
    system->setAutoRemoveOnFinish(look.autoRemove);
    system->setPosition(point);
    return system;
}

// The light waits, flies to `to`, shines there a moment and goes.
constexpr float kLightWaitSeconds = 0.2f;
constexpr float kLightFlightSeconds = 0.5f;
constexpr float kLightStaySeconds = 0.5f;

// The spiral looks emit for ever and do not remove themselves, so the removal at the end of this
// sequence is what ends a light, 0.2 + 0.5 + 0.5 = 1.2 s after it starts. Particles still alive
// then go with it.
void flyAndGo(ParticleSystem* light, engine::Vec2 to) {
    light->runAction(engine::Sequence::create(engine::DelayTime::create(kLightWaitSeconds),
                                              engine::MoveTo::create(kLightFlightSeconds, to),
                                              engine::DelayTime::create(kLightStaySeconds),
                                              effect_nodes::removal(light)));
}

// A removed ball's light falls to the party's line.
constexpr float kPartyLineY = 235;

// The chain display breaks: its labels flash white and fade while shards fly
// off along the caption, at these fractions of its width.
constexpr float kChainBreakFadeSeconds = 0.3f;
constexpr float kShardFractions[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.1f};

}  // namespace

void QuestBattle::setBreakExplosion(engine::Vec2 point) { addChild(emitter(chainBreakShards(), point), kParticleZ); }

void QuestBattle::setGuardBreakExplosion(engine::Vec2 point, int element) {
    addChild(emitter(guardBreakShards(element), point), kParticleZ);
}

void QuestBattle::setExplosion(engine::Vec2 point) {
    ParticleSystem* light = emitter(removedBallLight(), point);
    // Keeps the ball's x, so the light moves straight down or up to the line: from (320, 700) it
    // ends at (320, 235).
    flyAndGo(light, {point.x, kPartyLineY});
    addChild(light, kParticleZ);
}

void QuestBattle::setExplosionTo(engine::Vec2 from, engine::Vec2 to) {
    ParticleSystem* light = emitter(chainLight(), from);
    flyAndGo(light, to);
    addChild(light, kParticleZ);
}

void QuestBattle::setChainBreakEffect() {
    // Both labels are needed: with either one absent the shards are left out too.
    if (!hud.chargeLabel || !hud.comboCount) return;
    for (OutlinedLabel* label : {hud.chargeLabel, hud.comboCount}) {
        label->setVisible(true);
        // Whitens the face only; the edge copy keeps its colour. The fade reaches both, because
        // opacity is passed on to the copy, and leaves the labels visible at opacity 0, so showing
        // them again means raising the opacity.
        label->setColor(engine::Color3B::white());
        label->runAction(engine::FadeOut::create(kChainBreakFadeSeconds));
    }
    const engine::Vec2 caption = hud.chargeLabel->getPosition();
    const float width = hud.chargeLabel->getContentSize().width;
    // Each fraction gets its own emitter of 5 shards, which removes itself when done. With the
    // caption at x 100 and 200 wide, they sit at 140, 180, 220, 260, 300 and 320.
    for (float fraction : kShardFractions) setBreakExplosion({caption.x + width * fraction, caption.y});
}
