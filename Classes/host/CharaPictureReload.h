// Per-frame handling of the host's list of party slots whose pictures must
// be reloaded (GameData::reloadCharaNumbers).
#pragma once

#include <functional>

namespace host {

// What the battle scene offers the reload pass.
struct CharaReloadHooks {
    // The battle has built its party.
    std::function<bool()> hasParty;
    // Reloads the pictures of the first party member in `slot`; false when no member has that slot.
    std::function<bool(int slot)> reloadSlot;
};

// One pass over the list: "-1" entries are dropped, an entry whose slot was
// reloaded is removed, others stay for a later frame. The index moves on after
// a removal too, so the entry that slides into the freed place waits a frame.
void reloadCharaPictures(const CharaReloadHooks& hooks);

}  // namespace host
