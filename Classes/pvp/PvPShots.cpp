// The characters' own attacks, the player's rapid-fire volleys, the flight of
// the shots and what a hit does.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/base/Random.h"
#include "presentation/SharedEffects.h"
#include "presentation/Sound.h"
#include "pvp/PvPBattle.h"

namespace {

constexpr float kShotSpeed = 1000;
constexpr float kVolleyShotSpeed = 1500;
constexpr int kShotZ = 200;

// A volley starts at the bottom centre, one shot above the other.
constexpr float kVolleyX = 320;
constexpr float kFirstVolleyShotY = 30;
constexpr float kVolleyShotSpacing = 50;
// Each volley shot strays from the line to its target by -5 to +4 degrees.
constexpr uint32_t kStraySpan = 10;
constexpr int kStrayCentre = 5;

constexpr int kVolleySound = 7;
constexpr int kHitSound = 32;

constexpr float kShakeSeconds = 0.5f;
// The floor applies after recovery is taken off: a volley shot of power 25 against a recovery of 0
// or more still deals 50.
constexpr int kLeastDamage = 50;
const engine::Vec2 kDamageLabelOffset(0, 70);
constexpr int kDamageLabelStagger = 45;
constexpr float kDamageLabelScale = 0.5f;

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;

constexpr double kPi = std::numbers::pi;

// The powers of a volley's shots: halves, and 1 more for an odd total.
std::vector<int> volleyPowers(int total) {
    // 50 gives 25 and 25, 7 gives 3, 3 and 1, and 0 or 1 stays a single shot. A negative total
    // still gives one shot, of power 0.
    if (total < 0) return {0};
    if (total <= 1) return {total};
    std::vector<int> powers{total / 2, total / 2};
    if (total % 2 != 0) powers.push_back(1);
    return powers;
}

// Points the shot along `angle` (radians, counter-clockwise) at `speed`.
void aim(BallSprite& shot, double angle, float speed) {
    // The engine turns clockwise in degrees, hence the minus sign. Straight down (-pi/2) gives
    // rotation 0, so the picture is taken to point down when unturned. Only the picture is cut to
    // whole degrees; the velocity keeps the exact angle.
    shot.setRotation(static_cast<float>(truncateToInt(-angle / kPi * 180 - 90)));
    shot.velocity = engine::Vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))) * speed;
}

// The direction from `from` toward `to`.
double angleToward(engine::Vec2 from, engine::Vec2 to) {
    // Takes the angle of the reversed difference and turns it by half a circle, so results run
    // from -2 pi to 0. A target straight above gives -pi/2 - pi = -3 pi/2, which is the same
    // direction as pi/2.
    return std::atan2(static_cast<double>(from.y - to.y), static_cast<double>(from.x - to.x)) - kPi;
}

bool offScreen(engine::Vec2 p) { return p.x < 0 || p.x > kScreenWidth || p.y < 0 || p.y > kScreenHeight; }

}  // namespace

// Each character fires at most once per call, however long the frame was; time beyond one interval
// stays in the timer for later frames.
void PvPBattle::doAutoAttack(bool ally, float dt) {
    for (const engine::RefPtr<PvPChara>& character : side(ally)) {
        // An empty slot has no attack and no interval: it would fire every frame.
        if (character->isPlaceholder()) continue;
        character->attackTimer += dt;
        if (!(character->attackTimer > character->attackInterval)) continue;
        // The search tries the character's own column first, then one to the left, one to the
        // right, and so on outward. With nobody alive to aim at, the interval is spent all the
        // same.
        if (PvPChara* target = getTargetIndex(ally, character->slot, 1))
            launchAttackTarget(!character->rivalSide, static_cast<float>(character->attackValue.get()),
                               character->getPosition(), target);
        // Subtracting instead of zeroing keeps the average rate: at an interval of 0.7, a timer of
        // 0.75 goes on from 0.05.
        character->attackTimer -= character->attackInterval;
    }
}

// The direction is set once, at launch; the shot does not steer afterwards. The entry in `shots`
// carries the target and the damage to the moment of the hit.
void PvPBattle::launchAttackTarget(bool upward, float damage, engine::Vec2 start, PvPChara* target) {
    if (!target) return;
    BallSprite* shot = BallSprite::PVPAttackCreate(upward, 0);
    shot->setPosition(start);
    aim(*shot, angleToward(start, target->getPosition()), kShotSpeed);
    shots.push_back({shot, target, damage});
    addChild(shot, kShotZ);
}

