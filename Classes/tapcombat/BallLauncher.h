// Launching: the enemy party's bullet timetable turned into balls at their
// moment, mini-bosses flying in, and the party's attack balls sent at the
// enemies. The balls join TapCombat's list, whose counts (BallCounts.cpp)
// tell the tap phase when it may end.
//
// Files: BallLauncher.cpp (tables and the timetable step), EnemyBallLaunch.cpp,
// AttackBallLaunch.cpp.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "tapcombat/Element_Number.h"

class BallSprite;
class EnemyStates;
class QuestBattle;
struct BulletRow;

// Layer depths of launched balls.
namespace ball_depth {
inline constexpr int kTrail = 201;
inline constexpr int kEnemyBall = 202;
inline constexpr int kPartyBall = 211;
inline constexpr int kMiniBossWindow = 400;
}  // namespace ball_depth

class BallLauncher {
public:
    // Replacement slots of the colour-change effect, per element.
    static constexpr int kElementChangeSlots = 6;
    static constexpr int kEmptySlot = -1;

    explicit BallLauncher(QuestBattle& battle);
    ~BallLauncher();
    BallLauncher(const BallLauncher&) = delete;
    BallLauncher& operator=(const BallLauncher&) = delete;

    // Takes the battle's own copies of the bullet timetable and the enemy
    // move table (null tables give empty copies) and reads every timetable
    // row once (the host's records do not change after they are sent); every
    // row is pending.
    void copyTables(const engine::Array* bulletTable, const engine::Array* enemyMoveTable);
    // Every timetable row may fire again: at every turn start and new party.
    void startTurn();

    const engine::Array& bulletTable() const { return *_bulletTable; }
    // Whether the timetable row at `index` was handled in this turn.
    bool isFired(size_t index) const { return index < _fired.size() && _fired[index]; }
    size_t firedCount() const { return _firedCount; }

    // The colour-change effect: `slot` of `element` holds the element that
    // enemy balls of that element are launched as; kEmptySlot clears it.
    // Elements and slots out of range are ignored.
    void setBallElementChange(int element, int slot, int replacement);
    void clearBallElementChanges();
    // The element a launched enemy ball of `element` takes: the first used slot, else itself.
    int changedElement(int element) const;

    // The timetable step, run by the tap phase once per frame while its clock
    // runs: every pending row of the current party whose time has passed
    // launches its ball, already advanced by the time it is late.
    void doBulletTimetable();
    // The "arg" array of the first enemy move row of this pattern and rank;
    // null when there is no such row or it has no "arg" array.
    engine::Array* getBallArg(int moveType, int rank) const;
    // Creates, places and adds to the field one enemy ball (type 3 or 5) or a
    // mini-boss (type 4, an EnemyStates); null for any other type.
    BallSprite* EnemyBallLaunch(int enemyType, int enemyNumber, float xRatio, int moveType, const engine::Array* args,
                                int side, int element, float launchArg1, float launchArg2, float launchArg3,
                                int bulletAp);
    // Sends attack balls (from BallSprite::getLaunchBall, not yet on the
    // layer) and their twins at the enemies from `*cursor` on, keeping to
    // enemies of the ball's element unless `element` is 0 or a target is
    // locked. 0 when a ball was launched, 1 when none was, -1 when a missing
    // target stopped the launch.
    int BallLaunchforElement(int element, const engine::Array* balls, int* cursor);

private:
    void markFired(size_t index);
    BallSprite* launchSmallBall(int enemyType, int enemyNumber, float x, int moveType, const float* moveArgs,
                                int side, int element, const float (&launchArgs)[3], int bulletAp);
    BallSprite* launchMiniBoss(int enemyNumber, float x, int moveType, const float* moveArgs, int side,
                               int element, const float (&launchArgs)[3]);
    void launchAttackPair(BallSprite* ball, EnemyStates* target);

    QuestBattle& _battle;
    engine::RefPtr<engine::Array> _bulletTable;
    engine::RefPtr<engine::Array> _enemyMoveTable;
    // The timetable's rows as read at the copy, by index. A record that is
    // no dictionary or cannot be read is kept as a row of no element: like
    // an "attr" 0 row, it is handled at the first step and never fires.
    std::vector<BulletRow> _rows;
    std::vector<bool> _fired;
    // The rows not yet handled in this turn, in table order: the step walks
    // only these.
    std::vector<size_t> _pending;
    size_t _firedCount = 0;
    std::array<std::array<int, kElementChangeSlots>, Element_All + 1> _elementChange;
};
