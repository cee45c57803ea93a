// What a tapped bonus item grants, one table row per item id: its message,
// its effect and whether its icon shows while it lasts. The timed items
// (shield, fever, counter up) work through skill records of their own.
#include <algorithm>

#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "combat/SkillData.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/BonusState.h"
#include "tapcombat/Element_Number.h"

namespace {

constexpr float kMessageSeconds = 1.5f;
// Shared by the shield, the fever and the automatic vulcan; the counter item sets no timer here.
constexpr float kTimedItemSeconds = 10;
constexpr int kHealSound = 14;
constexpr int kLeastHeal = 1;

// Declared early because Grant takes the row itself, which lets one function serve several rows.
struct BonusEffect;
using Grant = void (*)(QuestBattle&, const BonusEffect&, bool firstBreak);

struct BonusEffect {
    int id;
    const char* message;  // queued when the item is tapped; null for none
    Grant grant;
    bool icon;            // the item's icon shows while it lasts
    float healShare = 0;  // the heal items: share of the heal power restored
};

// Restores a share of the party's heal power. Health and label both take the amount as negative
// damage, hence the minus signs.
void heal(QuestBattle& battle, const BonusEffect& effect, bool firstBreak) {
    if (firstBreak && battle.sound) battle.sound->Effect(kHealSound);
    const double power = static_cast<double>(battle.getHealPower(false)) * effect.healShare;
    // Even a tiny heal restores 1 point: a power of 10 with a share of 0.05 gives 0.5, which
    // truncates to 0 and is raised to 1. A power of 1000 gives 50.
    const int amount = std::max(kLeastHeal, truncateToInt(power));
    if (battle.playerStatus) battle.playerStatus->changeHP(-static_cast<float>(amount));
    battle.setMyDamageLabel(0, -static_cast<float>(amount));
}

// Callers must pass an id that has a row in kItemSkills, because the look-up returns null for
// others.
void applyItemSkill(QuestBattle& battle, int id) { battle.skillResult(battle.Bonusitem_getSkillData(id), 0); }

// A flag, not a count, so a second item tapped while one is held adds nothing.
void holdOneUp(QuestBattle& battle, const BonusEffect&, bool) { battle.turn.oneUp = true; }

void raiseShield(QuestBattle& battle, const BonusEffect& effect, bool) {
    battle.bonus.shieldTimer = kTimedItemSeconds;
    applyItemSkill(battle, effect.id);
}

void startFever(QuestBattle& battle, const BonusEffect& effect, bool) {
    applyItemSkill(battle, effect.id);
    battle.bonus.feverTimer = kTimedItemSeconds;
}

void raiseCounter(QuestBattle& battle, const BonusEffect& effect, bool) { applyItemSkill(battle, effect.id); }

// The sweep relies on running inside the tap pass, as it adds the swept balls to that pass's burst
// list.
void clearField(QuestBattle& battle, const BonusEffect&, bool) {
    battle.setEnemyBeam_Flash();
    battle.tapCombat.clearFieldWithItem();
}

// Tapping another one while it runs starts the full time again instead of adding to it, and
// restarts the shot clock.
void startAutoVulcan(QuestBattle& battle, const BonusEffect&, bool) {
    battle.bonus.autoBalkanTimer = kTimedItemSeconds;
    battle.bonus.autoBalkanClock = 0;
}

using namespace bonus_item;

// Ids must be unique, since effectOf takes the first match. The four heals share one function and
// differ only in their share, from 5% to 300% of the heal power.
const BonusEffect kBonusEffects[] = {
    {kSmallHeal, nullptr, heal, false, 0.05f},
    {2, nullptr, heal, false, 1.0f},
    {3, nullptr, heal, false, 2.0f},
    {kLargestHeal, nullptr, heal, false, 3.0f},
    {kOneUp, "1UP獲得!\nこのターン中1回だけ負けても復活！", holdOneUp, true},
    {kShield, "シールド発生！\nボスのレーザー以外の攻撃無効化！", raiseShield, true},
    {kFever, "フィーバータイム！ザコの色変更！", startFever, true},
    {kCounterUp, "カウンターアップ！\nこのターンの光速カウンター倍率3倍！", raiseCounter, true},
    {kFieldClear, "アイテムゲット！ザコを全消し！", clearField, false},
    {kAutoVulcan, "オートバルカン発動！\nボスに向けて自動でバルカン発射！", startAutoVulcan, true},
};

const BonusEffect* effectOf(int id) {
    const auto* found = std::find_if(std::begin(kBonusEffects), std::end(kBonusEffects),
                                     [id](const BonusEffect& effect) { return effect.id == id; });
    return found == std::end(kBonusEffects) ? nullptr : found;
}

// The skill records of the timed items: every element, column 4, no owner.
struct ItemSkill {
    int id;
    int target;
    int effect;
    float value;
    // When set, the row's own value is ignored.
    bool leaderElement;  // the value is the party leader's first element
};

constexpr int kPartySide = 1;
constexpr int kEnemyBallSide = 2;
constexpr int kShieldEffect = 20;
constexpr int kBallElementEffect = 3;
constexpr int kCounterRateEffect = 21;
constexpr float kEveryLane = -1;
constexpr float kCounterUpRate = 3;
constexpr int kItemSkillColumn = 4;

// Every item whose grant calls applyItemSkill needs a row here. The 0 in the fever row is never
// used, because the leader's element replaces it.
constexpr ItemSkill kItemSkills[] = {
    {kShield, kPartySide, kShieldEffect, kEveryLane, false},
    {kFever, kEnemyBallSide, kBallElementEffect, 0, true},
    {kCounterUp, kPartySide, kCounterRateEffect, kCounterUpRate, false},
};

}  // namespace

// An id without a table row grants nothing and shows nothing. The message is queued before the
// grant runs, and the icon is set after it.
void QuestBattle::bonusItemTapped(BallSprite* ball, bool firstBreak) {
    const BonusEffect* effect = effectOf(ball->enemyNumber);
    if (!effect) return;
    if (effect->message) setMessage(effect->message, kMessageSeconds, {0, 0});
    // firstBreak reaches every grant, but only the heals use it, to play their sound just for the
    // first break.
    effect->grant(*this, *effect, firstBreak);
    if (effect->icon) Bonusitem_setBonusIcon(effect->id);
}

// Builds a new record on each call from the matching row, or returns null when the id has none.
SkillData* QuestBattle::Bonusitem_getSkillData(int id) {
    const auto* found = std::find_if(std::begin(kItemSkills), std::end(kItemSkills),
                                     [id](const ItemSkill& skill) { return skill.id == id; });
    if (found == std::end(kItemSkills)) return nullptr;
    SkillData* skill = SkillData::create();
    skill->target = found->target;
    skill->target_attr = Element_All;
    skill->effect = found->effect;
    // The leader's element is read at the moment of the tap; without a leader the value falls back
    // to no element.
    skill->value = found->leaderElement ? static_cast<float>(leader ? leader->element : Element_None) : found->value;
    skill->value2 = 0;
    skill->column = kItemSkillColumn;
    return skill;
}
