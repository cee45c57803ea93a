// The automatic player of `battle run --autoplay`: before each frame it looks
// at the screen as a person would (ScreenReader), remembers what it has seen
// (SightTracker), decides (TapChoice) and moves its fingers (Fingers).
//
// In the tap phase it plays chains: it reads the chain display and the
// broken balls waiting on the field, keeps to the colour it is chaining
// (TapChoice), waits a little for another ball of it, and breaks a ball of
// another colour first only when one is about to reach the bottom line. It
// taps with a human reaction time, pace and scatter, so that some taps miss,
// holds off while the party's attack flies, and holds one thumb on a
// mini-boss and follows it. Windows and charged member skills come first
// (DialogPlay): it uses a skill as soon as its mark shows, pays to continue
// when it can, visits the host's shop once when it cannot, and gives up when
// it still cannot pay. In a tutorial it taps what the pointing finger points
// at, and nothing else while it shows (TutorialPlay). When the battle is over
// it taps the end prompt ("TOUCH SCREEN"). Its timings
// and accuracy come from the skill level (PlayerSkill), its choices from its
// own random source seeded with the script's seed, so a run repeats exactly
// and the battle's own random sequence is left alone.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/DialogPlay.h"
#include "desktop/Fingers.h"
#include "desktop/PlayerRandom.h"
#include "desktop/PlayerSkill.h"
#include "desktop/PvPPlay.h"
#include "desktop/ScreenReader.h"
#include "desktop/SightTracker.h"
#include "desktop/TapChoice.h"
#include "desktop/TutorialPlay.h"
#include "desktop/Touches.h"

namespace desktop {

class AutoPlayer {
public:
    AutoPlayer(uint64_t seed, double skill);

    // The touches to make before the next frame.
    std::vector<Touch> touchesBeforeFrame();

    // How long the player waits before tapping the end prompt again when the
    // first tap did not take it away.
    static constexpr double kPromptRetrySeconds = 1.0;

private:
    // Seconds of play between two calls: the director's frame step.
    static double frameSeconds();
    void tapEndPrompt(engine::Vec2 prompt, double elapsed, std::vector<Touch>& touches);
    void playTapPhase(const ScreenView& view, std::vector<Touch>& touches);
    ChainInHand chainInHand(const ScreenView& view) const;
    void press(engine::Vec2 point, double holdSeconds, std::optional<int> follow, std::vector<Touch>& touches);
    double tapHoldSeconds();
    double reactionSeconds();

    PlayerSkill _skill;
    ScreenReader _screen;
    DialogPlay _dialogs;
    TutorialPlay _tutorial;
    PvPPlay _pvp;
    PlayerRandom _random;
    SightTracker _sight;
    Fingers _fingers;
    bool _started = false;
    double _sinceTap = 0;     // seconds since the last finger went down
    double _nextTapGap = 0;   // seconds the next tap waits after the last
    int _lastElement = 0;     // element of the last ball tapped at
    double _waitedSeconds = 0;  // seconds a chain has waited for another ball since the last tap
    std::optional<double> _promptSeen;  // seconds the end prompt has been in view
    double _promptReaction = 0;
};

}  // namespace desktop
