/*
 * Builds a battle's record from three sources: turns counted frame by frame, the live battle
 * object, and the result URL among the session's commands. afterFrame() has to run after each
 * frame, because the stage's turn count restarts and its earlier values are lost. record() then
 * picks the outcome and reads whichever figures exist, leaving the others unset.
 */
#include "desktop/BattleWatch.h"

#include <charconv>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Director.h"
#include "pvp/PvPBattle.h"
#include "quest/QuestBattle.h"

namespace desktop {

namespace {

// The query of a URL as key and value texts.
std::map<std::string, std::string, std::less<>> queryOf(std::string_view url) {
    // The transparent comparison lets numberIn() look up a string_view without building a string.
    std::map<std::string, std::string, std::less<>> query;
    size_t start = url.find('?');
    if (start == std::string_view::npos) return query;
    std::string_view rest = url.substr(start + 1);
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        size_t equals = pair.find('=');
        // A part without '=' is skipped, and emplace keeps the first of two equal keys:
        // "?a=1&b&a=2" yields only a = 1. Values are kept as written, with no percent decoding.
        if (equals != std::string_view::npos) query.emplace(pair.substr(0, equals), pair.substr(equals + 1));
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    }
    return query;
}

template <class T>
std::optional<T> numberIn(const std::map<std::string, std::string, std::less<>>& query, std::string_view key) {
    auto found = query.find(key);
    if (found == query.end()) return std::nullopt;
    const std::string& text = found->second;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12x", an empty text, or "-1" for an unsigned
    // type counts as missing, not as 0.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Simulated time per frame: the fixed step when one is set, otherwise the director's own interval.
double frameSeconds() {
    const engine::Director* director = engine::Director::getInstance();
    float step = director->getFixedFrameStep();
    return step > 0 ? double(step) : director->getAnimationInterval();
}

void readQuestResult(const std::string& url, const QuestBattle* battle, BattleRecord& record) {
    auto query = queryOf(url);
    // Without a readable battle_result the battle counts as not cleared. Without a battle object
    // too, it counts as retired.
    const std::optional<int> cleared = numberIn<int>(query, "battle_result");
    if (cleared == 1) {
        record.outcome = BattleOutcome::Cleared;
    } else {
        // A fall ends in the end message; a retirement hands over from the pause menu.
        const bool fell = battle && battle->phase.battlePhase == phase::kBattleEnded;
        record.outcome = fell ? BattleOutcome::Fell : BattleOutcome::Retired;
    }
    // last_stage=4 with battle_result=1 gives 3; with battle_result 0 or missing it gives 4.
    if (std::optional<int> lastStage = numberIn<int>(query, "last_stage"))
        record.stagesCleared = *lastStage - cleared.value_or(0);
    record.maxCombo = numberIn<int>(query, "max_combo");
    record.totalDamage = numberIn<uint64_t>(query, "all_damage");
    record.damageTaken = numberIn<uint64_t>(query, "my_all_damage");
    record.continues = numberIn<int>(query, "count_continue");
    record.tamper = numberIn<int>(query, "illegality");
}

BattleOutcome pvpOutcome(const PvPBattle& battle) {
    // A result that arrives before the finished state means the player left; only a finished
    // battle is judged by hit points.
    if (battle.battleState != PvPBattle::kFinished) return BattleOutcome::Retired;
    return battle.getNowHP(false) <= 0 ? BattleOutcome::Cleared : BattleOutcome::Fell;
}

}  // namespace

void BattleWatch::afterFrame() {
    const QuestBattle* battle = QuestBattle::getSharedQuestBattle();
    if (!battle) return;
    // Each turn start raises the stage's turn count by one; a new stage starts it at 0.
    const int stageTurn = battle->stage.stageTurn;
    // Counts seen as 0, 1, 2, 0, 1 add up to 3 turns: the drop to 0 adds nothing but becomes the
    // new base.
    if (stageTurn > _stageTurn) _turns += stageTurn - _stageTurn;
    _stageTurn = stageTurn;
}

// Call it before BattleSession::finish(), which makes ended() true: a battle cut off by the frame
// limit would then come out as Stopped instead of TimeUp.
BattleRecord BattleWatch::record(const BattleSession& session) const {
    BattleRecord record;
    record.seed = session.seed();
    record.frames = session.frame();
    record.seconds = double(session.frame()) * frameSeconds();
    const QuestBattle* quest = QuestBattle::getSharedQuestBattle();
    const PvPBattle* pvp = PvPBattle::getSharedPvPBattle();
    // These come from the battle object, not the URL, so a quest stopped at the frame limit still
    // has them.
    if (quest) {
        record.turns = _turns;
        record.skillsUsed = quest->results.memberSkillUses;
    }
    const std::string& url = session.commands().resultUrl();
    // The order matters: an unfinished battle is settled first, then one without a result, and a
    // player-versus-player battle is caught before its URL would be read as a quest's.
    if (!session.ended()) record.outcome = BattleOutcome::TimeUp;
    else if (url.empty()) record.outcome = BattleOutcome::Stopped;
    else if (pvp) record.outcome = pvpOutcome(*pvp);
    else readQuestResult(url, quest, record);
    return record;
}

}  // namespace desktop
