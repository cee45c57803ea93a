// Numbered sound effects play again on a later frame whatever the battle is
// doing: paused, behind the pause menu, or ended. The dialog buttons' sounds
// come from those very states.
#include <memory>

#include "engine/backends/SilentAudioBackend.h"
#include "engine/core/AudioPlayer.h"
#include "engine/scene/Menu.h"
#include "presentation/Sound.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

constexpr int kCancelEffect = 17;
// Half a second, well beyond the 0.2 s a window needs to open.
constexpr int kWindowOpenFrames = 30;

class PhaseEffectReplayTest : public PhaseTest {
protected:
    void SetUp() override {
        PhaseTest::SetUp();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The plain pointer is taken before the move, which empties `backend`. The audio player
        // owns the object from then on and the test only reads its requests.
        audio = backend.get();
        engine::AudioPlayer::shared().setBackend(std::move(backend));
        addStandardParties();
        addStage({kFirstPartyId, kSecondPartyId});
    }
    void TearDown() override {
        // The battle is torn down while the recording backend is still in place; `audio` must not
        // be used once the backend has been replaced.
        PhaseTest::TearDown();
        engine::AudioPlayer::shared().setBackend(nullptr);
    }

    // Counts effects since the last clearRequests and leaves out other requests, such as music.
    int effectsPlayed() const {
        int played = 0;
        for (const engine::AudioRequest& request : audio->requests())
            if (request.kind == engine::AudioRequest::Kind::PlayEffect) ++played;
        return played;
    }
    // Taps the middle of the only button of a dialog's menu.
    void tapButton(const engine::Menu* menu) {
        // A failed assert leaves only this helper, not the calling test, so callers check the
        // outcome of the tap themselves.
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->getChildrenCount(), 1u);
        const engine::Node* button = menu->getChildren().front();
        engine::Size size = button->getContentSize();
        engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(centre.x, centre.y);
    }

    engine::SilentAudioBackend* audio = nullptr;
};

// `enter` is a plain function pointer, so the lambdas given for it cannot capture anything. `name`
// becomes part of the test name and must be unique and made of letters, digits or underscores.
struct StillState {
    const char* name;
    void (*enter)(QuestBattle&);
};

class PhaseEffectInStillStateTest : public PhaseEffectReplayTest, public ::testing::WithParamInterface<StillState> {};

TEST_P(PhaseEffectInStillStateTest, TheSameEffectPlaysAgainOnTheNextFrame) {
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    GetParam().enter(battle);
    frames(1);
    // Forgets any sound made by entering the state, so that the counts below start at zero.
    audio->clearRequests();

    battle.sound->Effect(kCancelEffect);
    battle.sound->Effect(kCancelEffect);
    EXPECT_EQ(effectsPlayed(), 1) << "at most once in one frame";
    // This single frame has to release the effect even though the battle itself stands still. The
    // count then goes from 1 to 2, as it is not cleared in between.
    frames(1);
    battle.sound->Effect(kCancelEffect);
    EXPECT_EQ(effectsPlayed(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    States, PhaseEffectInStillStateTest,
    ::testing::Values(StillState{"Paused", [](QuestBattle& b) { b.phase.pauseFlag = true; }},
                      StillState{"PauseMenuOpen", [](QuestBattle& b) { b.PauseMenuPush(nullptr); }},
                      StillState{"BattleEnded", [](QuestBattle& b) { b.endMessage(0); }}),
    [](const ::testing::TestParamInfo<StillState>& info) { return std::string(info.param.name); });

TEST_F(PhaseEffectReplayTest, TheRetireButtonSoundsEachTimeItIsTapped) {
    QuestBattle& battle = startBattle();
    runToTapPhase(battle);
    tapButton(battle.hud.pauseButtonMenu);
    ASSERT_TRUE(battle.pauseMenuOpen);
    audio->clearRequests();

    // The requests are cleared once before the loop, so the count equals the round only if each
    // retire tap sounds and the tap back adds nothing.
    for (int round = 1; round <= 2; ++round) {
        // The window needs its opening frames before a tap on its buttons can count.
        frames(kWindowOpenFrames);
        ASSERT_NE(battle.pauseWindow, nullptr);
        tapButton(battle.pauseWindow->secondMenu);  // retire: its confirmation opens
        EXPECT_EQ(effectsPlayed(), round) << "round " << round;
        frames(kWindowOpenFrames);
        tapButton(battle.pauseWindow->secondMenu);  // no: back to the pause menu
        ASSERT_TRUE(battle.pauseMenuOpen);
    }
}

}  // namespace
}  // namespace quest_test
