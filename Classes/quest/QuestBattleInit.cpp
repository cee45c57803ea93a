// The quest battle's set-up: the steps that build the scene, in their order.
#include <cstdio>

#include "combat/MyStates.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "host/GameData.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "presentation/BackGround.h"
#include "presentation/CustomActionManager.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"
#include "webimage/WebCacheUtils.h"

namespace {

// The length of one debug step, in seconds.
constexpr float kDebugFrameStep = 0.003f;
constexpr const char* kRemoteImageCacheDirectory = "files";
constexpr const char* kFrameUpdateKey = "doStep";

constexpr const char* kEnemyStatusPictures[] = {
    "bigbossstates_back.png", "bigbossstates_hpbar.png", "littlebossstates_back.png",
    "littlebossstates_hpbar.png", "enemy_color.png",
};

// Explosion frames "baku_EE_FF.png": element 1 to 5, frame 1 to 3.
constexpr const char* kExplosionFrameFormat = "baku_%02d_%02d.png";
constexpr int kExplosionElements = 5;
constexpr int kExplosionFramesPerElement = 3;

// Stage picture sets below this number use the default set.
constexpr int kFirstOwnBackgroundSet = 1000;
constexpr int kDefaultBackgroundSet = 2001;
constexpr int kBackgroundZ = 0;

// Builds the battle's own array object from the host's table; a null table is passed straight on,
// as there is no check here.
engine::Array* copyOf(const engine::Array* hostTable) { return engine::Array::createWithArray(hostTable); }

}  // namespace

// Returns false only when the base layer fails, before anything of the battle exists. The steps
// after that report no failure to the caller: the method ends with true whatever they did.
bool QuestBattle::init() {
    if (!engine::Layer::init()) return false;

    // The cast gives null if the director runs another kind of action manager, so the member is
    // set only when a CustomActionManager is installed before the battle is made.
    actionManager = dynamic_cast<CustomActionManager*>(engine::Director::getInstance()->getActionManager());
    homePosition = getPosition();
    frameTime = kDebugFrameStep;
    phase.debugStepTime = kDebugFrameStep;
    phase.debugStepActive = false;
    s_LowSpecFlag = i_noEnemyAfterDisable;

    if (i_DebugEnable) buildDebugMenu();
    else engine::Director::getInstance()->setDisplayStats(false);

    buildPauseAndAvatarHud();
    WebCacheUtils::sharedFileUtils().setCacheDirectory(kRemoteImageCacheDirectory);

    createCollections();
    buildPlayerStatus();
    buildTurnTimeHud();
    buildShieldsAndDangerBeam();
    initSkillValue();
    createParty();
    buildSeparatorLine();
    setCharaSkill();
    setCharaSkill_Kakusei();

    placeParty();
    // The total is passed by value, so a step that changes partyHpTotal has to run before this
    // line to count in the maximum. The starting hit points are applied after the maximum is in
    // place.
    playerStatus->setHPMAX(static_cast<float>(partyHpTotal), true);
    MyHPMAXRef();
    applyStartHp();

    buildChainHud();
    buildAreaHud();
    buildBossHud();
    buildBannerHud();
    myEriaStateChange(1, false);
    setTouchEnabled(true);

    createSoundManager();
    loadEnemyStatusPictures();
    // The callback captures the battle itself, so it must not run once the battle is gone. The key
    // names it in the scheduler.
    schedule(kFrameUpdateKey, [this](float dt) { doStep(dt); }, 0);
    setMessageStepSchedule(true);
    loadExplosionFrames();
    buildRemainingCount();

    gameInit();

    // The picture set is picked from stage.backgroundId at this moment; a later change of the id
    // does not swap the background by itself.
    createBackground();
    // The counterpart is in menuCloseCallback, which sends kDispatchOn just before it hands over
    // the result URL.
    host::send(host::command::kSetDispatchFlag, host::argument::kDispatchOff);
    return true;
}

void QuestBattle::createCollections() {
    // The list holds the addresses of the members, so the assignment through the pointer fills the
    // member itself. Each member gets an empty array of its own, not a shared one.
    for (engine::RefPtr<engine::Array>* collection :
         {&pendingElementAttacks, &partyMembers, &hiddenMembers, &enemies,
          &memberSkills, &passiveSkills, &messageQueue, &damageLabels, &drops, &frameScratch})
        *collection = engine::Array::create();
    stage.stagePartyIds = engine::Array::create();
    chargeAttrCounts = engine::Dictionary::create();

    friendParty = copyOf(GameData::sharedGameData()->friendParty);
    ballLauncher.copyTables(i_input_mbullet, i_input_m_enemy_move);
    enemyParties = copyOf(i_input_m_enemy_party);
    enemyRecords = copyOf(i_input_m_enemy);
    enemyPartyGroups = copyOf(i_input_m_enemy_party_group);
    stages = copyOf(i_input_m_game_stage);
    gameConfig = copyOf(i_input_m_game_config);
}

void QuestBattle::createSoundManager() {
    sound = Sound::create(engine::AudioPlayer::shared());
    const GameData* data = GameData::sharedGameData();
    // A volume the host did not give leaves the Sound object at its own starting value; music and
    // effects are decided separately.
    if (data->bgmVolume != kVolumeNotGiven) sound->setBGMVolume(data->bgmVolume);
    if (data->seVolume != kVolumeNotGiven) sound->setSEVolume(data->seVolume);
}

void QuestBattle::loadEnemyStatusPictures() {
    // The returned textures are not kept: the call is made to fill the shared cache under these
    // names.
    for (const char* picture : kEnemyStatusPictures) engine::TextureCache::shared().addImage(picture);
}

void QuestBattle::loadExplosionFrames() {
    // Five elements with three frames each give 15 names, from "baku_01_01.png" to
    // "baku_05_03.png". Both loops count from 1 because the file names do.
    for (int element = 1; element <= kExplosionElements; ++element) {
        for (int frame = 1; frame <= kExplosionFramesPerElement; ++frame) {
            char name[32];
            std::snprintf(name, sizeof name, kExplosionFrameFormat, element, frame);
            engine::Texture2D* texture = engine::TextureCache::shared().addImage(name);
            // A picture that cannot be loaded leaves out its own frame only; the loop goes on with
            // the next name.
            if (!texture) continue;
            engine::Size size = texture->getContentSize();
            // The frame covers the whole texture and is registered under the picture's file name,
            // so a lookup has to use that same name, ending included.
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, size.width, size.height)), name);
        }
    }
}

void QuestBattle::createBackground() {
    background = BackGround::create();
    // With the flag set, the background object still exists, but it gets no picture set and is not
    // added to the scene.
    if (i_noBGFlag) return;
    // Set 999 falls back to 2001, while set 1000 is used as it is.
    background->initBackGround(stage.backgroundId < kFirstOwnBackgroundSet ? kDefaultBackgroundSet
                                                                           : stage.backgroundId);
    addChild(background.get(), kBackgroundZ);
}
