// The tap combat's state and its owner: every ball on the field, the
// mini-bosses among them and the live taps. Other parts of the battle read
// it through these queries and change it through these operations.
#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class TapCombat {
public:
    TapCombat();

    // Every ball on the field, enemy and party alike.
    engine::Array& balls() const { return *_balls; }
    // The mini-bosses on the field (also in balls()).
    engine::Array& miniBosses() const { return *_miniBosses; }
    // The live taps.
    engine::Array& taps() const { return *_taps; }

private:
    engine::RefPtr<engine::Array> _balls;
    engine::RefPtr<engine::Array> _miniBosses;
    engine::RefPtr<engine::Array> _taps;
};
