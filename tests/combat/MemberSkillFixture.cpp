/*
 * Builds the party and its skills as host records, then drives the running battle frame by frame
 * and measures results as differences in hit points. Records have to be pushed before start, which
 * opens the battle with them. After that the helpers wait on conditions with a frame limit. A wait
 * that runs out gives false where the caller is meant to check it, and a recorded test failure
 * where a number is returned. Balls made here are also held by the fixture, so tests may keep
 * plain pointers to them.
 */
#include "MemberSkillFixture.h"

#include <cstdio>

#include "combat/CharaSprite.h"
#include "combat/EnemyStates.h"
#include "combat/MyStates.h"
#include "combat/SkillData.h"
#include "host/HostChannel.h"
#include "quest/QuestBattle.h"

namespace combat_test {

namespace {
constexpr int kFirstCard = 101;
constexpr int kBallNumber = 1;
constexpr int kStraight = 1;
constexpr int kBulletAp = 20;
constexpr float kScreenWidth = 640;
constexpr float kDropFromY = 300;
constexpr float kDropSpeed = 600;
constexpr size_t kNtSkillElement = 10;
}  // namespace

std::string awakeningRecord(int effect, double value, double value2, int timing, int target, int targetAttr,
                            int timeValue) {
    char text[256];
    // snprintf cuts the text at 255 bytes, which would leave broken JSON, so longer names need a
    // larger buffer. %g keeps six significant digits: 0.5 stays 0.5, but 1234567 would become
    // 1.23457e+06.
    std::snprintf(text, sizeof text,
                  "{\"timing\":%d,\"target\":%d,\"target_attr\":%d,\"effect\":%d,\"value\":%g,\"value2\":%g,"
                  "\"time_value\":%d,\"name\":\"覚醒\",\"about\":\"覚醒スキル\"}",
                  timing, target, targetAttr, effect, value, value2, timeValue);
    return text;
}

void MemberSkillTest::addParty(const std::vector<MemberPlan>& party) {
    // Cards are numbered 101, 102 and so on in party order.
    int card = kFirstCard;
    for (const MemberPlan& member : party) {
        HostStringArray record =
            quest_test::friendRecord(card++, member.element, member.hp, member.attack, member.recovery, member.kind);
        // Written only when there is an awakening, so that a member without one keeps what
        // friendRecord put in this place.
        if (!member.awakening.empty()) record[kNtSkillElement] = member.awakening;
        addPartyRecord(record);
    }
}

void MemberSkillTest::addSkill(SkillPlan plan) {
    // An id given by the plan does not move the counter, which starts at 900. Explicit ids should
    // stay clear of the numbers handed out from there, or two skills share one id.
    const int id = plan.id != 0 ? plan.id : _nextSkillId++;
    HostStringArray skill = {std::to_string(plan.slot), std::to_string(id), plan.name, plan.name + "の説明",
                             std::to_string(plan.type), plan.recast};
    // Element 5 is the recast time. An empty plan text becomes a missing value here, which is not
    // the same as sending an empty string.
    if (plan.recast.empty()) skill[5] = std::nullopt;
    addRawSkill(skill, {std::to_string(id), std::to_string(plan.timing), std::to_string(plan.target),
                        std::to_string(plan.targetAttr), std::to_string(plan.effect), plan.value, plan.value2,
                        std::to_string(plan.timeValue)});
}

void MemberSkillTest::addRawSkill(const HostStringArray& skillRecord, const HostStringArray& detailRecord) {
    // The two records belong together through the skill id, which both must carry.
    nativeAddMSkill(skillRecord);
    nativeAddMSkillDetail(detailRecord);
}

QuestBattle& MemberSkillTest::start(int enemyHp, int enemyDef, float limitTime) {
    return startAgainst({{{{partyEnemyId(2, 1), enemyHp, enemyDef, ""}}, "", limitTime}});
}

bool MemberSkillTest::useSkill(size_t memberIndex) {
    CharaSprite* chara = member(memberIndex);
    if (!chara || !chara->memberSkill) return false;
    // The limit is 600 frames, 10 s, so a skill with a longer recast time makes this return false
    // without being used. True means the use was requested; whether the skill then runs is for the
    // test to check.
    if (framesUntil([&] { return chara->skillCount >= 1; }, 600) < 0) return false;
    battle->skillUseAtChara(chara);
    return true;
}

bool MemberSkillTest::chargeAll() {
    return framesUntil([&] {
               for (engine::Ref* object : *battle->partyMembers) {
                   auto* chara = static_cast<CharaSprite*>(object);
                   // Members without a skill are passed over, as they would otherwise hold up the
                   // wait until its limit.
                   if (chara->memberSkill && chara->skillCount < 1) return false;
               }
               return true;
           },
                       600) >= 0;
}

SkillData* MemberSkillTest::memberSkillOf(size_t memberIndex) const {
    CharaSprite* chara = member(memberIndex);
    return chara ? chara->memberSkill : nullptr;
}

double MemberSkillTest::chainAttackDamage() {
    // The result is the enemy's whole loss over these frames, so anything else that hurts it
    // meanwhile, such as poison, is included.
    const double before = enemy(0)->hp;
    completeChain(member(0)->element);
    if (runAttackToItsEnd() < 0) ADD_FAILURE() << "the attack never ended";
    return before - enemy(0)->hp;
}

BallSprite* MemberSkillTest::placeBall(int element, float x, float y, int type) {
    // The launch position is a share of the screen width, so x = 320 goes in as 0.5. The exact
    // position and a zero speed are set afterwards and replace what the launch chose.
    BallSprite* ball = battle->ballLauncher.EnemyBallLaunch(type, kBallNumber, x / kScreenWidth, kStraight, nullptr, 0,
                                                             element, 0, 0, 0, kBulletAp);
    ball->setPosition(x, y);
    ball->velocity = {0, 0};
    // This reference keeps the ball alive after the battle drops it, so that hitParty and the
    // tests can still use the pointer.
    _held.emplace_back(ball);
    return ball;
}

BallSprite* MemberSkillTest::dropBall(int element, float damage, float x) {
    BallSprite* ball = placeBall(element, x, kDropFromY);
    ball->velocity = {0, -kDropSpeed};
    ball->damage = damage;
    return ball;
}

float MemberSkillTest::hitParty(int element, float damage, float x) {
    // A hit while the last one's protection lasts does no damage.
    if (framesUntil([&] { return !(battle->playerStatus->protectionTime > 0); }, 600) < 0)
        ADD_FAILURE() << "the protection never ended";
    // Read after the wait, so that only this ball's frames count. The result is a net loss: 100
    // damage with 40 healed by the hit gives 60.
    const float before = partyHp();
    BallSprite* ball = dropBall(element, damage, x);
    if (framesUntil([&] { return !battle->tapCombat.balls().containsObject(ball); }, 120) < 0)
        ADD_FAILURE() << "the ball never reached the party";
    return before - partyHp();
}

float MemberSkillTest::enemyTurnDamage() {
    const float before = partyHp();
    // Both waits are needed: before the enemy turn begins, the second condition already holds and
    // would end at once. The first gives up after 1200 frames, 20 s, so the battle must be started
    // with a time limit well below that.
    if (framesUntil([&] { return battle->phase.battlePhase == phase::kEnemySkillTime; }, 1200) < 0)
        ADD_FAILURE() << "the enemy turn never came";
    if (framesUntil([&] { return battle->phase.battlePhase != phase::kEnemySkillTime; }, 600) < 0)
        ADD_FAILURE() << "the enemy turn never ended";
    return before - partyHp();
}

float MemberSkillTest::partyHp() const { return battle->playerStatus->hp; }

float MemberSkillTest::partyHpMax() const { return battle->playerStatus->hpMax; }

std::vector<std::string> MemberSkillTest::hostMessages(const std::string& commandWord) {
    return quest_test::hostMessages(commandWord);
}

bool MemberSkillTest::errorShown(int code) { return !hostMessages(host::errorCodeTitle(code)).empty(); }

}  // namespace combat_test
