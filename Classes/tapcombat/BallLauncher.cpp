/*
 * Launches enemy balls from a timetable as the phase clock passes each row's time. copyTables
 * reads the records into rows and startTurn makes them all pending. doBulletTimetable then walks
 * the pending rows, asks getBallArg for the movement values and hands the row to EnemyBallLaunch.
 * The fired flags, their count and the pending list describe the same rows, so they are reset
 * together. The element changes are a separate table that a new turn leaves alone.
 */
#include "tapcombat/BallLauncher.h"

#include <numeric>

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/BulletRow.h"

namespace {

bool holdsInt(const engine::Dictionary& record, const char* key, int value) {
    const engine::String* text = record.stringForKey(key);
    return text && text->intValue() == value;
}

}  // namespace

BallLauncher::BallLauncher(QuestBattle& battle)
    : _battle(battle), _bulletTable(engine::Array::create()), _enemyMoveTable(engine::Array::create()) {
    // The array has no initial value of its own, so it must be filled before changedElement can
    // read it.
    clearBallElementChanges();
}

BallLauncher::~BallLauncher() = default;

void BallLauncher::copyTables(const engine::Array* bulletTable, const engine::Array* enemyMoveTable) {
    _bulletTable = engine::Array::createWithArray(bulletTable);
    _enemyMoveTable = engine::Array::createWithArray(enemyMoveTable);
    _rows.clear();
    _rows.reserve(_bulletTable->count());
    for (size_t index = 0; index < _bulletTable->count(); ++index) {
        const auto* record = _bulletTable->at<engine::Dictionary>(index);
        std::optional<BulletRow> row = record ? readBulletRow(*record) : std::nullopt;
        // An unreadable record still takes a place, so that a row's index stays equal to its index
        // in the table.
        _rows.push_back(row.value_or(BulletRow{}));
    }
    startTurn();
}

void BallLauncher::startTurn() {
    _fired.assign(_rows.size(), false);
    _firedCount = 0;
    _pending.resize(_rows.size());
    std::iota(_pending.begin(), _pending.end(), size_t{0});
}

void BallLauncher::markFired(size_t index) {
    // A second call for the same row must not raise the count again.
    if (_fired[index]) return;
    _fired[index] = true;
    ++_firedCount;
}

void BallLauncher::setBallElementChange(int element, int slot, int replacement) {
    if (element < 0 || element > Element_All || slot < 0 || slot >= kElementChangeSlots) return;
    _elementChange[static_cast<size_t>(element)][static_cast<size_t>(slot)] = replacement;
}

void BallLauncher::clearBallElementChanges() {
    for (auto& slots : _elementChange) slots.fill(kEmptySlot);
}

int BallLauncher::changedElement(int element) const {
    if (element < 0 || element > Element_All) return element;
    for (int replacement : _elementChange[static_cast<size_t>(element)])
        if (replacement != kEmptySlot) return replacement;
    return element;
}

engine::Array* BallLauncher::getBallArg(int moveType, int rank) const {
    for (engine::Ref* object : *_enemyMoveTable) {
        auto* record = dynamic_cast<engine::Dictionary*>(object);
        if (record && holdsInt(*record, "id", moveType) && holdsInt(*record, "rank", rank))
            return record->get<engine::Array>("arg");
    }
    return nullptr;
}

void BallLauncher::doBulletTimetable() {
    const float now = _battle.phase.phaseTimer;
    const StageState& stage = _battle.stage;
    // Handled rows leave the pending list; the others keep their order.
    size_t kept = 0;
    // Compacts the list in place: with rows 4, 5 and 6 pending and only 5 due, 4 and 6 move to the
    // front and the list shrinks to two. kept never passes next, so no unread entry is
    // overwritten.
    for (size_t next = 0; next < _pending.size(); ++next) {
        const size_t index = _pending[next];
        const BulletRow& row = _rows[index];
        // Rows of another party are used up too, and become available again only through
        // startTurn.
        if (row.element == Element_None || row.partyId != stage.partyId) {
            markFired(index);
            continue;
        }
        // A row due exactly now waits for the next step.
        if (!(now > row.shootTime)) {
            _pending[kept++] = index;
            continue;
        }
        // Marked before the launch, so a row without movement values is dropped and not tried
        // again each frame.
        markFired(index);
        const engine::Array* args = getBallArg(row.moveType, stage.partyRank);
        if (!args) continue;
        BallSprite* ball = EnemyBallLaunch(row.enemyType(), row.pictureNumber(), row.xRatio, row.moveType, args,
                                           row.side, row.element, row.launchArgs[0], row.launchArgs[1],
                                           row.launchArgs[2], stage.bulletAp);
        // A row handled late starts where it would have been by now.
        if (ball) ball->move(now - row.shootTime);
    }
    _pending.resize(kept);
}
