// The collision cells: the field split at x = 320 into a left half, a right
// half and the band of objects straddling the line, so that a tap is tested
// only against the balls of its half and the straddling ones.
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "tapcombat/BallSprite.h"
#include "tapcombat/TapCombat.h"
#include "tapcombat/TapSprite.h"

namespace {

constexpr float kCellWidth = 320;

constexpr int64_t kCellWidthPoints = 320;
// Below this size x / 320 truncated is worked out with integers.
constexpr float kIntegerSlotLimit = 1 << 30;

// Remainder by 2 of the half-width slot of x (x / 320 truncated toward zero),
// with the sign of the slot as integer division gives it: -1, 0 or 1. Worked
// on floats, so huge and non-finite values stay defined. The float quotient
// never rounds across a whole number (the gap below 320 k is wider than half
// a step below k), so for moderate x the slot is the whole points of |x|
// divided by 320, which is cheaper than a float division.
double slotRemainder(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude < kIntegerSlotLimit) {
        const auto parity = static_cast<double>(static_cast<int64_t>(magnitude) / kCellWidthPoints % 2);
        return x < 0 ? -parity : parity;
    }
    return std::fmod(std::trunc(x / kCellWidth), 2.0);
}

int cellOf(const engine::Rect& box) {
    const double low = slotRemainder(box.minX());
    if (!(low == slotRemainder(box.maxX()))) return CollisionCell_Straddling;
    return low == 0 ? CollisionCell_Left : CollisionCell_Right;
}

// The cells hold balls and taps; plain balls and taps are told apart
// without a full dynamic cast (a hot path: every tap walks its cells).
BallSprite* asBall(engine::Ref* object) {
    if (!object) return nullptr;
    const std::type_info& type = typeid(*object);
    if (type == typeid(BallSprite)) return static_cast<BallSprite*>(object);
    if (type == typeid(TapSprite)) return nullptr;
    return dynamic_cast<BallSprite*>(object);
}

}  // namespace

void TapCombat::setObjectColArray(engine::Ref* object, COL_DATA* colData, engine::Rect box) {
    colData->cellIndex = cellOf(box);
    engine::Array* target = _colCells[static_cast<size_t>(colData->cellIndex)].get();
    if (target == colData->cellList) return;
    // Added before it leaves the old cell, so the object is never unowned.
    target->addObject(object);
    if (colData->cellList) colData->cellList->removeObject(object);
    colData->cellList = target;
}

void TapCombat::collectTapCandidates(const TapSprite* tap, std::vector<BallSprite*>& candidates) const {
    candidates.clear();
    auto addBalls = [&candidates](const engine::Array& list) {
        for (engine::Ref* object : list)
            if (BallSprite* ball = asBall(object)) candidates.push_back(ball);
    };
    if (tap->colData.cellIndex == CollisionCell_Straddling) {
        addBalls(*_balls);
    } else {
        addBalls(colCell(tap->colData.cellIndex));
        addBalls(colCell(CollisionCell_Straddling));
    }
}
