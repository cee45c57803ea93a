/*
 * Turns timetable records and move-table argument texts into plain numbers. readBulletRow refuses
 * a record that lacks a required key before it converts anything, then fills a BulletRow and
 * refuses it once more over a non-finite time or position. Launch and motion arguments are treated
 * more leniently: a bad one becomes 0 and the row stays.
 */
#include "tapcombat/BulletRow.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "host/MasterDataLookup.h"

namespace {

constexpr const char* kRequiredKeys[] = {"enemy_party_id", "shoot_time", "shoot_pos_x",
                                         "move_type",      "attr",       "enemy_id"};
constexpr const char* kLaunchArgKeys[] = {"arg1", "arg2", "arg3"};
constexpr int kTypeDigitDivisor = 100000;
constexpr int kDigitBase = 10;
constexpr int kPictureNumberModulus = 1000;

float finiteOrZero(float value) { return std::isfinite(value) ? value : 0; }

}  // namespace

// Enemy id 312045 gives 312045 / 100000 = 3 and picture number 45; the remainder by 10 drops
// digits above the sixth, so 1312045 also gives type 3.
int BulletRow::enemyType() const { return enemyId / kTypeDigitDivisor % kDigitBase; }

int BulletRow::pictureNumber() const { return enemyId % kPictureNumberModulus; }

std::optional<BulletRow> readBulletRow(const engine::Dictionary& record) {
    for (const char* key : kRequiredKeys)
        if (!host::hasKey(&record, key)) return std::nullopt;

    BulletRow row;
    row.partyId = host::intOr(&record, "enemy_party_id", 0);
    row.shootTime = host::floatOr(&record, "shoot_time", 0);
    row.xRatio = host::floatOr(&record, "shoot_pos_x", 0);
    // Must come before the clamp below: std::max(0.0f, NaN) yields 0, so a row with a NaN time
    // would otherwise be kept and fire at second 0.
    if (!std::isfinite(row.shootTime) || !std::isfinite(row.xRatio)) return std::nullopt;
    row.shootTime = std::max(0.0f, row.shootTime);
    row.moveType = host::intOr(&record, "move_type", 0);
    row.element = host::intOr(&record, "attr", 0);
    row.enemyId = host::intOr(&record, "enemy_id", 0);
    row.side = host::intOr(&record, "side", 0);
    for (size_t i = 0; i < std::size(kLaunchArgKeys); ++i)
        row.launchArgs[i] = finiteOrZero(host::floatOr(&record, kLaunchArgKeys[i], 0));
    return row;
}

void readMoveArgs(const engine::Array* args, float (&moveArgs)[kBallMoveArgCount]) {
    for (size_t i = 0; i < std::size(moveArgs); ++i) {
        const auto* text = args ? args->at<engine::String>(i) : nullptr;
        moveArgs[i] = text ? finiteOrZero(text->floatValue()) : 0;
    }
}
