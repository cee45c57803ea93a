// The battle state at set-up (gameInit): tuning copies, raid state, game
// configuration, leader attack, the stage record and its stage list.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "combat/CharaSprite.h"
#include "combat/SaturatingCast.h"
#include "engine/actions/Actions.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"

namespace {

constexpr float kSlowTimeLimit = 999;
// Marks a leader attack limit as absent, so a configured limit of -1 means no limit on that side.
constexpr int kNoBound = -1;
constexpr int kNoStageMusic = -1;

// Game configuration defaults and limits.
constexpr float kDefaultComboAtkFactor = 1.45f;
constexpr float kDefaultComboRcvFactor = 1.25f;
constexpr float kDefaultLeaderAtkFactor = 0.33f;
constexpr int kMinTapSize = 1;
constexpr int kMaxTapSize = 28;
constexpr int kInvincibleMode = 1;

// Stage categories.
constexpr int kTutorialArea = 2;
constexpr int kSpecialArea = 3;
constexpr int kChallengeSubCategory = 0;
constexpr int kSecondSpecialSubCategory = 1;

// The first stage start runs its waiting steps at once.
constexpr float kFirstStageStartTimer = 999;
constexpr float kStartCoverFadeSeconds = 0.5f;
constexpr int kFingerZ = 400;
constexpr engine::Vec2 kFingerAnchor{0.5f, 1};

using host::floatOr;
using host::intOr;

const engine::String* textOf(const engine::Dictionary* record, const char* key) {
    return record ? record->stringForKey(key) : nullptr;
}

// A factor that must be positive, else the default.
float positiveOr(const engine::Dictionary* record, const char* key, float fallback) {
    // Zero and negative values count as missing: a combo_atk_factor of 0 gives 1.45.
    float value = floatOr(record, key, fallback);
    return value > 0 ? value : fallback;
}

}  // namespace

// Resets the battle and reads the host's data in a fixed order. The configuration must come before
// the leader attack, which uses its factor and limits, and the stage list must be loaded before
// its entries are counted.
void QuestBattle::gameInit() {
    phase.questCleared = false;
    results.continueCount = 0;
    stage.stageNo = 0;
    stage.stageCount = 0;
    phase.phaseTimer = 0;
    phase.battlePhase = phase::kTurnStart;
    results.coinTotal = 0;
    results.expTotal = 0;
    copyTuning();
    noElementComboCount = 0;
    phase.miniBossesLeft = 0;

    copyRaidState();
    tutorialScript = TutorialScript::copyScript(i_input_m_tutorial_command);
    applyGameConfig();
    applyLeaderAttack();

    engine::Dictionary* stageRecord = host::firstRecord(stages.get());
    applyStageRecord(stageRecord);
    // Runs after applyStageRecord, which switches the tutorial command schedule off.
    if (intOr(stageRecord, "area_category", 0) == kTutorialArea) startTutorialStage();
    applyChallengeCategory(stageRecord);
    loadStageList(stageRecord);
    readStageScaling(stageRecord, stage.stageScaling);
    labelShowJudge();

    stage.stageCount = static_cast<int>(stage.stagePartyIds->count());
    phase.pauseFlag = false;
    if (hud.startCover->getOpacity() != 0) hud.startCover->runAction(engine::FadeOut::create(kStartCoverFadeSeconds));

    // Replaces the whole results record, so a value that must outlast set-up has to be written to
    // it after this point.
    results = BattleResults{};
    Bonusitem_init();
}

// Copies the host's settings into the battle, where later steps can change them without touching
// the globals. The turn time is only a starting value: a party record with "limit_time" replaces
// it in MakeTurn_EnemyParty.
void QuestBattle::copyTuning() {
    stage.turnTimeLimit = i_TurnTime;
    tuning.tapTime = i_TapTime;
    tuning.slowTimeLimit = kSlowTimeLimit;
    tuning.rengekiUpTime = i_RengekiUpTime;
    tuning.rengekiTime = i_RengekiTime;
    tuning.chainComboMax = i_ChainCombo_Max;
    tuning.missToChainEnd = i_miss_to_ChainEnd;
    tuning.rengekiDefElementOK = i_Rengeki_DefElementOK;
    tuning.missTapPenalty = i_MissTapPenalty;
    tuning.slowRate = i_Slow_Time;
    tuning.launchCountMax = i_launchCount_Max;
    tuning.fullComboCount = i_FullCombo_Count;
}

