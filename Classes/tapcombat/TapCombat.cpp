#include "tapcombat/TapCombat.h"

TapCombat::TapCombat()
    : _balls(engine::Array::create()), _miniBosses(engine::Array::create()), _taps(engine::Array::create()) {}
