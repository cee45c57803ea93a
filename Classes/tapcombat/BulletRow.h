// One row of the bullet timetable, read from its record of texts: when,
// where and what an enemy party fires in its tap phase.
#pragma once

#include <optional>

#include "tapcombat/BallSprite.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

struct BulletRow {
    int partyId = 0;
    float shootTime = 0;  // seconds into the tap phase, at least 0
    float xRatio = 0;     // start x as a fraction of the screen width (0 left edge, 1 right edge)
    int moveType = 0;
    int element = 0;      // 0: the row never fires
    int enemyId = 0;      // T EE NNN
    int side = 0;
    float launchArgs[3] = {};

    // The type digit T of the enemy id: the role of the launched ball.
    int enemyType() const;
    // NNN of the enemy id: the picture number.
    int pictureNumber() const;
};

// Reads a timetable record. Numbers follow the C library's conversions (text
// without a leading number is 0). A record without one of the keys that say
// whose, when, where and what it fires ("enemy_party_id", "shoot_time",
// "shoot_pos_x", "move_type", "attr", "enemy_id"), or whose time or position
// is not a finite number, gives nothing. A negative time counts as 0; a
// missing "side" and a missing or non-finite launch argument are 0.
std::optional<BulletRow> readBulletRow(const engine::Dictionary& record);

// The enemy move table's "arg" texts as the five motion parameters: missing
// entries, entries past five and texts that are no finite number give 0.
void readMoveArgs(const engine::Array* args, float (&moveArgs)[kBallMoveArgCount]);
