// Battle after battle in one process, as a `battle simulate` worker and a
// host play them: 20 short autoplayed battles of several examples in turn
// (quests, a tutorial, a challenge, a raid, the player-versus-player battle,
// a quest with remote pictures and no image server), each ended by
// nativeEnd, which must leave nothing of the battle behind. Under the
// sanitizers this is also the proof that no battle leaks or trips a finding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/AutoplayedBattle.h"
#include "desktop/HostScript.h"
#include "desktop/PlayerSkill.h"
#include "engine/actions/ActionManager.h"
#include "engine/backends/SilentAudioBackend.h"
#include "engine/base/Array.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/HttpClient.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/TextPictureCache.h"
#include "host/GameData.h"
#include "host/HostGlobals.h"
#include "pvp/PvPBattle.h"
#include "quest/QuestBattle.h"

namespace {

struct ShortBattle {
    const char* example;
    // Frames at most: a whole battle for the short ones, a part of the longer ones.
    int frames;
};

constexpr ShortBattle kRound[] = {
    {"pvp.json", 2000},          {"quest-game-over.json", 3000}, {"tutorial.json", 3000},
    {"quest-three-stages.json", 900}, {"challenge.json", 600},   {"raid.json", 900},
    {"remote-images.json", 20},  {"quest-bonus-items.json", 600}, {"quest-boss-drops.json", 600},
    {"balance/quest-balance.json", 600},
};
constexpr int kBattles = 20;

// What nativeEnd must have released: the scene and the battle objects, the
// schedules and actions, the pictures and rendered texts, music and effects,
// pending downloads, the host's tables.
void expectNothingKept(const std::string& after, const engine::SilentAudioBackend& audio) {
    SCOPED_TRACE(after);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getScheduler()->scheduledTargetCount(), 0u);
    EXPECT_EQ(director->getActionManager()->targetCount(), 0u);
    ASSERT_FALSE(audio.requests().empty());
    EXPECT_EQ(audio.requests().back().kind, engine::AudioRequest::Kind::UnloadAllEffects);
    EXPECT_EQ(QuestBattle::getSharedQuestBattle(), nullptr);
    EXPECT_EQ(PvPBattle::getSharedPvPBattle(), nullptr);
    EXPECT_EQ(engine::TextureCache::shared().count(), 0u);
    EXPECT_EQ(engine::TextPictureCache::shared().count(), 0u);
    EXPECT_FALSE(engine::AudioPlayer::shared().isMusicPlaying());
    EXPECT_EQ(engine::HttpClient::shared().unfinishedRequestCount(), 0u);
    EXPECT_EQ(i_input_m_enemy, nullptr);
    EXPECT_EQ(i_input_mbullet, nullptr);
    EXPECT_EQ(i_input_m_game_stage, nullptr);
    EXPECT_EQ(GameData::sharedGameData()->friendParty, nullptr);
}

TEST(ManyBattlesInOneProcess, EveryBattleIsReleasedByNativeEnd) {
    std::vector<desktop::HostScript> scripts;
    for (const ShortBattle& battle : kRound)
        scripts.push_back(desktop::readHostScriptFile(std::string(BATTLE_EXAMPLES) + "/" + battle.example));
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < kBattles; ++i) {
        const size_t which = static_cast<size_t>(i) % std::size(kRound);
        const ShortBattle& battle = kRound[which];
        desktop::BattleRecord record =
            desktop::playAutoplayedBattle(scripts[which], 100 + i, desktop::kDefaultSkill, battle.frames);
        EXPECT_GT(record.frames, 0) << battle.example;
        const auto* audio = dynamic_cast<const engine::SilentAudioBackend*>(&engine::AudioPlayer::shared().getBackend());
        ASSERT_NE(audio, nullptr);
        expectNothingKept(std::string("battle ") + std::to_string(i + 1) + ", " + battle.example, *audio);
    }
    director->setRenderBackend(nullptr);
    director->setDrawingEnabled(true);
}

}  // namespace
