// Fixture for quest battle tests: host data pushed through the real entry
// points, then nativeInit (game mode 0, a 640 x 960 surface) and real frames.
#pragma once

#include <string>
#include <vector>

#include "host/EntryPoints.h"
#include "support/EngineFixture.h"

class QuestBattle;

namespace quest_test {

// One friend party record as the host sends it (card, element, hit points,
// attack, recovery, kind); the optional ids are left out.
HostStringArray friendRecord(int cardId, int element, int hp, int attack, int recovery, int kind);

// Every message the module sent to the host with this command word, in order.
std::vector<std::string> hostMessages(const std::string& commandWord);

class QuestTest : public battle_test::EngineTest {
protected:
    // A fresh director, the host data reset as after nativeEnd, nothing recorded.
    void SetUp() override;
    void TearDown() override;

    void addFriend(int cardId, int element, int hp, int attack, int recovery, int kind);
    void addPartyGroup(int id, const std::vector<std::string>& partyIds);
    // Runs the quest battle: GDSetGameMode(0), nativeInit(640, 960). Set-up
    // has run when it returns; no frame has.
    QuestBattle& startBattle();
};

}  // namespace quest_test
