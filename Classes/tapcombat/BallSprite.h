// Everything that flies across the quest battle field: enemy balls,
// mini-bosses, bonus items, the party's attack balls, vulcan shots, enemy
// skill projectiles and the player-versus-player shots.
//
// The class is spread over files by concept: BallSprite.cpp (construction,
// colours, picture names), BallPictures.cpp (the picture a ball wears),
// BallFactories.cpp (setting a ball up for a role), BallMotion.cpp (the
// motion patterns and the frame step).
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "tapcombat/COL_DATA.h"

namespace engine {
class RepeatForever;
class Texture2D;
}  // namespace engine

class CharaSprite;
class EnemyStates;

// Number of motion parameters a ball takes from the enemy move table.
inline constexpr int kBallMoveArgCount = 5;

// Motion patterns (`moveType`); every value not listed keeps the creation
// velocity and bounces between the side edges.
namespace move_type {
inline constexpr int kWarm = -3;
inline constexpr int kBonus = -2;
inline constexpr int kHoming = -1;
inline constexpr int kNone = 0;
inline constexpr int kStraight = 1;
inline constexpr int kZigZag = 2;
inline constexpr int kStopAndGo = 3;
inline constexpr int kWarpOut = 4;
inline constexpr int kHorizontal = 5;
inline constexpr int kSine = 7;
inline constexpr int kSineB = 8;
inline constexpr int kStraightB = 9;
inline constexpr int kStraightC = 10;
inline constexpr int kSineC = 11;
}  // namespace move_type

// `enemyType` of the shots that are never textured by name.
inline constexpr int kShotEnemyType = 999;

class BallSprite : public engine::Sprite {
public:
    static BallSprite* create();
    BallSprite();
    ~BallSprite() override;

    // Ball tint, label outline and effect tint of an element; any value
    // outside 1..5 gets the colours of "no element".
    static engine::Color3B getElementColor(int element);
    static engine::Color3B getElementColor_Edge(int element);
    static engine::Color3B getElementColor2(int element);
    // "%01d%02d%03d.png" of type, element and number.
    static std::string getBallFileName(int type, int element, int number);
    // A downloaded enemy picture (writable path + "files/enemy/" + name),
    // decoded into a new texture outside the texture cache; null when the
    // file is missing or cannot be decoded.
    static engine::Texture2D* getFileTexture(const std::string& name);
    // Hit radius of every ball, in points.
    static constexpr float radius() { return 50; }

    // Role set-up. `moveArgs` may be null; otherwise five floats are copied.
    // The ball ends at the top centre, fading in; the launcher places it.
    void getBallSprite(int type, int number, bool party, int pattern, const float* args, int direction,
                       int element, bool trail);
    // Turns a constructed ball into an enemy skill beam (b3_2.png, standing
    // on its base) or a many-shot projectile (b3_3.png).
    void getEnemySkillBall();
    void getEnemySkillBallMany();
    // A new ghost sprite with the attack ball's look, for its ghost trail.
    engine::Sprite* getCharaBallAfter() const;
    // A new attack ball of a party member (its second element when `sub`);
    // null when there is no member.
    static BallSprite* getLaunchBall(const CharaSprite* member, bool sub, int memberIndex);
    // A new vulcan shot. The caller owns the returned reference: it is not
    // in the release pool (autorelease it or release it).
    static BallSprite* BalkanCreate();
    // A new player-versus-player attack shot for the given side.
    static BallSprite* PVPAttackCreate(bool side, float unused);
    // The endless spin: scale x to 0.5 and back twice per 0.4 * t seconds.
    static engine::RepeatForever* getRotateAnime(float t, float scaleX, float scaleY);

    // Chooses and applies the ball's picture: the downloaded one when the
    // host has it, else the bundled one; `spent` selects a tapped ball's.
    void reLoadEnemyTexture(bool spent);

    // Stores the pattern and runs its initialisation; position, launch
    // arguments, side, target point and motion parameters are set before.
    void moveInit(int pattern);
    // Advances the ball by dt seconds: edge bounces, the velocity, the trail
    // and, unless the ball is hit, its pattern step.
    virtual void move(float dt);
    void moveInit_Straight();
    void moveInit_ZigZag();
    void moveInit_StopAndGo();
    void moveInit_WarpOut();
    void moveInit_Horizontal();
    void moveInit_Sine();
    void moveInit_Warm();
    void moveInit_Bonus();
    void moveInit_Homing();
    void move_ZigZag(float dt);
    void move_StopAndGo(float dt);
    void move_WarpOut(float dt);
    void move_Horizontal(float dt);
    void move_Sine(float dt);
    void move_Warm(float dt);
    void move_Bonus(float dt);
    void move_Homing(float dt);
    void reflect_WarpOut();
    void reflect_Warm();
    // Moves the trail sprites to the last two sampled positions and samples anew.
    void Afterimage();

    engine::Vec2 velocity;  // points per second
    int enemyType = 0;      // role: 3 enemy ball, 4 mini-boss, 5 bonus item, 999 shot; 1, 2 party enemies
    int enemyNumber = 0;    // picture number (enemy id mod 1000) or bonus item id
    int ballElement = 0;
    float damage = 0;       // bullet damage, attack power, -1 for a twin attack ball
    // The enemy an attack ball flies to; retained, so it never dangles (an
    // enemy that died meanwhile is still readable).
    engine::RefPtr<EnemyStates> target;
    int side = 0;  // non-zero rightward, 0 leftward
    float launchArg1 = 0, launchArg2 = 0, launchArg3 = 0;
    float ghostTimer = 0;
    int moveType = 0;
    float moveArgs[kBallMoveArgCount] = {};  // moveArgs[0] is the speed in every pattern
    float phase = 0, rate = 0, amplitude = 0;  // motion state, meaning per pattern
    bool stopped = false;
    bool playerBall = false;
    bool balkanShot = false;
    bool skillBall = false;
    bool bounceX = false;
    bool bounceY = false;
    bool hit = false;
    bool chained = false;
    bool spinning = false;
    engine::Vec2 targetPoint;
    int targetType = 0;
    // The two trail sprites of an enemy ball. Retained by the ball for its
    // whole life, also once the layer holds them, so they never dangle.
    engine::RefPtr<engine::Sprite> trailA, trailB;
    engine::Vec2 trailPosA, trailPosB;  // last and second-last sampled positions
    float trailTimer = 0;
    COL_DATA colData;
    int memberIndex = 0;  // the party member credited with an attack ball's damage
    bool subElement = false;

private:
    // Applies a picture and scales a ball or bonus item to its shown width.
    void wearPicture(engine::Texture2D* texture);
    // Rotates the ball and its trail sprites by, or to, an angle over a time.
    void rotateWithTrails(float seconds, float degrees, bool absolute);
};