void PvPBattle::launchBalkanTarget(int total, PvPChara* target) {
    if (!target) return;
    const std::vector<int> powers = volleyPowers(total);
    for (size_t i = 0; i < powers.size(); ++i) {
        BallSprite* shot = BallSprite::BalkanCreate();
        shot->autorelease();
        shot->setPosition(kVolleyX, kFirstVolleyShotY + kVolleyShotSpacing * static_cast<float>(i));
        const int stray = static_cast<int>(engine::Random::shared().next() % kStraySpan) - kStrayCentre;
        // Each shot is aimed from its own start, at height 30 or 80 for a pair, before its stray
        // is added in radians.
        aim(*shot, angleToward(shot->getPosition(), target->getPosition()) + stray * kPi / 180, kVolleyShotSpeed);
        shots.push_back({shot, target, static_cast<float>(powers[i])});
        addChild(shot, kShotZ);
    }
    if (sound) sound->Effect(kVolleySound);
}

// Survivors are gathered in a new list, so nothing is erased from `shots` while it is being
// walked. The hit test comes before the screen test, because one long step can carry a shot past
// its target and off the screen, and that still counts as a hit.
void PvPBattle::moveShots(float dt) {
    std::vector<PvPShot> flying;
    flying.reserve(shots.size());
    for (PvPShot& shot : shots) {
        shot.ball->move(dt);
        if (reachedTarget(shot)) {
            hitTarget(shot);
            removeChild(shot.ball.get(), true);
        } else if (offScreen(shot.ball->getPosition())) {
            removeChild(shot.ball.get(), true);
        } else {
            flying.push_back(std::move(shot));
        }
    }
    shots.swap(flying);
}

// Only heights are compared, so a shot that strays sideways still hits once it passes its target's
// height, even with another column between them. Volley and player shots fly up, the others down.
bool PvPBattle::reachedTarget(const PvPShot& shot) {
    const float y = shot.ball->getPositionY();
    const float targetY = shot.target->getPositionY();
    return shot.ball->balkanShot || shot.ball->playerBall ? y > targetY : y < targetY;
}

void PvPBattle::hitTarget(const PvPShot& shot) {
    PvPChara* target = shot.target.get();
    // A member kept out of the scene would hold its shake, never run, forever.
    if (target->isInScene()) battle_effects::ShakeSprite(target, kShakeSeconds);
    if (shot.ball->balkanShot) {
        battle_effects::setBalkanExplosion(this, target->getPosition());
    } else {
        battle_effects::setExplosionEvolution(this, target->getPosition());
    }
    characterDmg(target, truncateToInt(shot.power));
    if (!shot.ball->balkanShot && sound) sound->Effect(kHitSound);
}

void PvPBattle::characterDmg(PvPChara* character, int damage) {
    if (!character) return;
    // The subtraction is done in 64 bits and clamped afterwards, so extreme values cannot
    // overflow. Damage 3000 against recovery 400 deals 2600.
    const int dealt = std::max(kLeastDamage, clampToInt(int64_t{damage} - character->recoveryValue));
    character->changeHP(dealt);
    if (!character->rivalSide) {
        // Summed again after `changeHP`, so the side's display includes this hit. A hit on an ally
        // also shakes the whole battle layer.
        allyStatus->setHP(static_cast<float>(getNowHP(true)));
        battle_effects::ShakeSprite(this, kShakeSeconds);
    } else {
        rivalStatus->setHP(static_cast<float>(getNowHP(false)));
    }
    battle_effects::setDamageLabelEffect(this, character->getPosition() + kDamageLabelOffset, dealt,
                                         character->element, character->hitCount * kDamageLabelStagger,
                                         kDamageLabelScale);
    // Counted after the label is made: the first hit passes a stagger of 0, the second 45, the
    // third 90.
    ++character->hitCount;
}

// Runs after the shots have moved, so this frame's hits count. A side without members sums to 0
// and ends the battle at once. The result is true whenever the rivals are down, even if the allies
// fell in the same frame.
bool PvPBattle::chackBattleFinish() {
    const bool rivalsDown = getNowHP(false) <= 0;
    if (getNowHP(true) <= 0 || rivalsDown) {
        battleState = kFinished;
        openingStep = 0;
        stateClock = 0;
    }
    return rivalsDown;
}
