// The motion patterns: each pattern's initialisation, its per-frame step, the
// edge reactions and the trail sampling, and the frame step that runs them.
#include <cmath>
#include <numbers>

#include "combat/EnemyStates.h"
#include "engine/actions/ActionIntervals.h"
#include "tapcombat/BallSprite.h"

namespace {

constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
// The line between the field and the party's status area.
constexpr float kStatusLineY = 235;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;
constexpr float kRadiansToDegrees = 180 / kPi;
// Straight down, in radians (3π/2).
constexpr float kDownAngle = 4.71238898038469f;

// Points a zigzag ball falls during one leg; the leg's duration follows from its speed.
constexpr float kZigZagLegDescent = 200;
constexpr float kWarpOutSpeedFactor = 0.5f;
constexpr float kWarpOutAccelerationStep = 0.25f;
constexpr float kWarpOutTurnSeconds = 0.5f;
constexpr float kWarpOutReflectSeconds = 0.2f;
// Horizontal: a dip of up to 60 points every 3 s.
constexpr float kHorizontalAngularSpeed = 2.0943952f;
// Half the depth of the dip. Integrating the sine velocity gives -30 * (1 - cos(phase)), which
// runs from 0 to -60.
constexpr float kHorizontalDip = -30;
constexpr float kBonusBob = 50;
// Warm: the first turn runs through 270 degrees, later ones 180.
constexpr float kWarmTurnLimit = kDownAngle;
constexpr float kHomingStep = 0.05f;
constexpr float kHomingAcceleration = 1.005f;
constexpr float kHomingDivisorScale = 125;
constexpr float kTrailSampleSeconds = 0.075f;

// atan2 with a negative result replaced by twice its magnitude.
float headingOf(float y, float x) {
    float angle = std::atan2(y, x);
    return angle < 0 ? 2 * std::fabs(angle) : angle;
}

// A clockwise rotation in whole degrees for a heading in radians.
float rotationFor(float radians) { return -std::trunc(radians * kRadiansToDegrees); }

// Adds one wave step and wraps the phase once past a full turn.
float advanceWave(float phase, float step) {
    // One subtraction is enough as long as a step is shorter than a full turn: 6.2 + 0.2 = 6.4
    // becomes about 0.117.
    phase += step;
    return phase > kTwoPi ? phase - kTwoPi : phase;
}

engine::Vec2 heading(float angle, float speed) { return {std::cos(angle) * speed, std::sin(angle) * speed}; }

}  // namespace

// Switches the pattern and sets its start state. The methods read moveArgs, side, the launch
// arguments and, for homing, position and target, so those must be set first. The shared fields
// phase, rate and amplitude mean something different in each pattern. An unlisted pattern changes
// nothing but moveType.
void BallSprite::moveInit(int pattern) {
    moveType = pattern;
    switch (moveType) {
        case move_type::kStraight:
        case move_type::kStraightB:
        case move_type::kStraightC:
            moveInit_Straight();
            break;
        case move_type::kZigZag:
            moveInit_ZigZag();
            break;
        case move_type::kStopAndGo:
            moveInit_StopAndGo();
            break;
        case move_type::kWarpOut:
            moveInit_WarpOut();
            break;
        case move_type::kHorizontal:
            moveInit_Horizontal();
            break;
        case move_type::kSine:
        case move_type::kSineB:
        case move_type::kSineC:
            moveInit_Sine();
            break;
        case move_type::kWarm:
            moveInit_Warm();
            break;
        case move_type::kBonus:
            moveInit_Bonus();
            break;
        case move_type::kHoming:
            moveInit_Homing();
            break;
        default:
            break;
    }
}

