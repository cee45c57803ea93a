// Everything that flies across the quest battle field: enemy balls,
// mini-bosses, bonus items, the party's attack balls, vulcan shots, enemy
// skill projectiles and the player-versus-player shots.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "tapcombat/COL_DATA.h"

namespace engine {
class Texture2D;
}

class EnemyStates;

// Number of motion parameters a ball takes from the enemy move table.
inline constexpr int kBallMoveArgCount = 5;

class BallSprite : public engine::Sprite {
public:
    static BallSprite* create();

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

    engine::Vec2 velocity;  // points per second
    int enemyType = 0;      // role: 3 enemy ball, 4 mini-boss, 5 bonus item, 999 shot; 1, 2 party enemies
    int enemyNumber = 0;    // picture number (enemy id mod 1000) or bonus item id
    int ballElement = 0;
    float damage = 0;
    EnemyStates* target = nullptr;  // the enemy an attack ball flies to (not owned)
    int side = 0;                   // non-zero rightward, 0 leftward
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
    // The two trail sprites of an enemy ball, retained by the ball.
    engine::RefPtr<engine::Sprite> trailA, trailB;
    engine::Vec2 trailPosA, trailPosB;  // last and second-last sampled positions
    float trailTimer = 0;
    COL_DATA colData;
    int memberIndex = 0;  // the party member credited with an attack ball's damage
    bool subElement = false;
};
