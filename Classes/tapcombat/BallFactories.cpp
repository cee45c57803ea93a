// Setting a ball up for its role: enemy balls, mini-bosses and bonus items,
// the party's attack balls and their ghosts, vulcan shots, enemy skill
// projectiles and the player-versus-player shots.
#include <algorithm>
#include <iterator>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/core/TextureCache.h"
#include "tapcombat/BallSprite.h"

namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
// A placeholder speed, in force until a moveInit method or the caller sets the real one.
const engine::Vec2 kCreationVelocity(200, -200);
// Trail sprites wait off screen until their first sample.
const engine::Vec2 kOffScreen(-100, -100);
constexpr uint8_t kTrailOpacity = 100;
constexpr float kFadeInSeconds = 0.25f;

constexpr const char* kAttackBallPicture = "tama2.png";
constexpr float kAttackBallScale = 3.0f;
constexpr float kAttackBallSpinTime = 1.0f;
const engine::Vec2 kAttackBallVelocity(0, 1200);

constexpr const char* kBalkanPicture = "balkan.png";
constexpr const char* kPvpShotPicture = "hit_we.jpg";
constexpr float kShotScale = 2.0f;
const engine::Color3B kPvpOwnSideTint{132, 211, 255};
const engine::Color3B kPvpRivalSideTint{255, 132, 132};

constexpr const char* kSkillBeamPicture = "b3_2.png";
constexpr const char* kSkillManyPicture = "b3_3.png";
constexpr float kSkillBeamScaleX = 20;
const engine::Vec2 kSkillBallVelocity(0, -200);
const engine::Vec2 kStandingOnBase(0.5f, 0);
constexpr int kSkillBallElement = 1;

// The spin squeezes the ball to this x scale and back.
constexpr float kSpinNarrowScale = 0.5f;
// Each of the four spin steps lasts this share of the given time: with a time of 1 second a step
// takes 0.1 s and the whole loop 0.4 s.
constexpr float kSpinStepFactor = 0.1f;

engine::Texture2D* cachedPicture(const char* name) { return engine::TextureCache::shared().addImage(name); }

// A vulcan or player-versus-player shot: additive, opaque, never textured by name.
void setUpShot(BallSprite& shot, const char* picture, bool party) {
    shot.setTexture(cachedPicture(picture));
    shot.setScale(kShotScale);
    shot.setBlendFunc(engine::BlendFunc::additive());
    shot.setOpacity(255);
    shot.playerBall = party;
    shot.balkanShot = false;
    shot.stopped = false;
    shot.hit = false;
    shot.enemyType = kShotEnemyType;
    shot.moveType = move_type::kNone;
    shot.trailA.reset();
    shot.trailB.reset();
}

// Sets the fall directly as a velocity of 200 points per second downwards, so no moveInit call is
// needed. The anchor is the middle of the bottom edge, which makes the ball's position its lowest
// point and lets the picture extend upwards from there.
void setUpSkillBall(BallSprite& ball, const char* picture, float scaleX) {
    ball.skillBall = true;
    ball.bounceX = true;
    ball.hit = false;
    ball.velocity = kSkillBallVelocity;
    ball.ballElement = kSkillBallElement;
    ball.playerBall = false;
    ball.moveType = move_type::kStraight;
    ball.setTexture(cachedPicture(picture));
    ball.setScale(scaleX, 1);
    ball.setOpacity(255);
    ball.setAnchorPoint(kStandingOnBase);
}

}  // namespace

