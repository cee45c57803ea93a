// The sound manager at set-up and the host's volumes.
#include "engine/core/AudioPlayer.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "support/QuestFixture.h"

namespace quest_test {
namespace {

// Sets the host's volumes, starts a battle and compares the values in the sound manager with those
// in the shared audio player. The host values must come first, since set-up reads them.
class SetupSoundTest : public QuestTest {};

TEST_F(SetupSoundTest, VolumesNotGivenLeaveTheSoundManagersOwn) {
    // A negative value stands for "not given", so the 0.6 and 0.5 expected below are the manager's
    // own.
    nativeSetBGMVolume(-1.0f);
    nativeSetSEVolume(-1.0f);
    QuestBattle& battle = startBattle();
    ASSERT_TRUE(battle.sound);
    EXPECT_EQ(battle.sound->getBGMVolume(), 0.6f);
    EXPECT_EQ(battle.sound->getSEVolume(), 0.5f);
    EXPECT_EQ(engine::AudioPlayer::shared().getMusicVolume(), 0.6f);
    EXPECT_EQ(engine::AudioPlayer::shared().getEffectVolume(), 0.5f);
}

TEST_F(SetupSoundTest, GivenVolumesReachThePlayerExactly) {
    nativeSetBGMVolume(0.3f);
    nativeSetSEVolume(0.05f);
    QuestBattle& battle = startBattle();
    frames(1);
    // Compared exactly, not within a tolerance: rounding or rescaling on the way would fail here.
    EXPECT_EQ(battle.sound->getBGMVolume(), 0.3f);
    EXPECT_EQ(battle.sound->getSEVolume(), 0.05f);
    EXPECT_EQ(engine::AudioPlayer::shared().getMusicVolume(), 0.3f);
    EXPECT_EQ(engine::AudioPlayer::shared().getEffectVolume(), 0.05f);
}

TEST_F(SetupSoundTest, AZeroVolumeIsAVolume) {
    nativeSetBGMVolume(0.0f);
    // Zero is the edge next to the negative "not given" range; treating it as unset would give
    // 0.6.
    EXPECT_EQ(startBattle().sound->getBGMVolume(), 0.0f);
}

}  // namespace
}  // namespace quest_test