// Edges are checked on the position the last step left, then the ball moves, then the pattern sets
// the velocity for the next call. A ball can therefore stand beyond an edge for one frame.
void BallSprite::move(float dt) {
    bool bouncedX = false;
    if (bounceX) {
        engine::Vec2 p = getPosition();
        if (p.x > kScreenWidth) {
            velocity.x = -velocity.x;
            // Putting the ball back on the edge keeps the next call from seeing it outside and
            // turning it round again.
            setPositionX(kScreenWidth);
            bouncedX = true;
        } else if (p.x < 0) {
            velocity.x = -velocity.x;
            setPositionX(0);
            bouncedX = true;
        }
    }
    if (bouncedX && moveType == move_type::kWarpOut) reflect_WarpOut();
    if (bouncedX && moveType == move_type::kWarm) reflect_Warm();

    if (bounceY) {
        engine::Vec2 p = getPosition();
        bool bouncedY = false;
        if (p.y > kScreenHeight) {
            velocity.y = -velocity.y;
            setPositionY(kScreenHeight);
            bouncedY = true;
        } else if (p.y < 0) {
            velocity.y = -velocity.y;
            setPositionY(0);
            bouncedY = true;
        }
        if (bouncedY && moveType == move_type::kWarm) reflect_Warm();
    }

    const engine::Vec2 step = velocity * dt;
    if (!stopped) setPosition(getPosition() + step);

    if (trailA && trailB) {
        if (trailTimer > kTrailSampleSeconds) {
            trailTimer = 0;
            Afterimage();
        } else {
            // Between samples the trails glide along with the ball, and at each sample they fall
            // back to recorded positions.
            if (!stopped) {
                trailA->setPosition(trailA->getPosition() + step);
                trailB->setPosition(trailB->getPosition() + step);
            }
            trailTimer += dt;
        }
    }

    // A ball that was hit keeps its velocity and goes on drifting, but its pattern no longer
    // steers it.
    if (hit) return;
    switch (moveType) {
        case move_type::kZigZag:
            move_ZigZag(dt);
            break;
        case move_type::kStopAndGo:
            move_StopAndGo(dt);
            break;
        case move_type::kWarpOut:
            move_WarpOut(dt);
            break;
        case move_type::kHorizontal:
            move_Horizontal(dt);
            break;
        case move_type::kSine:
        case move_type::kSineB:
        case move_type::kSineC:
            move_Sine(dt);
            break;
        case move_type::kWarm:
            move_Warm(dt);
            break;
        case move_type::kBonus:
            move_Bonus(dt);
            break;
        case move_type::kHoming:
            move_Homing(dt);
            break;
        default:
            break;
    }
}

void BallSprite::moveInit_Straight() { velocity = {0, -moveArgs[0]}; }

// Here rate is the length of a leg in seconds and amplitude the sideways speed. With a speed of
// 100 a leg lasts 200 / 100 = 2 s, and a width of 0.25 gives 0.25 * 640 / 2 = 80 points per
// second, so each leg crosses 160 points. The speed must not be zero, as it is a divisor. Bouncing
// is off, so only the legs turn the ball.
void BallSprite::moveInit_ZigZag() {
    const float speed = moveArgs[0];
    phase = 0;
    rate = kZigZagLegDescent / speed;
    amplitude = moveArgs[2] * kScreenWidth / rate;
    velocity = {side != 0 ? amplitude : -amplitude, -speed};
    bounceX = false;
}

// Alternates legs of rate seconds with pauses of moveArgs[1] seconds. The sideways direction flips
// at the end of the pause, not at its start.
void BallSprite::move_ZigZag(float dt) {
    phase += dt;
    if (!stopped) {
        if (phase > rate) {
            stopped = true;
            phase = 0;
        }
    } else if (phase > moveArgs[1]) {
        stopped = false;
        velocity.x = velocity.x > 0 ? -amplitude : amplitude;
        phase = 0;
    }
}

void BallSprite::moveInit_StopAndGo() {
    velocity = {0, -moveArgs[0]};
    phase = 0;
}

// Falls for moveArgs[1] seconds, then waits for moveArgs[2] seconds, over and over. stopped holds
// the ball in place while its velocity is kept for the next fall.
void BallSprite::move_StopAndGo(float dt) {
    phase += dt;
    if (!stopped) {
        if (phase > moveArgs[1]) {
            stopped = true;
            phase = 0;
        }
    } else if (phase > moveArgs[2]) {
        stopped = false;
        phase = 0;
    }
}