// Stores the role and gives the ball its looks, but does not start the pattern: moveInit must
// follow once launch arguments and position are set. Callers also override position, velocity and
// colour afterwards, because this method resets the first two.
void BallSprite::getBallSprite(int type, int number, bool party, int pattern, const float* args, int direction,
                               int element, bool trail) {
    enemyType = type;
    enemyNumber = number;
    playerBall = party;
    moveType = pattern;
    ballElement = element;
    side = direction;
    velocity = kCreationVelocity;
    hit = false;
    stopped = false;
    bounceX = true;
    trailPosA = kOffScreen;
    trailPosB = kOffScreen;
    // With null args the old moveArgs stay as they are. Otherwise args must hold at least
    // kBallMoveArgCount values.
    if (args) std::copy(args, args + kBallMoveArgCount, std::begin(moveArgs));
    // Every sideways ball wears a bonus-type picture.
    if (moveType == move_type::kHorizontal) enemyType = enemy_type::kBonusItem;

    if (playerBall) {
        setTexture(cachedPicture(kAttackBallPicture));
        setScale(kAttackBallScale);
        setBlendFunc(engine::BlendFunc::additive());
        // The spin keeps the scale it is given here, so a scale set later would be overwritten by
        // the running action.
        runAction(getRotateAnime(kAttackBallSpinTime, getScaleX(), getScaleY()));
        spinning = true;
    } else {
        trailA.reset();
        trailB.reset();
        // Only balls of the enemy side get trails, and bonus items go without, including sideways
        // balls, whose type was changed above.
        if (trail && enemyType != enemy_type::kBonusItem) {
            trailA = engine::Sprite::create();
            trailB = engine::Sprite::create();
        }
        // The picture is loaded before the loop because the trails copy the ball's scale and
        // anchor point as they stand afterwards.
        reLoadEnemyTexture(false);
        for (engine::Sprite* sprite : {trailA.get(), trailB.get()}) {
            if (!sprite) continue;
            sprite->setScale(getScaleX(), getScaleY());
            sprite->setOpacity(kTrailOpacity);
            sprite->setPosition(kOffScreen);
            sprite->setAnchorPoint(getAnchorPoint());
        }
    }

    // Starts at the top centre, (320, 960), fully transparent, and fades in.
    setPosition(kScreenWidth * 0.5f, kScreenHeight);
    setOpacity(0);
    runAction(engine::FadeIn::create(kFadeInSeconds));
}

void BallSprite::getEnemySkillBall() { setUpSkillBall(*this, kSkillBeamPicture, kSkillBeamScaleX); }

void BallSprite::getEnemySkillBallMany() { setUpSkillBall(*this, kSkillManyPicture, 1); }

// Copies the ball's present scale, rotation and element colour into a plain sprite. It has no
// position and no parent yet; both are up to the caller.
engine::Sprite* BallSprite::getCharaBallAfter() const {
    engine::Sprite* ghost = engine::Sprite::create(kAttackBallPicture);
    ghost->setScale(getScaleX(), getScaleY());
    ghost->setRotation(getRotation());
    ghost->setColor(getElementColor(ballElement));
    ghost->setBlendFunc(engine::BlendFunc::additive());
    return ghost;
}

// Builds a party ball from the member's main or sub element and the matching power. A null member
// gives null. The ball waits at the member's position and has no target or homing yet, which
// launchAttackPair adds.
BallSprite* BallSprite::getLaunchBall(const CharaSprite* member, bool sub, int index) {
    if (!member) return nullptr;
    int element = sub ? member->subElement : member->element;
    BallSprite* ball = create();
    // Has to come before the lines below, since it would reset the position and velocity they set.
    ball->getBallSprite(enemy_type::kSmallBall, 0, true, move_type::kNone, nullptr, 0, element, false);
    ball->subElement = sub;
    ball->damage = static_cast<float>(sub ? member->subPower : member->power.get());
    ball->setPosition(member->getPosition());
    ball->velocity = kAttackBallVelocity;
    ball->setColor(getElementColor(element));
    ball->memberIndex = index;
    return ball;
}

BallSprite* BallSprite::BalkanCreate() {
    auto* shot = new BallSprite();
    shot->init();
    setUpShot(*shot, kBalkanPicture, true);
    // Set after setUpShot, which clears the flag for the shots it shares with the
    // player-versus-player mode.
    shot->balkanShot = true;
    return shot;
}

// The side decides both whose ball it is and its tint: true makes a party ball in blue, false a
// rival ball in red.
BallSprite* BallSprite::PVPAttackCreate(bool side, float) {
    BallSprite* shot = create();
    setUpShot(*shot, kPvpShotPicture, side);
    shot->setColor(side ? kPvpOwnSideTint : kPvpRivalSideTint);
    return shot;
}

// Squeezes the x scale to 0.5 and back twice per loop. The narrow scale is absolute, so an attack
// ball of scale 3 goes 3, 0.5, 3, 0.5, 3. Pass the ball's current scale, or it will jump to
// another size.
engine::RepeatForever* BallSprite::getRotateAnime(float t, float scaleX, float scaleY) {
    float step = kSpinStepFactor * t;
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(step, kSpinNarrowScale, scaleY), engine::ScaleTo::create(step, scaleX, scaleY),
        engine::ScaleTo::create(step, kSpinNarrowScale, scaleY), engine::ScaleTo::create(step, scaleX, scaleY)));
}
