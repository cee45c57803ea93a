/*
 * Builds the battle's scene and hands its result to the host. init creates the button, background,
 * both parties, their gauges and the sound, then leaves the fight to the scheduled update and
 * touch events. Entering the stage switches the host's dispatch flag off; the close button
 * switches it on again, then sends the result and ends the activity. The scene owns the battle,
 * while the shared instance is a plain pointer that the destructor clears.
 */
#include "pvp/PvPBattle.h"

#include "combat/MyStates.h"
#include "engine/core/AudioPlayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/GameData.h"
#include "host/HostChannel.h"
#include "presentation/BackGround.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "pvp/PvPResultUrl.h"

namespace {

const engine::Vec2 kCloseButtonPosition(30, 30);
constexpr float kCloseButtonScale = 1.5f;
constexpr int kCloseMenuZ = 700;

constexpr int kBackgroundGraphic = 2001;
constexpr int kBackgroundZ = 0;
constexpr int kBattleMusic = 3004;

// Each side's gauge, its hit-point label and the dark band behind it.
struct StatusLayout {
    engine::Vec2 gauge;
    engine::Vec2 label;
    engine::Vec2 band;
    engine::Vec2 bandAnchor;
    float bandHeight;
};
// The band's anchor decides which edge stays fixed. For a picture one point across, the ally band
// grows up from 0 to 114 and the rival band down from 960 to 925.
constexpr StatusLayout kAllyStatus = {{0, 235}, {640, 238}, {0, 0}, {0, 0}, 114};
constexpr StatusLayout kRivalStatus = {{0, 925}, {640, 928}, {0, 960}, {0, 1}, 35};
constexpr float kBandWidth = 640;
const engine::Vec2 kHpLabelAnchor(1, 1);
constexpr int kGaugeZ = 300;
constexpr int kGaugeBarZ = 301;
constexpr int kHpLabelZ = 315;
constexpr int kBandZ = 299;

}  // namespace

PvPBattle* PvPBattle::s_PvPBattle = nullptr;

engine::Scene* PvPBattle::scene() {
    engine::Scene* scene = engine::Scene::create();
    PvPBattle* layer = PvPBattle::create();
    // Set only after init has run, so code called during init does not find the new battle here.
    // If creation fails it becomes null and the scene stays empty.
    s_PvPBattle = layer;
    if (layer) scene->addChild(layer);
    return scene;
}

PvPBattle* PvPBattle::create() { return engine::createWithInit<PvPBattle>(); }

// The comparison matters when a newer battle was made before this one is destroyed: the pointer is
// then the newer one's and must stay.
PvPBattle::~PvPBattle() {
    // Nothing may reach a destroyed battle through the shared instance.
    if (s_PvPBattle == this) s_PvPBattle = nullptr;
}

bool PvPBattle::init() {
    if (!engine::Layer::init()) return false;
    buildCloseButton();
    buildBackground();
    const engine::Array* party = GameData::sharedGameData()->friendParty;
    initCharacters(true, party);
    initCharacters(false, party);
    // The gauges start from the hit-point sums of each side, so both parties must exist by now.
    allyStatus = buildStatus(true);
    rivalStatus = buildStatus(false);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    scheduleUpdate();
    createSound();
    return true;
}

void PvPBattle::onEnter() {
    engine::Layer::onEnter();
    host::send(host::command::kSetDispatchFlag, host::argument::kDispatchOff);
}

void PvPBattle::buildCloseButton() {
    auto* close = engine::MenuItemImage::create("CloseNormal.png", "CloseSelected.png",
                                                [this](engine::Ref* sender) { menuCloseCallback(sender); });
    close->setPosition(kCloseButtonPosition);
    close->setScale(kCloseButtonScale);
    engine::Menu* menu = engine::Menu::create({close});
    menu->setPosition(0, 0);
    addChild(menu, kCloseMenuZ);
}

void PvPBattle::buildBackground() {
    background = BackGround::create();
    background->initBackGround(kBackgroundGraphic);
    addChild(background.get(), kBackgroundZ);
}

// The gauge's background, bar and label are added to the layer beside the status node, not under
// it, so each needs its own position and moving the status node does not move them. The order from
// back to front is band 299, gauge and background 300, bar 301, label 315.
engine::RefPtr<MyStates> PvPBattle::buildStatus(bool ally) {
    const StatusLayout& layout = ally ? kAllyStatus : kRivalStatus;
    engine::RefPtr<MyStates> status = MyStates::create();
    status->getStatusWindow(static_cast<float>(getNowHP(ally)), static_cast<float>(getMaxHP(ally)));
    status->setPosition(layout.gauge);
    addChild(status.get(), kGaugeZ);
    status->getBackground()->setPosition(layout.gauge);
    addChild(status->getBackground(), kGaugeZ);
    status->getBar()->setPosition(layout.gauge);
    addChild(status->getBar(), kGaugeBarZ);
    OutlinedLabel* label = status->getHpLabel();
    // Anchored at its top right corner, so a longer number grows to the left from x 640.
    label->setAnchorPoint(kHpLabelAnchor);
    label->setPosition(layout.label);
    addChild(label, kHpLabelZ);

    auto* band = engine::Sprite::create("black1x1.png");
    band->setAnchorPoint(layout.bandAnchor);
    band->setPosition(layout.band);
    band->setScale(kBandWidth, layout.bandHeight);
    addChild(band, kBandZ);
    return status;
}

void PvPBattle::createSound() {
    sound = Sound::create(engine::AudioPlayer::shared());
    const GameData* data = GameData::sharedGameData();
    // Volumes come before ChangeBGM, which starts nothing at volume 0: a stored 0 keeps the battle
    // silent, where a later call would let the music start at the default. A volume not given
    // leaves the default in place.
    if (data->bgmVolume != kVolumeNotGiven) sound->setBGMVolume(data->bgmVolume);
    if (data->seVolume != kVolumeNotGiven) sound->setSEVolume(data->seVolume);
    sound->ChangeBGM(kBattleMusic);
}

void PvPBattle::menuCloseCallback(engine::Ref*) {
    // The host closes the activity in its own time: a second tap meanwhile
    // must not hand the result over again.
    if (closed) return;
    closed = true;
    host::send(host::command::kSetDispatchFlag, host::argument::kDispatchOn);
    // The URL goes out before the command that ends the activity, so the host is given the result
    // first.
    host::send(host::command::kSetResultUrl, pvp::resultUrl());
    host::send(host::command::kEndActivity, host::argument::kEndActivity);
}
