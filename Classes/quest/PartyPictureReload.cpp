// The host's list of party members whose downloaded pictures have arrived.
#include "combat/CharaSprite.h"
#include "host/CharaPictureReload.h"
#include "quest/QuestBattle.h"

void QuestBattle::reloadRequestedCharaPictures() {
    host::reloadCharaPictures({
        [this] { return static_cast<bool>(partyMembers); },
        [this](int slot) {
            // Members are matched by partyIndex, not by array position: placeParty takes support
            // members out of this array, which shifts positions, while partyIndex keeps the
            // record's slot. False means no member has that slot.
            for (engine::Ref* object : partyMembers->snapshot()) {
                auto* member = static_cast<CharaSprite*>(object);
                if (member->partyIndex != slot) continue;
                member->ReloadTexture(false);
                return true;
            }
            return false;
        },
    });
}
