// The timed bonus items run down on the tap phase's timer step while no
// attack runs: at their end each says so, undoes its skill record and takes
// its icon away. The auto vulcan fires at a random living enemy meanwhile.
#include "combat/SkillData.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BonusState.h"

namespace {

constexpr float kMessageSeconds = 1.5f;
constexpr float kAutoVulcanInterval = 0.3f;
constexpr int kNoSkill = 0;

struct TimedItem {
    float BonusState::*timer;
    const char* endMessage;
    int skillItem;     // the item whose skill record its end undoes; kNoSkill for none
    bool firesVulcan;  // fires every 0.3 s while it runs
};

constexpr TimedItem kTimedItems[] = {
    {&BonusState::feverTimer, "フィーバータイム終了", bonus_item::kFever, false},
    {&BonusState::shieldTimer, "シールド終了", bonus_item::kShield, false},
    {&BonusState::autoBalkanTimer, "オートバルカン終了", kNoSkill, true},
};

}  // namespace

void QuestBattle::bonusTimers(float t) {
    for (const TimedItem& item : kTimedItems) {
        float& timer = bonus.*item.timer;
        if (!(timer > 0)) continue;
        timer -= t;
        if (item.firesVulcan) {
            bonus.autoBalkanClock += t;
            if (bonus.autoBalkanClock > kAutoVulcanInterval) {
                if (EnemyStates* enemy = randomEnemy()) launchBalkan(tuning.balkanPower, enemy);
                bonus.autoBalkanClock -= kAutoVulcanInterval;
            }
        }
        if (timer > 0) continue;
        timer = 0;
        setMessage(item.endMessage, kMessageSeconds, {0, 0});
        if (item.skillItem != kNoSkill) skillFinish(Bonusitem_getSkillData(item.skillItem));
        Bonusitem_removeBonusIcon();
    }
}
