// One character of the player-versus-player battle: a party character with
// the side it fights for, its own attack timer and its count of hits taken.
#pragma once

#include "combat/CharaSprite.h"

class PvPChara : public CharaSprite {
public:
    static PvPChara* create();
    ~PvPChara() override;

    // Made from an empty party slot ("card_id" -1): hidden, no hit points, never fires.
    bool isPlaceholder() const { return isEmptySlot(); }
    // Part of the drawn scene; members kept out of it cannot be touched.
    bool isInScene() const { return getParent() != nullptr; }

    bool rivalSide = false;
    float attackInterval = 0;  // seconds between two shots
    float attackTimer = 0;     // seconds since the last shot
    int hitCount = 0;          // hits taken; staggers the damage labels
    int pType = 0;
};
