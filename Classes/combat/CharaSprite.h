// One party character: its battle picture, its icon in the heads-up display
// with the member skill gauge and marks, and its power labels.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "guard/GuardedValue.h"

namespace engine {
class Texture2D;
}

class OutlinedLabel;
class SkillData;

class CharaSprite : public engine::Sprite {
public:
    static constexpr int kChargeRateColumns = 6;
    // Awakening skills add to this column instead of replacing it.
    static constexpr int kAwakeningColumn = 5;

    static CharaSprite* create();

    // Fills the record and builds the pictures, the icon and the labels.
    void getCharaSprite(int slot, int cardId, int hp, int element, int attack, int recovery, int type);

    // Screen positions by position number (0 leader, 1 to 4 small, 5 and 6 large members).
    static engine::Vec2 PositionAtNumber(int slot);
    static engine::Vec2 PositionAtNumber_icon(int slot);

    // Loads the battle picture and the icon: the downloaded ones unless the
    // placeholders are asked for or a download is missing.
    void ReloadTexture(bool placeholder);
    // Downloaded pictures under the writable path, or null when missing.
    static engine::Texture2D* getFileTexture(const std::string& name);
    static engine::Texture2D* getFileTexture_Icon(const std::string& name);
    static engine::Texture2D* getFileTexture_CutIn(const std::string& name);
    // A card picture: "%08d.png" of b; the short form (avatars) "SS%01d%02d.png" of b, then a.
    static std::string getEnemyFileName(int a, int b, bool shortForm);
    // The same names with ".jpg".
    static std::string getCharaFileName_Jpg(int a, int b, bool shortForm);

    // Absolute: the power becomes the value; otherwise the value is added.
    void setPower(float value, bool absolute, bool unused);
    void setSubPower(float value, bool absolute, bool unused);
    void Ref_PowerLabel(bool showPower, bool showSubPower);
    void removePower();

    // Charges the member skill gauge for `seconds` at the skill's charge rate.
    void chargeSkillPower(float seconds);
    // Adds `percent` to the member skill gauge at once.
    void chargeSkillPower_pst(int percent);
    void changeSkillCount(int step);
    // The blinking of a running member skill, and its end.
    void startSkillFlash();
    void endSkillFlash();
    // One blink step of the skill ready mark.
    void skillOk_Flash();
    // Counts a member skill stop (on) or its end (off); `from` is where the
    // animated mark flies in from, in world space.
    void setMemberskillDisable(bool on, bool animated, engine::Vec2 from);
    void setMemberskillChargeDisable(bool on);

    void setSkillChargeXi(int column, float value);
    void unsetSkillChargeXi(int column, float value);
    void resetSkillChargeXi();
    void setSkillChargeXiFix();

    // The hit-point bar of the player-versus-player battle under the icon.
    void PvPInit();
    void PvPHPRef();
    // Takes `damage` hit points (negative heals, up to HP max); 0 does nothing.
    void changeHP(double damage);

    OutlinedLabel* getPowerLabel() const { return powerLabel.get(); }
    OutlinedLabel* getSubPowerLabel() const { return subPowerLabel.get(); }
    engine::Sprite* getIcon() const { return icon.get(); }

    // The card of an empty party slot: nobody stands there, it is hidden and owns no skill.
    static constexpr int kEmptyCard = -1;
    bool isEmptySlot() const { return cardId == kEmptyCard; }

    int slot = 0;
    int cardId = 0;
    double hpMax = 0;
    double hp = 0;
    int element = 0;
    int subElement = 0;
    // Watched by the tamper guard.
    guard::GuardedValue<int32_t> attackValue = 0;
    int recoveryValue = 0;
    int type = 0;
    int userId = -1;
    int pId = -1;
    int voiceId = -1;
    int partyIndex = 0;
    bool leader = false;
    // Where set-up placed the character; texture reloads return it here.
    engine::Vec2 homePosition;
    // 0 not attacking; -1 attacking, value not yet computed. Watched by the tamper guard.
    guard::GuardedValue<double> power = 0;
    double subPower = 0;
    float skillCount = 0;
    float skillGauge = 0;
    // Owned by the battle's skill lists.
    SkillData* passiveSkill = nullptr;
    SkillData* memberSkill = nullptr;
    uint64_t damageDealt = 0;
    int skillStopCount = 0;
    int chargeStopCount = 0;
    float chargeRates[kChargeRateColumns] = {1, 1, 1, 1, 1, 1};
    float chargeRateProduct = 1;
    // The party record's "nt_skill" records (awakening skills), or null.
    engine::RefPtr<engine::Array> awakeningRecords;
    // The skills built from the awakening records.
    engine::RefPtr<engine::Array> awakeningSkills;

    engine::Sprite* skillLight = nullptr;
    engine::Sprite* gaugeBar = nullptr;
    engine::Sprite* skillReadyMark = nullptr;
    engine::Sprite* skillReadyMark2 = nullptr;
    // The player-versus-player meter and its bar; null until PvPInit.
    engine::Sprite* pvpMeter = nullptr;
    engine::Sprite* pvpBar = nullptr;

private:
    void buildIconParts();
    void buildPowerLabels();
    void showPowerLabel(OutlinedLabel* label, bool shown, double value, engine::Vec2 position);
    // The gauge bar's height for the current gauge and stored uses.
    void refreshGaugeBar();
    // Whether the member skill may charge now.
    bool canCharge() const;
    void addStopMark(const char* picture, int tag, int z);
    // The dark overlay and the grey tint, shown while either kind of stop lasts.
    void refreshStopShade();

    // The icon and the labels live on the battle layer, beside the character.
    engine::RefPtr<engine::Sprite> icon;
    engine::RefPtr<OutlinedLabel> powerLabel;
    engine::RefPtr<OutlinedLabel> subPowerLabel;
};
