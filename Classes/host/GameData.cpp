/*
 * Creates one shared GameData on demand and drops it on purge; the static pointer holds the
 * creating reference, and the destructor gives up both arrays.
 */
#include "host/GameData.h"

#include "engine/base/Array.h"
#include "host/RetainedPointer.h"

GameData* GameData::s_gSharedGameData = nullptr;

GameData* GameData::sharedGameData() {
    if (!s_gSharedGameData) {
        auto* data = new GameData();
        data->init();
        s_gSharedGameData = data;
    }
    return s_gSharedGameData;
}

void GameData::purgeData() {
    GameData* data = s_gSharedGameData;
    // Cleared before the release, so a sharedGameData() call during destruction would not return
    // the dying object.
    s_gSharedGameData = nullptr;
    if (data) data->release();
}

GameData::~GameData() {
    host::assignRetained(friendParty, nullptr);
    host::assignRetained(reloadCharaNumbers, nullptr);
}
