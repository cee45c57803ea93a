// Battles for the phase machine tests: a one-member party against stages of
// one enemy each, run frame by frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EnemyPartyFixture.h"

class QuestBattle;

namespace quest_test {

// A second party, of enemy kEnemyY.
inline constexpr int kSecondPartyId = 11;

class PhaseTest : public EnemyPartyTest {
protected:
    // The leader and two parties of one enemy each and 12.5 s turns:
    // kFirstPartyId (kEnemyX) and kSecondPartyId (kEnemyY). The stage list is
    // the test's.
    void addStandardParties(const std::string& firstPartyExtra = "");

    // Runs frames until `done` holds; the number of frames run, or -1 after `limit` frames.
    int framesUntil(const std::function<bool()>& done, int limit = 3000);
    // Runs the battle to the start of its first tap phase.
    void runToTapPhase(QuestBattle& battle);
    // Every stage enemy's hit points fall to 0, as a killing blow leaves them.
    static void killEnemies(QuestBattle& battle);
    // A finger taps the screen at a design point.
    static void tap(float x, float y);
};

}  // namespace quest_test
