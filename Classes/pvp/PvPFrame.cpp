// The per-frame driver: the host's requests first, then the step of the
// battle's state, then the state's clock.
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "host/GameData.h"
#include "host/HostChannel.h"
#include "presentation/Sound.h"
#include "pvp/PvPBattle.h"

namespace {

constexpr float kOpeningSeconds = 2.0f;
const engine::Vec2 kOpeningBannerPoint(320, 480);
// A volley is always worth this much, split over its shots.
constexpr int kVolleyPower = 50;
constexpr float kVolleyInterval = 0.3f;
constexpr int kNoPicture = -1;

}  // namespace

void PvPBattle::update(float dt) {
    if (sound) sound->resetUseEffect();
    reloadRequestedPictures();
    if (GameData::sharedGameData()->loadingViewEnabled)
        host::send(host::command::kLoadingViewEnd, host::argument::kLoadingViewEnd);
    switch (battleState) {
    case kOpening: stepOpening(); break;
    case kFighting: stepFight(dt); break;
    default: break;  // finished: everything stands still until the close button
    }
    stateClock += dt;
}

void PvPBattle::reloadRequestedPictures() {
    // Every entry is looked at once and dropped; held for the pass, since a
    // reload must not see the list change under it.
    engine::RefPtr<engine::Array> list = GameData::sharedGameData()->reloadCharaNumbers;
    if (!list || list->empty()) return;
    engine::RefPtr<engine::Array> entries = engine::Array::createWithArray(list.get());
    list->removeAllObjects();
    for (size_t i = 0; i < entries->count(); ++i) {
        auto* entry = entries->at<engine::String>(i);
        const int index = entry ? entry->intValue() : kNoPicture;
        if (index == kNoPicture) continue;
        for (const engine::RefPtr<PvPChara>& character : allyCharas) {
            if (character->partyIndex != index) continue;
            character->ReloadTexture(false);
            break;
        }
    }
}

void PvPBattle::stepOpening() {
    if (openingStep == 0) {
        setBattleStartSprite(this, kOpeningBannerPoint);
        openingStep = 1;
    } else if (stateClock >= kOpeningSeconds) {
        balkanTimer = 0;
        touchTarget.reset();
        battleState = kFighting;
        openingStep = 0;
        stateClock = 0;
    }
}

void PvPBattle::stepFight(float dt) {
    doAutoAttack(true, dt);
    doAutoAttack(false, dt);
    stepRapidFire(dt);
    moveShots(dt);
    chackBattleFinish();
}

void PvPBattle::stepRapidFire(float dt) {
    if (balkanTimer > 0) balkanTimer -= dt;
    if (balkanTimer > 0) return;
    if (!touchTarget) {
        balkanTimer = 0;
        return;
    }
    launchBalkanTarget(kVolleyPower, touchTarget.get());
    balkanTimer += kVolleyInterval;
}