void BallSprite::moveInit_WarpOut() {
    // Changes the argument itself, so a second initialisation without fresh arguments would halve
    // it again.
    moveArgs[0] *= kWarpOutSpeedFactor;
    // launchArg1 is a share of the field's height, measured from the top: 0.5 gives 960 - 725 *
    // 0.5 = 597.5.
    setPositionY(kScreenHeight - (kScreenHeight - kStatusLineY) * launchArg1);
    rate = moveArgs[2];
    // launchArg2 is in degrees away from straight down, so 0 points down and 30 points down and to
    // the right. The velocity starts at one point per second and grows in move_WarpOut.
    const float angle = launchArg2 * kPi / 180 + kDownAngle;
    velocity = heading(angle, 1);
    rotateWithTrails(kWarpOutTurnSeconds, -launchArg2, false);
    stopped = true;
}

void BallSprite::move_WarpOut(float dt) {
    if (stopped) {
        rate -= dt;
        if (rate <= 0) {
            stopped = false;
            rate = 0;
        }
        return;
    }
    rate += dt;
    if (!(rate > kWarpOutAccelerationStep)) return;
    velocity = velocity * (moveArgs[0] + 1);
    const float limit = moveArgs[1];
    const float ax = std::fabs(velocity.x);
    const float ay = std::fabs(velocity.y);
    // Both components are scaled by the same factor, so the direction is kept.
    if (ax > limit || ay > limit) velocity = velocity * (ay <= limit ? limit / ax : limit / ay);
    // Subtracting the step instead of clearing rate carries the surplus time over to the next one.
    rate -= kWarpOutAccelerationStep;
}

void BallSprite::reflect_WarpOut() {
    // An unfinished turn from the launch would otherwise go on running against the mirrored
    // rotation.
    stopAllActions();
    rotateWithTrails(kWarpOutReflectSeconds, -getRotation(), true);
}

void BallSprite::moveInit_Horizontal() {
    const float speed = moveArgs[0];
    setPositionY(kScreenHeight - (kScreenHeight - kStatusLineY) * launchArg1);
    phase = 0;
    rate = kHorizontalAngularSpeed;
    // The velocity amplitude is the distance times the angular speed, because the position is the
    // integral of the velocity.
    amplitude = kHorizontalDip * rate;
    velocity = {side != 0 ? speed : -speed, 0};
    enemyType = enemy_type::kBonusItem;
    reLoadEnemyTexture(false);
    bounceX = false;
}

void BallSprite::move_Horizontal(float dt) {
    phase = advanceWave(phase, dt * rate);
    velocity.y = std::sin(phase) * amplitude;
}

// With a half swing of 2 s and a width of 0.5, rate is π/2 and amplitude is 0.5 * 320 * π/2, about
// 251 points per second. The ball then swings 160 points to either side of its start. A rate of 0
// makes amplitude 0 as well, which gives the straight fall.
void BallSprite::moveInit_Sine() {
    phase = 0;
    // A half swing of a1 seconds; without a swing time the ball falls straight.
    const float halfSwing = moveArgs[1];
    rate = halfSwing != 0 ? kPi / halfSwing : 0;
    amplitude = moveArgs[2] * kScreenWidth * 0.5f * rate;
    if (side == 0) amplitude = -amplitude;
    velocity = {0, -moveArgs[0]};
    bounceX = false;
}

void BallSprite::move_Sine(float dt) {
    phase = advanceWave(phase, dt * rate);
    // The cosine starts at full sideways speed, so the launch position is the middle of the swing.
    velocity.x = std::cos(phase) * amplitude;
}

void BallSprite::moveInit_Warm() {
    setPositionY(kScreenHeight - launchArg1 * kScreenHeight);
    phase = launchArg2 + 0.5f;
    rate = 0;
    amplitude = 1;
    velocity = heading((launchArg2 + 0.5f) * kPi, moveArgs[0]);
    bounceX = true;
    bounceY = true;
}

