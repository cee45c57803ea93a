// Counting the balls on the field, and the element the party's power favours.
#include <algorithm>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/SaturatingCast.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/Element_Number.h"
#include "tapcombat/TapCombat.h"

// Counts enemy balls that are not yet hit. Mini-bosses are left out here and have their own count.
// Element_All switches the element test off.
int TapCombat::AliveBallCount(int element) const {
    int count = 0;
    for (engine::Ref* object : *_balls) {
        const auto* ball = static_cast<const BallSprite*>(object);
        if (ball->hit || ball->playerBall || ball->enemyType == enemy_type::kMiniBoss) continue;
        if (element == Element_All || ball->ballElement == element) ++count;
    }
    return count;
}

// Uses the same filter as AliveBallCount(Element_All) but stops at the first match, so a change to
// one filter belongs in the other too.
bool TapCombat::anyEnemyBallLeft() const {
    return std::any_of(_balls->begin(), _balls->end(), [](const engine::Ref* object) {
        const auto* ball = static_cast<const BallSprite*>(object);
        return !ball->hit && !ball->playerBall && ball->enemyType != enemy_type::kMiniBoss;
    });
}

// Balls already hit still count here, and so do twins, since they are party balls. Vulcan shots do
// not.
int TapCombat::AliveBallCount_PlayerAttack() const {
    int count = 0;
    for (engine::Ref* object : *_balls) {
        const auto* ball = static_cast<const BallSprite*>(object);
        if (ball->playerBall && !ball->balkanShot) ++count;
    }
    return count;
}

int TapCombat::AliveBallCount_MiniBoss() const {
    int count = 0;
    for (engine::Ref* object : *_balls)
        if (static_cast<const BallSprite*>(object)->enemyType == enemy_type::kMiniBoss) ++count;
    return count;
}

// Adds up the members' main power per element. A tie goes to the lower element, and an empty party
// gives Element_First.
int TapCombat::getMostPowerElement() const {
    int sums[Element_Last + 1] = {};
    for (engine::Ref* object : *_battle.partyMembers) {
        const auto* member = static_cast<const CharaSprite*>(object);
        if (member->element < Element_First || member->element > Element_Last) continue;
        int& sum = sums[member->element];
        // The addition is done in float, which holds every whole number only up to 16777216, so
        // larger totals are rounded.
        sum = truncateToInt(static_cast<float>(sum) + static_cast<float>(member->power));
    }
    int best = Element_First;
    for (int element = Element_First + 1; element <= Element_Last; ++element)
        if (sums[element] > sums[best]) best = element;
    return best;
}
