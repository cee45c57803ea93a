// How well the automatic player plays: the skill level from 0 (a beginner)
// to 1 (an expert) turned into human timings and accuracy.
#pragma once

namespace desktop {

// The skill of `battle run --autoplay` when none is given: a fair middle.
constexpr double kDefaultSkill = 0.5;

struct PlayerSkill {
    // Any level is clamped to 0..1.
    static PlayerSkill at(double level);

    // Time from a ball showing up until the player reacts to it: mean and spread.
    double reactionSeconds = 0;
    double reactionSpread = 0;
    // Shortest time between two taps, the finger's way from one ball to the next.
    double tapGapSeconds = 0;
    // Scatter of a tap around the point aimed at, in design points per axis.
    double aimSpread = 0;
    // How far behind a moving ball the finger lands: scatter grows by the
    // ball's speed times this.
    double motionLagSeconds = 0;
    // Chance that a tap slips well away from the ball chosen.
    double slipChance = 0;
    // How long the player waits for another ball of the colour it is
    // chaining before it gives the chain up.
    double patienceSeconds = 0;
    // A ball that will reach the bottom line within this time is about to
    // hurt the party: the player breaks it first, whatever its colour.
    double lookaheadSeconds = 0;
    // Design points by which the player's sense of "the lowest ball" wavers.
    double choiceNoise = 0;
    // Balls by which the player misjudges which colour has the most in view.
    double countNoise = 0;
    // How quickly a finger held on a moving mini-boss follows it: the share
    // of the distance made up each second.
    double followRate = 0;
};

}  // namespace desktop