// phase is the heading in radians, amplitude the turning direction (1 or -1) and rate the angle
// turned so far. The heading makes one full turn per second.
void BallSprite::move_Warm(float dt) {
    const float turn = dt * kTwoPi;
    phase += turn * amplitude;
    rate += turn;
    velocity = heading(phase, moveArgs[0]);
    setRotation(rotationFor(headingOf(velocity.y, velocity.x)));
    if (rate > kWarmTurnLimit) {
        amplitude = -amplitude;
        // Leaves π/2 on the counter, so the next turn ends after another π: the first turn lasts
        // 0.75 s, the later ones 0.5 s.
        rate -= kPi;
    }
}

void BallSprite::reflect_Warm() {
    phase = -phase;
    amplitude = -amplitude;
    rate = 0;
}

void BallSprite::moveInit_Bonus() {
    const float speed = moveArgs[0];
    // Unlike the other patterns, launchArg1 is in points from the top here, not a share of the
    // height.
    setPositionY(kScreenHeight - launchArg1);
    phase = 0;
    rate = kPi;
    amplitude = kBonusBob * rate;
    velocity = {side != 0 ? speed : -speed, 0};
    bounceX = false;
}

void BallSprite::move_Bonus(float dt) {
    phase += dt * rate;
    // Starting again at 0 after half a wave makes a row of hops: the ball rises 50 points, comes
    // back down within one second and rises again.
    if (phase > kPi) phase = 0;
    velocity.y = std::cos(phase) * amplitude;
}

// amplitude is the turn divisor, fixed here from the height difference: a target 500 points above
// gives 500 / 125 = 4, so each step closes a quarter of the angle. Position, targetPoint and
// moveArgs must be set before this call.
void BallSprite::moveInit_Homing() {
    rate = 0;
    amplitude = (targetPoint.y - getPositionY()) / kHomingDivisorScale;
    velocity = heading((moveArgs[1] + 0.5f) * kPi, moveArgs[0]);
}

// Steers at targetPoint as it was last set; target itself is not read here. At most one steering
// step is made per call, and surplus time stays in rate.
void BallSprite::move_Homing(float dt) {
    rate += dt;
    if (!(rate > kHomingStep)) return;
    const engine::Vec2 p = getPosition();
    const float current = headingOf(velocity.y, velocity.x);
    const float toTarget = headingOf(targetPoint.y - p.y, targetPoint.x - p.x);
    // A target at the start height gives no divisor: the ball then heads straight at it.
    const float divisor = amplitude != 0 ? amplitude : 1;
    const float angle = current + (toTarget - current) / divisor;
    // A ball flying straight up, at 90 degrees, has rotation 0; one at 120 degrees gets -30.
    setRotation(-std::trunc(angle * kRadiansToDegrees - 90));
    // The speed grows by half a percent per step, from 1300 to 1306.5 after the first, and the
    // argument keeps the new value.
    moveArgs[0] *= kHomingAcceleration;
    velocity = heading(angle, moveArgs[0]);
    rate -= kHomingStep;
}

// Trail A is placed where the ball was one sample ago and trail B two samples ago. B's record must
// take over A's before A's is renewed, or both would end up equal. The first samples still show
// the off-screen start positions.
void BallSprite::Afterimage() {
    trailB->setPosition(trailPosB);
    trailA->setPosition(trailPosA);
    trailPosB = trailPosA;
    trailPosA = getPosition();
}

void BallSprite::rotateWithTrails(float seconds, float degrees, bool absolute) {
    // Builds a new action for each call, because one action can run on only one sprite at a time.
    auto rotation = [&]() -> engine::Action* {
        if (absolute) return engine::RotateTo::create(seconds, degrees);
        return engine::RotateBy::create(seconds, degrees);
    };
    runAction(rotation());
    for (engine::Sprite* trail : {trailA.get(), trailB.get()})
        if (trail) trail->runAction(rotation());
}