void QuestBattle::copyRaidState() {
    // The battle is a raid exactly when the host has set a raid record. Otherwise the raid fields
    // below keep their old values, and the enemy set-up reads them only while stage.raid is true.
    stage.raid = i_input_m_raid_states != nullptr;
    if (!stage.raid) return;
    stage.raidGuildId = intOr(i_input_m_raid_states, "guild_id", 0);
    stage.raidEnemyId = intOr(i_input_m_raid_states, "enemy_id", 0);
    stage.raidStartHp = intOr(i_input_m_raid_states, "start_hp", 0);
}

void QuestBattle::applyGameConfig() {
    const engine::Dictionary* config = host::firstRecord(gameConfig.get());
    tuning.comboAtkFactor = positiveOr(config, "combo_atk_factor", kDefaultComboAtkFactor);
    tuning.comboRcvFactor = positiveOr(config, "combo_rcv_factor", kDefaultComboRcvFactor);
    // The limits apply to the fallback i_TapSize as well: 40 becomes 28 and 0 becomes 1, whichever
    // source it came from.
    tuning.tapSize = std::clamp(intOr(config, "tap_redius", i_TapSize), kMinTapSize, kMaxTapSize);
    // Unlike the combo factors, this one is taken as it stands, so a configured 0 is kept and
    // makes the unbounded leader attack 0.
    tuning.leaderAtkFactor = floatOr(config, "leader_atk_factor", kDefaultLeaderAtkFactor);
    tuning.leaderAtkMin = intOr(config, "leader_atk_min", kNoBound);
    tuning.leaderAtkMax = intOr(config, "leader_atk_max", kNoBound);
    // Without the key the flag keeps its earlier value. While it is set, endEnemySkillTime does
    // not treat a party at 0 hit points as fallen.
    if (const engine::String* mode = textOf(config, "muteki_mode")) s_MutekiFlag = mode->intValue() == kInvincibleMode;
    tuning.bonusDropRateNeutral = intOr(config, "bonus_droprate_neutral", 0);
    tuning.bonusDropRateHarf = intOr(config, "bonus_droprate_harf", 0);
    tuning.bonusDropRatePinch = intOr(config, "bonus_droprate_pinch", 0);

    // Cleared first because the host's list may be shorter than the table: weights 10 and 20 fill
    // two slots, the others stay 0 and the sum is 30. Entries past kBonusWeightCount are ignored.
    std::fill(std::begin(tuning.bonusWeights), std::end(tuning.bonusWeights), 0);
    // Host weights may each reach the int limits: the sum saturates instead of overflowing.
    int64_t weightSum = 0;
    const engine::Array* weights = config ? config->get<engine::Array>("bonus_droprate_rate") : nullptr;
    for (size_t i = 0; weights && i < weights->count() && i < static_cast<size_t>(kBonusWeightCount); ++i) {
        const auto* weight = weights->at<engine::String>(i);
        tuning.bonusWeights[i] = weight ? weight->intValue() : 0;
        weightSum += tuning.bonusWeights[i];
    }
    tuning.bonusWeightSum = clampToInt(weightSum);
}

void QuestBattle::applyLeaderAttack() {
    float attack = leader ? static_cast<float>(leader->attackValue) : 0;
    // An attack of 1000 with the default factor 0.33 gives 330. A minimum of 400 would then raise
    // it to 400, and a maximum of 300 would lower it to 300. The maximum is applied last, so it
    // wins if the two limits conflict.
    tuning.leaderAttack = truncateToInt(attack * tuning.leaderAtkFactor);
    if (tuning.leaderAtkMin != kNoBound) tuning.leaderAttack = std::max(tuning.leaderAttack, tuning.leaderAtkMin);
    if (tuning.leaderAtkMax != kNoBound) tuning.leaderAttack = std::min(tuning.leaderAttack, tuning.leaderAtkMax);
}

