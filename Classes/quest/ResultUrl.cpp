// The result URL: the server path and the query that tell the host how the
// battle went. "[domain]" stays literal; the host puts its server there.
#include <cstddef>
#include <string>

#include "combat/CharaSprite.h"
#include "combat/MyStates.h"
#include "combat/SaturatingCast.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FormattedText.h"
#include "engine/base/String.h"
#include "guard/TamperGuard.h"
#include "host/HostGlobals.h"
#include "host/MasterDataLookup.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"
#include "quest/ResultQueryEncoding.h"

namespace {

constexpr const char* kTutorialPath = "[domain]/tutorial/battleResult";
constexpr const char* kResultPath = "[domain]/battleResult/update";
// Carries the '?' that opens the query, as the paths have none. This text or the real stage
// numbers must therefore come first, and everything after them starts with '&'.
constexpr const char* kNoStageNumbers = "?world_no=-1&stage_no=-1";
constexpr const char* kNoSubCategory = "-1";
constexpr const char* kNoUser = "-1";
// What the battle log shows in place of the check key.
constexpr const char* kMaskedCheckKey = "***";

// Only this many friend party records are looked at for assists.
constexpr size_t kAssistRecordsLooked = 7;
// Party record kinds ("type") that count as assisting members.
constexpr int kLargeMemberKind = 2;
constexpr int kLargePassiveMemberKind = 3;
constexpr int kNoMemberId = -1;

using host::hasKey;
using host::textOr;

std::string numberText(int value) { return std::to_string(value); }
std::string numberText(uint64_t value) { return std::to_string(value); }

// Host text of the stage record, percent-encoded for the query.
std::string encodedText(const engine::Dictionary* record, const char* key, const char* fallback) {
    // The fallback is encoded too, which leaves "-1" unchanged because '-' and digits are
    // unreserved.
    return percentEncodeQueryValue(textOr(record, key, fallback));
}

// With no check key from the host, "chk_key" still appears in the query, with nothing after the
// '='.
std::string checkKeyText() { return i_ChkKey ? i_ChkKey->getText() : ""; }

// `drops` must not be null; createCollections makes the array the battle passes in. An id of 12
// with category 8 as first drop gives "&drop_0=12&drop_0_category_id=8".
void appendDrops(std::string& url, const engine::Array* drops) {
    int index = 0;
    for (engine::Ref* object : *drops) {
        const auto* drop = dynamic_cast<const engine::Dictionary*>(object);
        if (!drop) continue;
        // The index moves on only for real drop records, so a skipped element leaves no gap in the
        // numbers.
        const std::string key = "&drop_" + numberText(index++);
        url += key + "=" + textOr(drop, "drop_id", "") + key + "_category_id=" + textOr(drop, "drop_category_id", "");
    }
}

void appendAssists(std::string& url, const engine::Array* friendParty) {
    int number = 0;
    // The limit counts the records looked at, not the assists found: an empty or non-assisting
    // record among the first seven still uses up a place. A null party adds nothing.
    for (size_t i = 0; friendParty && i < kAssistRecordsLooked && i < friendParty->count(); ++i) {
        const auto* record = friendParty->at<engine::Dictionary>(i);
        // A record without a card id is treated like one with the empty card.
        if (!record || host::intOr(record, "card_id", CharaSprite::kEmptyCard) == CharaSprite::kEmptyCard) continue;
        const int kind = host::intOr(record, "type", 0);
        if (kind != kLargeMemberKind && kind != kLargePassiveMemberKind) continue;
        // Numbers start at 1 and rise only for members that pass both tests, so the keys run on
        // without gaps.
        url += engine::formattedText("&assist%d=", ++number) +
               percentEncodeQueryValue(textOr(record, "user_id", kNoUser));
    }
}

void appendMemberDamage(std::string& url, const engine::Array* partyMembers) {
    for (engine::Ref* object : *partyMembers) {
        // The cast is unchecked, so the party list may hold only CharaSprite objects.
        const auto* member = static_cast<const CharaSprite*>(object);
        // A place with no member id would have no usable key, so its damage is not listed.
        if (member->pId == kNoMemberId) continue;
        url += engine::formattedText("&chara_d_%d=", member->pId) + numberText(member->damageDealt);
    }
}

// The URL with `checkKey` as the value of "chk_key".
std::string resultUrlText(const QuestBattle& battle, bool cleared, const std::string& checkKey) {
    // Serves as the value of both "battle_result" and "is_clear", and as the step in "last_stage"
    // at the end.
    const int c = cleared ? 1 : 0;
    const bool tutorial = i_game_Type == game_type::kTutorial;
    const engine::Dictionary* stageRecord = host::firstRecord(battle.stages.get());
    const BattleResults& results = battle.results;

    std::string url = tutorial ? kTutorialPath : kResultPath;
    // Both numbers are needed: a record with only one of them gets the -1 pair, so the query never
    // shows a half-known stage.
    if (hasKey(stageRecord, "world_no") && hasKey(stageRecord, "stage_no"))
        url += "?world_no=" + textOr(stageRecord, "world_no", "") + "&stage_no=" + textOr(stageRecord, "stage_no", "");
    else
        url += kNoStageNumbers;
    if (hasKey(stageRecord, "area_category")) url += "&area_category=" + encodedText(stageRecord, "area_category", "");
    url += "&battle_result=" + numberText(c) + "&is_clear=" + numberText(c);
    url += "&get_exp=" + numberText(results.expTotal) + "&get_coin=" + numberText(results.coinTotal) +
           "&max_combo=" + numberText(battle.tapCombat.chainRun().maxRengeki) + "&chk_key=" + checkKey;
    appendDrops(url, battle.drops.get());
    if (battle.stage.raid)
        url += "&raid_guild=" + numberText(battle.stage.raidGuildId) + "&raid_id=" +
               numberText(battle.stage.raidEnemyId) + "&raid_hp=" + numberText(battle.stage.raidStartHp);
    // Tutorial battles differ in two ways: their path, and the assists left out here.
    if (!tutorial) appendAssists(url, battle.friendParty.get());
    url += "&all_damage=" + numberText(results.totalDamage.get());
    // Keys count elements from 1, the array from 0: "&attr_1_damage" takes elementDamage[0].
    for (int element = 1; element <= BattleResults::kElementCount; ++element)
        url += engine::formattedText("&attr_%d_damage=", element) + numberText(results.elementDamage[element - 1]);
    url += "&total_counter=" + numberText(results.counterAttackCount);
    // The key is left out when no member skill was used; it is not sent as 0.
    if (results.memberSkillUsed()) url += "&memberskill_used=1";
    url += "&all_charge=" + numberText(results.chargeTotal);
    url += "&sub_category=" + encodedText(stageRecord, "sub_category", kNoSubCategory);
    // Without a status object the hit points are reported as 0, so the key is there in either
    // case.
    url += "&my_hp=" + numberText(battle.playerStatus ? truncateToInt(battle.playerStatus->hp) : 0);
    url += "&my_all_damage=" + numberText(results.damageTakenTotal);
    // Three decimals, so a time of 12.5 is written as "12.500"; outside challenge mode the key is
    // missing.
    if (battle.phase.challengeMode)
        url += engine::formattedText("&limit_time=%.3f", static_cast<double>(battle.phase.challengeTime));
    url += "&count_continue=" + numberText(results.continueCount);
    appendMemberDamage(url, battle.partyMembers.get());
    // A ready-made query fragment of the host's: it goes in as it stands.
    if (hasKey(stageRecord, "send_url")) url += "&" + textOr(stageRecord, "send_url", "");
    // Read last, after every guarded value above had its check.
    url += "&illegality=" + numberText(guard::TamperGuard::shared().verdict());
    // The last stage that was finished: at stage 3 a cleared battle gives 3 - 1 + 1 = 3, a lost
    // one 3 - 1 + 0 = 2.
    url += "&last_stage=" + numberText(battle.stage.stageNo - 1 + c);
    return url;
}

}  // namespace

// The text is built anew from the battle's current values on each call; nothing is cached, so a
// later call can differ.
engine::String* QuestBattle::getResultUrl(bool flag) const {
    return engine::String::create(resultUrlText(*this, flag, checkKeyText()));
}

// Shares resultUrlText with getResultUrl, so a new query key shows up in the log line as well. A
// key whose value must stay out of the log needs its own masking there.
std::string QuestBattle::getMaskedResultUrl(bool flag) const { return resultUrlText(*this, flag, kMaskedCheckKey); }
