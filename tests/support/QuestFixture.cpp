/*
 * Drives a quest battle the way the host does, through the native entry points, on top of the
 * headless engine fixture. A test adds its friends and party groups first and then calls
 * startBattle, which builds the battle from them. The host data outlives a single battle, so it is
 * reset around each test.
 */
#include "support/QuestFixture.h"

#include <stdexcept>

#include "engine/base/MessageBox.h"
#include "quest/QuestBattle.h"

namespace quest_test {

// Gives twelve fields: six numbers as text, two that are present but empty, and four that are
// absent.
HostStringArray friendRecord(int cardId, int element, int hp, int attack, int recovery, int kind) {
    return {std::to_string(cardId), std::to_string(element), std::to_string(hp), std::to_string(attack),
            std::to_string(recovery), std::to_string(kind), "", "", std::nullopt, std::nullopt, std::nullopt,
            std::nullopt};
}

std::vector<std::string> hostMessages(const std::string& commandWord) {
    std::vector<std::string> messages;
    for (const engine::MessageBox::Entry& entry : engine::MessageBox::recorded())
        if (entry.title == commandWord) messages.push_back(entry.message);
    return messages;
}

namespace {

// nativeEnd leaves most tuning values as the host last gave them; a test
// starts from their load-time values.
void resetTuningValues() {
    for (auto setter : {nativeSetTurnTime, nativeSetTapTime, nativeSetSlowTime, nativeSetRengekiUpTime,
                        nativeSetRengekiTime, nativeSetAttackStopTime, nativeSetMissTapPenalty})
        setter(0);
    for (auto setter : {nativeSetChainComboMax, nativeSetTapSize, nativeSetStartGroup, nativeSetMisstoChainEnd,
                        nativeSetRengekiDefElementOK, nativeSetButtonAttackEnable, nativeSetAutoBalkan,
                        nativeSetNoEnemyChargeEffect, nativeSetNoEnemyAfterDisable, nativeSetNoBGFlag,
                        nativeSetDebugEnable, nativeSetEnableLoadingView, nativeSetLaunchCountMax,
                        nativeSetFullComboCount})
        setter(0);
}

}  // namespace

void QuestTest::SetUp() {
    EngineTest::SetUp();
    // The tuning reset follows nativeEnd, which does not clear those values. The message record is
    // emptied last, so anything the calls above reported is not counted for the test.
    nativeEnd();
    resetTuningValues();
    engine::MessageBox::clearRecorded();
}

void QuestTest::TearDown() {
    nativeEnd();
    EngineTest::TearDown();
}

void QuestTest::addFriend(int cardId, int element, int hp, int attack, int recovery, int kind) {
    nativeAddMFriendParty(friendRecord(cardId, element, hp, attack, recovery, kind));
}

void QuestTest::addPartyGroup(int id, const std::vector<std::string>& partyIds) {
    HostStringArray ids(partyIds.begin(), partyIds.end());
    nativeAddMEnemyPartyGroup({std::to_string(id)}, static_cast<int>(ids.size()), ids);
}

QuestBattle& QuestTest::startBattle() {
    GDSetGameMode(0);
    // The game mode is set first, since nativeInit is what builds the battle. A missing battle
    // throws, which GoogleTest reports as a failure of this test.
    nativeInit(640, 960);
    QuestBattle* battle = QuestBattle::getSharedQuestBattle();
    if (!battle) throw std::runtime_error("nativeInit built no quest battle");
    return *battle;
}

}  // namespace quest_test
