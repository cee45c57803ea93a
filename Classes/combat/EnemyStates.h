// One enemy of a stage: its record, its picture, its status display (hit-point
// meter, target and lock marks, charge glow, skill gauge) and its boss skill.
// A mini-boss (type 4) flies and is hit like a ball, hence the base class.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "guard/GuardedValue.h"
#include "tapcombat/BallSprite.h"

namespace engine {
class Dictionary;
class Label;
class Sprite;
class Texture2D;
}  // namespace engine

class BossSkillData;
class OutlinedLabel;

// Enemy types: the type digit T of an enemy id T EE NNN.
namespace enemy_type {
inline constexpr int kBoss = 1;
inline constexpr int kPartyEnemy = 2;  // also every placeholder
inline constexpr int kSmallBall = 3;
inline constexpr int kMiniBoss = 4;
inline constexpr int kBonusItem = 5;
}  // namespace enemy_type

// One multiplier and addend per position index of the enemy whose skill set it.
inline constexpr int kEnemySkillSourceCount = 3;

class EnemyStates : public BallSprite {
public:
    static EnemyStates* create();

    // Fills the record (hit points stored as doubles) and builds the picture
    // and the status display. The meter is not attached: the caller places it.
    void getStatusWindow(int resource, int type, int number, int element, float hp, float hpMax, int turnAp,
                         int def);
    // The downloaded picture of resourceId, else the bundled one of the type and element.
    void ReloadTexture();

    // "%01d%02d%03d" of type, element and number, with ".png" when asked.
    static std::string getEnemyFileName(int type, int element, int number, bool withExtension);
    // "%d.png" of the resource id.
    static std::string getEnemyFileName_resouseID(int resourceId);
    // A downloaded boss name picture (writable path + "files/enemy_name/" + name), or null.
    static engine::Texture2D* getBossNameFileTexture(const std::string& name);
    // Screen position of position index `index` in a party of `partySize`.
    static engine::Vec2 EnemyPositionAtNumber(int index, int partySize);

    // Takes `damage` hit points (negative heals, up to hpMax) and refreshes the bar.
    void changeHP(double damage);
    // Shows the hit points on the meter: bar length, the shrinking loss bar, the label.
    void HPBarRef();
    // Shows the meter at full opacity; unless the enemy is targeted it fades
    // out again after 0.5 s.
    void statesFlash();

    // Marks the enemy as the attack's target: the target mark turns in, the
    // tap mark blinks, the element square pulses (faster when `element`, the
    // element the attack favours, is the enemy's) and the meter stays shown.
    void startTarget(int element);
    // One blink of the target mark: the tap mark and the tap ring swap.
    void startTargetFlash();
    void endTarget();
    // The button attack locked this enemy: the lock mark turns in.
    void startTargetLock();
    void endTargetLock();
    // The charge glow grows to show `charge` (0 to 1) of the turn.
    void ChargeRef(float charge);

    // Defence-down marks of the skill column `column`: a pulsing pair of
    // shields beside the target mark.
    void setDefDownEffect(int column);
    // Removes (or hides) the column-3 mark and, for any other column, both.
    void removeDefDownEffect(int column, bool remove);

    // A flying mini-boss moves as a ball and takes its home position along.
    void move(float dt) override;

    // Turn attack and defence with the skill multipliers and addends applied.
    int getTurnAp() const;
    int getDef() const;
    // Multipliers back to 1, addends back to 0.
    void initBossSkill();
    // Reads the boss skill from the enemy record's "skill" object; null means no skill.
    void setEnemySkill(const engine::Dictionary* skill);
    // Shows the boss skill gauge in `form` (boss_skill_gauge): a bar filled to
    // `value` (0 to 1) or a countdown of `value` seconds; blue while the skill
    // charges, white (bar, blinking) or red (countdown) while it runs. A
    // negative value, form 0 or a dead enemy hides it.
    void setEnemySkillGeuge_value(float value, bool charging, int form);
    // Rings spread from the enemy as its skill fires.
    void setBossSkillStartEffect();

    // With BallSprite's enemyType and enemyNumber, the three parts of the enemy id.
    int element = 0;
    bool targeted = false;
    bool targetLocked = false;
    // Watched by the tamper guard.
    guard::GuardedValue<double> hp = 0;
    guard::GuardedValue<double> hpMax = 0;
    int turnAp = 0;
    int def = 0;
    int resourceId = 0;
    int dropCategoryId = -1;
    int dropId = -1;
    int damageLabelCount = 0;
    bool raidEnemy = false;
    bool dead = false;
    int deathEffectType = 0;
    bool deathEffectRunning = false;
    bool placeholder = false;
    int positionIndex = 0;
    int partySize = 0;
    float attackRates[kEnemySkillSourceCount] = {1, 1, 1};
    float defenceRates[kEnemySkillSourceCount] = {1, 1, 1};
    int attackAdds[kEnemySkillSourceCount] = {};
    int defenceAdds[kEnemySkillSourceCount] = {};
    bool poisoned = false;

    // Status display. The meter is retained: it lives on the battle layer,
    // not under the enemy; everything else is a child of the meter or the enemy.
    engine::Label* hpLabel = nullptr;
    engine::Label* hpEdgeLabel = nullptr;
    engine::Sprite* chargeGlow = nullptr;
    engine::Sprite* hpBar = nullptr;
    engine::Sprite* hpLossBar = nullptr;
    engine::RefPtr<engine::Sprite> hpMeter;
    engine::Sprite* targetMark = nullptr;
    engine::Sprite* tapMark = nullptr;
    engine::Sprite* lockMark = nullptr;
    engine::Sprite* tapRing = nullptr;
    engine::Sprite* elementSquare = nullptr;
    engine::Vec2 homePosition;
    engine::RefPtr<BossSkillData> bossSkill;
    engine::Sprite* skillGauge = nullptr;
    engine::Sprite* skillGaugeBar = nullptr;
    // The countdown form of the skill gauge (the seconds label carries its
    // edge label); made on first use.
    OutlinedLabel* secondsLabel = nullptr;
    engine::Label* secLabel = nullptr;

private:
    void buildStatusDisplay();
    void buildCountdownLabels();
    void showSkillBar(float value, bool charging);
    void showSkillCountdown(float value, bool charging);
    void hideSkillGauge();
};