void QuestBattle::applyStageRecord(engine::Dictionary* stageRecord) {
    stage.stageBgmId = intOr(stageRecord, "bg_bgm_id", kNoStageMusic);
    phase.challengeMode = false;
    float timeLimit = floatOr(stageRecord, "time_limit_sec", 0);
    // Only a limit of at least one whole second starts the timed mode: 0.5 truncates to 0 and is
    // ignored, while 90.5 is stored with its fraction.
    if (truncateToInt(timeLimit) > 0) {
        phase.challengeMode = true;
        phase.challengeTime = timeLimit;
        buildTimeLimitLabel();
    }
    setTutorialCommandSchedule(false, 0);
}

void QuestBattle::startTutorialStage() {
    tutorial.startFirstStage();
    // The pointer is created once and reused if set-up runs again. It starts hidden.
    if (!fingerPointer) {
        fingerPointer = engine::Sprite::create("yubi.png");
        fingerPointer->setVisible(false);
        fingerPointer->setAnchorPoint(kFingerAnchor);
        fingerPointer->setPosition(0, 0);
        addChild(fingerPointer.get(), kFingerZ);
    }
}

void QuestBattle::applyChallengeCategory(engine::Dictionary* stageRecord) {
    const engine::String* subCategory = textOf(stageRecord, "sub_category");
    // Outside the special area, or without a sub category, i_game_Type is left as it was; the same
    // holds for a sub category other than 0 and 1.
    if (intOr(stageRecord, "area_category", 0) != kSpecialArea || !subCategory) return;
    if (subCategory->intValue() == kChallengeSubCategory) {
        i_game_Type = game_type::kChallenge;
        // The enemy set-up multiplies rankupValue by this rank, so the first lap already adds it
        // once: "add_hp" 100 with rankup_geta 50 and rankup_value 20 becomes 100 + 50 + 1 * 20 =
        // 170.
        stage.challengeRank = 1;
        stage.rankupGeta = intOr(stageRecord, "rankup_geta", 0);
        stage.rankupValue = floatOr(stageRecord, "rankup_value", 0);
        buildScoreLabel();
        reloadChallengeScore();
    } else if (subCategory->intValue() == kSecondSpecialSubCategory) {
        i_game_Type = game_type::kBossKeepsStage;
    }
}

void QuestBattle::loadStageList(engine::Dictionary* stageRecord) {
    const engine::String* groupText = textOf(stageRecord, "enemy_party_group_id");
    // Without a group key nothing below happens: the stage list and party id stay as they were,
    // and no stage start is scheduled here.
    if (!groupText) return;
    // A group chosen by the host through i_Stage takes precedence over the stage record's own.
    int groupId = i_Stage != kHostIdUnset ? i_Stage : groupText->intValue();
    stage.backgroundId = intOr(stageRecord, "bg_image_id", 0);
    engine::Dictionary* group = host::findFirstRecord(enemyPartyGroups.get(), "id", groupId);
    auto* partyIds = group ? group->get<engine::Array>("enemy_party_id") : nullptr;
    // An unknown group, or a first stage outside the group's list, leaves the
    // list empty: the stage start reports the error and fights nothing.
    const bool startsInList =
        partyIds && i_StartGroup >= 0 && static_cast<size_t>(i_StartGroup) < partyIds->count();
    // The battle's own copy: the host's record stays as it was pushed.
    stage.stagePartyIds = startsInList ? engine::Array::createWithArray(partyIds) : engine::Array::create();
    // The start position is an index into the list, not a party id: for ids 11, 12, 13 and
    // i_StartGroup 1 the battle begins at index 1 with party 12.
    stage.stageIndex = startsInList ? i_StartGroup : 0;
    const auto* partyId = stage.stagePartyIds->at<engine::String>(static_cast<size_t>(stage.stageIndex));
    stage.partyId = partyId ? partyId->intValue() : 0;
    phase.phaseTimer = kFirstStageStartTimer;
    phase.phaseStep = 0;
    // Scheduled last, once the list, index, party id and timer are all set for the stage start.
    setNextStageStartSchedule(true);
}
