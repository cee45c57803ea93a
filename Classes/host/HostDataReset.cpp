/*
 * Clears the host data in two separate steps: one empties the containers in place, the other
 * releases the pointers and restores the unset values. When both are wanted, emptying has to come
 * first, because after resetHostData() the pointers are null and there is nothing left to reach.
 * Both fetch GameData through sharedGameData(), which creates it if it is absent.
 */
#include "host/HostDataReset.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "host/RetainedPointer.h"
#include "quest/QuestBattle.h"

namespace host {

namespace {
template <class Container>
void empty(Container* container) {
    // A table the host has not pushed yet is still null and is skipped.
    if (container) container->removeAllObjects();
}
}  // namespace

void emptyHostContainers() {
    GameData* gameData = GameData::sharedGameData();
    empty(gameData->friendParty);
    empty(i_input_mbullet);
    empty(i_input_m_enemy_party);
    empty(i_input_m_enemy_move);
    empty(i_input_m_enemy_party_group);
    empty(i_input_m_game_stage);
    empty(i_input_m_enemy);
    empty(i_input_m_skill);
    empty(i_input_m_skill_detail);
    empty(i_input_m_raid_states);
    empty(gameData->reloadCharaNumbers);
    empty(i_input_m_tutorial_command);
    empty(i_input_m_game_config);
}

void resetHostData() {
    // The list holds the addresses of the globals, so the loop nulls the globals themselves and
    // not copies of their pointers.
    for (engine::Array** table : {&i_input_mbullet, &i_input_m_enemy_party, &i_input_m_enemy_move,
                                  &i_input_m_enemy_party_group, &i_input_m_game_stage, &i_input_m_enemy,
                                  &i_input_m_skill, &i_input_m_skill_detail, &i_input_m_tutorial_command,
                                  &i_input_m_game_config})
        assignRetained(*table, nullptr);
    // A dictionary, so it cannot join the list of array slots above.
    assignRetained(i_input_m_raid_states, nullptr);

    GameData* gameData = GameData::sharedGameData();
    assignRetained(gameData->friendParty, nullptr);
    assignRetained(gameData->reloadCharaNumbers, nullptr);
    // Plain assignment, because the layer was not retained; a release here would take away a
    // reference the scene owns.
    ref_nowLayer = nullptr;

    i_Stage = kHostIdUnset;
    i_EnemyId = kHostIdUnset;
    i_Gmemory = 0;
    i_StartHP = kStartHpUnset;
    i_Consume_Gmemory = kDefaultContinuePrice;
    assignRetained(i_ChkKey, nullptr);
    i_game_Type = 0;
    QuestBattle::s_MutekiFlag = false;
    gameData->bgmVolume = kVolumeNotGiven;
    gameData->seVolume = kVolumeNotGiven;
}

}  // namespace host
