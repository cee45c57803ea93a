// Fixture for player-versus-player battle tests: the friend party pushed
// through the real entry points, then GDSetGameMode(1) and nativeInit on a
// 640 x 960 surface (surface pixels equal design points, y turned over), real
// frames and real touches. The audio backend records what is played.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/Geometry.h"
#include "host/EntryPoints.h"
#include "support/QuestFixture.h"

class PvPBattle;
class PvPChara;

namespace pvp_test {

// A friend party member as the host sends it; "p_id" only when given.
// Member().card(12).hp(900).kind(1) reads as the record it makes.
struct Member {
    int cardId = 1;
    int element = 1;
    int hitPoints = 1000;
    int attackValue = 3000;
    int recoveryValue = 0;
    int memberKind = 0;
    std::optional<int> pId;

    Member& card(int v) { return cardId = v, *this; }
    Member& attr(int v) { return element = v, *this; }
    Member& hp(int v) { return hitPoints = v, *this; }
    Member& ap(int v) { return attackValue = v, *this; }
    Member& rp(int v) { return recoveryValue = v, *this; }
    Member& kind(int v) { return memberKind = v, *this; }
    Member& slot(int v) { return pId = v, *this; }
};

// The music and effect files played since the last clear.
struct PlayedSounds {
    std::vector<std::string> effects;
    std::vector<std::string> music;
};

// Frames of the opening (2 s; the first frame has no time, and 120 steps of
// 1/60 s add up to a little less than 2), after which the fight runs.
constexpr int kOpeningFrames = 123;

class PvPTest : public quest_test::QuestTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void add(const Member& member);
    // Runs the battle: GDSetGameMode(1), nativeInit(640, 960). Set-up has run; no frame has.
    PvPBattle& startBattle();
    // Runs the opening's frames: the next frame is the fight's first.
    void runOpening();
    // Runs frames until the fight stops; false when it still runs after `limit`.
    bool runToFinish(int limit);

    // Touches at design points.
    static void touchBegan(engine::Vec2 point, int id = 0);
    static void touchMoved(engine::Vec2 point, int id = 0);
    static void touchEnded(engine::Vec2 point, int id = 0);
    // Where a character's picture shows on screen.
    static engine::Vec2 centreOf(const PvPChara& character);
    // Presses and releases the close button.
    void tapCloseButton();

    PlayedSounds played() const;
    void clearPlayed() { audio->clearRequests(); }

    engine::SilentAudioBackend* audio = nullptr;
    PvPBattle* battle = nullptr;
};

}  // namespace pvp_test
