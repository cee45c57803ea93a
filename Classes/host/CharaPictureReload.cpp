#include "host/CharaPictureReload.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "host/GameData.h"

namespace host {

namespace {
constexpr int kNoSlot = -1;
}

void reloadCharaPictures(const CharaReloadHooks& hooks) {
    // Held for the pass: a hook may reset the host data.
    engine::RefPtr<engine::Array> list = GameData::sharedGameData()->reloadCharaNumbers;
    if (!list) return;
    for (size_t i = 0; i < list->count(); ++i) {
        auto* entry = list->at<engine::String>(i);
        if (!entry || !hooks.hasParty()) continue;
        int slot = entry->intValue();
        if (slot == kNoSlot || hooks.reloadSlot(slot)) list->removeObjectAtIndex(i);
    }
}

}  // namespace host
