/*
 * Builds the battle background for a graphic id and keeps its layers scrolling. GraphicChange
 * splits the id into digits that choose local or remote pictures, tint, overlay and special
 * layouts, then rebuilds every sprite from nothing. Each scrolling layer carries copies of its
 * picture as children, and runCycle moves the whole stack by one period; the end of a cycle calls
 * runCycle again. Speed and cycle times are read when a cycle is armed, so a change shows at the
 * next cycle or after restart(). The sprite pointers refer to children of this node and must be
 * nulled whenever the children are removed.
 */
#include "presentation/BackGround.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/base/FormattedText.h"
#include "engine/base/Random.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/Texture2D.h"
#include "host/HostGlobals.h"
#include "presentation/EquationSprite.h"
#include "presentation/ScrollCycle.h"
#include "quest/QuestBattle.h"
#include "webimage/WebSprite.h"

namespace {

// Positions and fitted scales are worked out for this 640 x 960 area.
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
const engine::Vec2 kScreenCentre{kScreenWidth * 0.5f, kScreenHeight * 0.5f};
const engine::Vec2 kBottomCentre{kScreenWidth * 0.5f, 0};
const engine::Vec2 kTopCentre{kScreenWidth * 0.5f, kScreenHeight};
const engine::Vec2 kStandOnBottom{0.5f, 0};

constexpr const char* kWhitePicture = "white1x1.png";
constexpr const char* kBlackPicture = "black1x1.png";
constexpr const char* kBossPicture = "eria9900_1.jpg";
constexpr const char* kRemoteLayer03Picture = "eria2001_%d.png";
constexpr const char* kRemotePlaceholders[] = {"eria9000_1.jpg", "eria9000_2.jpg"};
constexpr const char* kRemoteFolder = "/background_Battle";

// Picture parts of a graphic.
constexpr int kPartLayer00 = 1;
constexpr int kPartFarView = 2;
constexpr int kPartLayer01 = 3;
constexpr int kPartLayer03 = 4;
constexpr int kPartLayer02 = 5;

// Children are drawn in rising z. Layer 03 has z 15 in kLayerLooks, so it lies above both the boss
// layer and the black mask.
constexpr int kZBackdrop = -1;
constexpr int kZFarView = 0;
constexpr int kZOverlay = 8;
constexpr int kZBossLayer = 10;
constexpr int kZBlackMask = 11;
constexpr int kZCopy = 1;

// How each local layer looks: picture part, z of the layer and of its copy,
// and whether it is fitted to the screen's width or drawn four times larger.
struct LayerLook {
    int part;
    int z;
    int copyZ;
    bool fitWidth;
};
constexpr float kEnlargedScale = 4;
// Indexed by ScrollLayer, so the rows must keep the order of the enum. The boss layer has no row
// and is built by its own method.
constexpr LayerLook kLayerLooks[] = {
    {kPartLayer00, 1, kZCopy, true},   // layer 00
    {kPartLayer01, 1, kZCopy, false},  // layer 01
    {kPartLayer02, 0, kZCopy, true},   // layer 02
    {kPartLayer03, 15, 15, false},     // layer 03
};

constexpr engine::Color3B kBackdropTints[] = {
    {0, 0, 0},        // any other thousands digit
    {157, 9, 53},     // 1
    {5, 114, 130},    // 2
    {198, 54, 0},     // 3
    {103, 20, 124},   // 4
    {5, 75, 35},      // 5
};

constexpr int kFirstRemoteK = 8;
// Compared with the whole id, while the choice of remote pictures looks at the thousands digit
// alone: 12100 has digit 2 and uses local pictures, yet gets an overlay.
constexpr int kFirstOverlayId = 8000;
constexpr int kMultiplyOverlay = 1;
constexpr int kReverseSubtractOverlay = 2;
constexpr engine::Color3B kMultiplyOverlayColour{255, 151, 95};
constexpr engine::Color3B kReverseSubtractOverlayColour{139, 50, 15};

// Seconds of one scroll cycle at speed 1: layers 00 to 03, then the boss layer.
constexpr float kDefaultLayerTimes[BackGround::kScrollLayerCount] = {3.0f, 1.5f, 1.0f, 0.6f, 3.0f};
constexpr float kStartSpeed = 5;
constexpr float kRemoteStartSpeed = 2;
constexpr float kSpeedChangeSeconds = 0.3f;
constexpr double kSpeedEasingDivisor = 3;
constexpr float kRemoteLayer00Seconds = 20;
constexpr float kLaneLayer02Seconds = 1.4f;
constexpr int kLaneGraphic = 2;
constexpr int kStretchGraphic = 1;
constexpr float kStretchSecondsLowSpec = 0.1f;
constexpr float kStretchSeconds = 0.025f;
constexpr float kStretchStartScale = 0.4f;
constexpr float kStretchGrowthPerSecond = 20;
constexpr float kRemoteFirstCycleEaseRate = 2;
constexpr float kUpsideDown = 180;
constexpr float kBossFadeShare = 0.25f;
// Lets runCycle find and stop the scroll of a layer without touching its other actions, such as
// the fade of the boss layer.
constexpr int kScrollActionTag = 0x5C01;

constexpr const char* kSpeedChangeKey = "SpeedChange";
constexpr const char* kStretchKey = "stretchLayer02";

std::string localPicture(int id, int part) { return engine::formattedText("eria%d_%d.png", id, part); }

// A picture without size gives the scale 1 instead of a division by zero.
float ratio(float length, float pictureLength) { return pictureLength > 0 ? length / pictureLength : 1; }

void fitToWidth(engine::Sprite* sprite) { sprite->setScale(ratio(kScreenWidth, sprite->getContentSize().width)); }

void stretchToScreen(engine::Sprite* sprite) {
    sprite->setPosition(kScreenCentre);
    sprite->setScale(ratio(kScreenWidth, sprite->getContentSize().width),
                     ratio(kScreenHeight, sprite->getContentSize().height));
}

int pixelHeight(const engine::Sprite* sprite) {
    return sprite->getTexture() ? sprite->getTexture()->getPixelsHigh() : 0;
}

// A lane is an x position from 0 to 639.
int randomLane() { return static_cast<int>(engine::Random::shared().next() % static_cast<uint32_t>(kScreenWidth)); }

// A picture from the image server, showing its placeholder until it arrives;
// an empty sprite when not even the placeholder can be shown.
engine::Sprite* createRemotePicture(const std::string& url, const std::string& placeholder) {
    if (WebSprite* picture = WebSprite::createWithURL(url, placeholder)) return picture;
    return engine::Sprite::create();
}

}  // namespace

BackGround* BackGround::create() { return engine::createWithInit<BackGround>(); }

void BackGround::initBackGround(int id) {
    // The times are restored before the graphic is built, because GraphicChange overwrites single
    // entries for remote and lane graphics; copying them later would undo that.
    std::copy(std::begin(kDefaultLayerTimes), std::end(kDefaultLayerTimes), layerTimes);
    scrollSpeed = 1;
    graphicId = id;
    BGSprite_Init(id);
    bossAreaShown = false;
}

void BackGround::BGSprite_Init(int id) {
    // Set before GraphicChange, whose first cycles already use it: a local layer 00 then takes 3 /
    // 5 = 0.6 seconds. A remote graphic replaces it with its own start speed.
    scrollSpeed = kStartSpeed;
    schedule(kSpeedChangeKey, [this](float dt) { SpeedChange(dt); }, kSpeedChangeSeconds);
    GraphicChange(id);
}

// Eases the speed towards 1; a step too small to change the float settles it.
void BackGround::SpeedChange(float) {
    // Takes a third off the distance to 1 at each tick: 5 becomes about 3.67, then 2.78, then
    // 2.19. A speed below 1, negative ones included, gives a result of at most 1 and so jumps to 1
    // at the first tick.
    float eased = static_cast<float>(scrollSpeed - (scrollSpeed - 1.0) / kSpeedEasingDivisor);
    if (eased <= 1 || eased == scrollSpeed) {
        scrollSpeed = 1;
        unschedule(kSpeedChangeKey);
        return;
    }
    scrollSpeed = eased;
}

void BackGround::clearSprites() {
    // The stretch timer belongs to the old graphic; only a graphic that needs it schedules it
    // again.
    unschedule(kStretchKey);
    removeAllChildren(true);
    backdrop = nullptr;
    farView = nullptr;
    // Null marks a layer the graphic lacks. runCycle, pause and BossEriaChange test for it, so a
    // stale pointer here would be used after its sprite is gone.
    for (engine::Sprite*& layer : scrollLayers) layer = nullptr;
    blackMask = nullptr;
    overlay = nullptr;
}

void BackGround::GraphicChange(int id) {
    // For id 8102, k is 8 (remote pictures), v is 1 (multiply overlay) and g is 2. The lane layout
    // still stays off, because it needs a local graphic.
    int k = (id / 1000) % 10;
    int v = (id / 100) % 10;
    int g = id % 100;
    clearSprites();
    buildBackdrop(k);

    bool remote = k >= kFirstRemoteK;
    laneLayout = !remote && g == kLaneGraphic;
    if (!remote) {
        farView = EquationSprite::create(localPicture(id, kPartFarView));
        stretchToScreen(farView);
        addChild(farView, kZFarView);
        remoteGraphic = false;
    } else {
        // Time, speed and the remote flag must be set before the first runCycle below, which reads
        // all three. At speed 2 a cycle of layer 00 takes 20 / 2 = 10 seconds.
        layerTimes[kLayer00] = kRemoteLayer00Seconds;
        scrollSpeed = kRemoteStartSpeed;
        remoteGraphic = true;
    }

    if (remote)
        buildRemoteLayer00(k, g);
    else
        buildLocalLayer(kLayer00, localPicture(id, kPartLayer00));

    // All remote graphics share one local picture for layer 03, whatever their id.
    std::string layer03 = remote ? engine::formattedText(kRemoteLayer03Picture, kPartLayer03) : localPicture(id, kPartLayer03);
    buildLocalLayer(kLayer03, layer03);
    runCycle(kLayer03);

    buildBlackMask();
    buildBossLayer();
    if (id >= kFirstOverlayId) buildOverlay(v);

    // Remote graphics have no layers 01 and 02; their slots stay null and later calls skip them.
    if (remote) {
        runCycle(kLayer00, true);
        return;
    }
    runCycle(kLayer00);
    // Drawn before the first cycles start, so that layer 01 enters at a
    // random lane and layer 02 runs its own time from the first cycle on.
    if (g == kLaneGraphic) {
        layerTimes[kLayer02] = kLaneLayer02Seconds;
        laneX = randomLane();
    }
    buildLocalLayer(kLayer01, localPicture(id, kPartLayer01));
    runCycle(kLayer01);
    buildLocalLayer(kLayer02, localPicture(id, kPartLayer02));
    runCycle(kLayer02);
    if (g == kStretchGraphic) {
        // The low-spec flag makes the steps rarer, not the growth slower, since stretchLayer02
        // scales its step by the elapsed time.
        float interval = QuestBattle::s_LowSpecFlag ? kStretchSecondsLowSpec : kStretchSeconds;
        schedule(kStretchKey, [this](float dt) { stretchLayer02(dt); }, interval);
    }
}

void BackGround::buildBackdrop(int k) {
    backdrop = EquationSprite::create(kWhitePicture);
    // Digits 1 to 5 pick their own row; 0 and 6 to 9 fall back to row 0, black.
    bool tinted = k >= 1 && k < static_cast<int>(std::size(kBackdropTints));
    backdrop->setColor(kBackdropTints[tinted ? k : 0]);
    stretchToScreen(backdrop);
    addChild(backdrop, kZBackdrop);
}

void BackGround::stackCopy(engine::Sprite* layer, engine::Sprite* copy, float heights, int z) {
    engine::Size size = layer->getContentSize();
    copy->setAnchorPoint(kStandOnBottom);
    // The position is in the layer's own unscaled units, and the copy inherits the layer's scale
    // and movement. With a picture of 320 x 480 fitted at scale 2, the copy sits at (160, 480),
    // which is 960 units up on the screen.
    copy->setPosition(size.width * 0.5f, size.height * heights);
    layer->addChild(copy, z);
}

void BackGround::buildLocalLayer(ScrollLayer which, const std::string& picture) {
    const LayerLook& look = kLayerLooks[which];
    engine::Sprite* layer = EquationSprite::create(picture);
    layer->setAnchorPoint(kStandOnBottom);
    layer->setPosition(kBottomCentre);
    if (look.fitWidth)
        fitToWidth(layer);
    else
        layer->setScale(kEnlargedScale);
    // The copy one height up closes the loop: when the layer has moved down by its height, the
    // copy covers the place where the layer began, and the jump back doesn't show.
    stackCopy(layer, EquationSprite::create(picture), 1, look.copyZ);
    addChild(layer, look.z);
    scrollLayers[which] = layer;
}

void BackGround::buildRemoteLayer00(int k, int g) {
    auto remotePart = [k, g](int part) {
        // The hundreds digit of the name is a fixed 0, as v only selects the overlay: k 8 and g 5
        // give "eria8005_1.jpg" for part 1.
        std::string name = engine::formattedText("eria%01d0%02d_%d.jpg", k, g, part);
        std::string url = imageServerBaseUrl() + kRemoteFolder + "/" + name;
        // `part` must be 1 or 2, as it also indexes the two placeholders.
        return createRemotePicture(url, kRemotePlaceholders[part - 1]);
    };
    engine::Sprite* layer = remotePart(1);
    layer->setAnchorPoint(kStandOnBottom);
    layer->setPosition(kBottomCentre);
    fitToWidth(layer);
    // The stack is part 1, part 2, part 1. One period is therefore two heights, which runCycle
    // allows for, and the second part 1 ends where the first one started.
    stackCopy(layer, remotePart(2), 1, kZCopy);
    stackCopy(layer, remotePart(1), 2, kZCopy);
    addChild(layer, kLayerLooks[kLayer00].z);
    scrollLayers[kLayer00] = layer;
}

void BackGround::buildBlackMask() {
    blackMask = EquationSprite::create(kBlackPicture);
    stretchToScreen(blackMask);
    blackMask->setVisible(false);
    addChild(blackMask, kZBlackMask);
}

void BackGround::buildBossLayer() {
    engine::Sprite* layer = EquationSprite::create(kBossPicture);
    layer->setAnchorPoint(kStandOnBottom);
    layer->setPosition(kBottomCentre);
    fitToWidth(layer);
    stackCopy(layer, EquationSprite::create(kBossPicture), 1, kZCopy);
    // Stays hidden and without a scroll cycle until BossEriaChange(true) starts it.
    layer->setVisible(false);
    addChild(layer, kZBossLayer);
    scrollLayers[kBossLayer] = layer;
}

void BackGround::buildOverlay(int v) {
    overlay = EquationSprite::create(kWhitePicture);
    stretchToScreen(overlay);
    if (v == kMultiplyOverlay) {
        // Multiplies what is already drawn by the tint: with 255, 151, 95, red stays, green drops
        // to about 59% and blue to about 37%.
        overlay->setBlendFunc({engine::gl::ZERO, engine::gl::SRC_COLOR});
        overlay->setColor(kMultiplyOverlayColour);
    } else if (v == kReverseSubtractOverlay) {
        // With the reverse-subtract equation these factors take the tint, weighted by its alpha,
        // away from what is already drawn, so at full opacity red loses 139 of 255.
        overlay->setBlendFunc({engine::gl::SRC_ALPHA, engine::gl::ONE});
        overlay->blendEquation = engine::gl::FUNC_REVERSE_SUBTRACT;
        overlay->setColor(kReverseSubtractOverlayColour);
    } else {
        overlay->setVisible(false);
    }
    addChild(overlay, kZOverlay);
}

void BackGround::runCycle(ScrollLayer which, bool firstRemoteCycle, ScrollCycle* ending) {
    engine::Sprite* layer = scrollLayers[which];
    if (!layer) return;
    // The cycle that just ended carries on as the next one; any other is replaced.
    ScrollCycle* next = ending && layer->getActionByTag(kScrollActionTag) == ending ? ending : nullptr;
    // Two scroll actions on one layer would both move it, so an older one must go before a new one
    // starts.
    if (!next) layer->stopActionByTag(kScrollActionTag);

    // The sign of the speed gives the direction. An ordinary layer moving up is turned by 180
    // degrees and hung from the top edge, so its stack still covers the screen and its copy
    // follows from below.
    bool upward = scrollSpeed < 0;
    bool remoteBase = which == kLayer00 && remoteGraphic;
    if (remoteBase) {
        // The remote ground never turns; moving up it rises from below the screen.
        float belowScreen = -(static_cast<float>(pixelHeight(layer)) * layer->getScaleY());
        layer->setRotation(0);
        layer->setPosition(kScreenWidth * 0.5f, !upward ? 0 : firstRemoteCycle ? kScreenHeight : belowScreen);
    } else {
        layer->setRotation(upward ? kUpsideDown : 0);
        layer->setPosition(upward ? kTopCentre : kBottomCentre);
    }

    // The layer takes the lane drawn in the previous cycle and a new one is drawn for the copy.
    // The next cycle puts the layer on that same lane, so no sideways jump shows. The offset is
    // divided by the scale because the copy uses the layer's units: from lane 100 to 500 at scale
    // 4 is 100 units.
    if (which == kLayer01 && laneLayout) {
        layer->setPositionX(static_cast<float>(laneX));
        laneX = randomLane();
        if (!layer->getChildren().empty()) {
            engine::Node* copy = layer->getChildren().front();
            copy->setPositionX(layer->getContentSize().width * 0.5f +
                               (static_cast<float>(laneX) - layer->getPositionX()) / layer->getScaleX());
        }
    }

    // Layer 00 is measured by the pixels of its texture and the others by content size; a remote
    // layer 00 counts twice because its period spans two pictures.
    float height = which == kLayer00 ? static_cast<float>(pixelHeight(layer) * (remoteGraphic ? 2 : 1))
                                     : layer->getContentSize().height;
    float distance = height * layer->getScaleY() * (upward ? 1.0f : -1.0f);
    // A standing speed leaves the layer where it is.
    if (scrollSpeed == 0) {
        // After this no cycle is left to call runCycle again, so a new speed alone won't move the
        // layer; it needs another call, for example through restart().
        if (next) layer->stopActionByTag(kScrollActionTag);
        return;
    }
    // Only the size of the speed shortens the cycle; its sign has already gone into the distance.
    float seconds = layerTimes[which] / std::fabs(scrollSpeed);
    if (next && seconds > 0) {
        next->armAgain(seconds, distance);
        return;
    }
    // A cycle of no time would be done as soon as it is armed: it is
    // replaced instead, and the new one waits for the next update.
    if (next) layer->stopActionByTag(kScrollActionTag);
    // The next cycle finds the background through the layer, so a cycle
    // never reaches a background that is gone.
    auto atEnd = [which](engine::Node* target, ScrollCycle* cycle) {
        if (auto* background = dynamic_cast<BackGround*>(target->getParent()))
            background->runCycle(which, false, cycle);
    };
    ScrollCycle* cycle =
        ScrollCycle::create(seconds, distance, firstRemoteCycle ? kRemoteFirstCycleEaseRate : 0, atEnd);
    cycle->setTag(kScrollActionTag);
    layer->runAction(cycle);
}

void BackGround::stretchLayer02(float dt) {
    engine::Sprite* layer = scrollLayers[kLayer02];
    if (!layer) return;
    // Grows sideways until the picture fills the screen's width, then falls back to 0.4. For a
    // picture 320 wide the limit is 2, and ticks of 0.025 seconds give 0.4, 0.9, 1.4, 1.9, 2.4 and
    // then 0.4 again.
    if (layer->getScaleX() >= ratio(kScreenWidth, layer->getContentSize().width))
        layer->setScaleX(kStretchStartScale);
    else
        layer->setScaleX(layer->getScaleX() + dt * kStretchGrowthPerSecond);
}

void BackGround::restart() {
    // The boss layer is left out. A remote layer 00 restarts as a later cycle, without the slide
    // in from above and its easing.
    for (ScrollLayer layer : {kLayer00, kLayer01, kLayer02, kLayer03}) runCycle(layer);
}

void BackGround::pause(bool paused) {
    // The speed and stretch timers are scheduled on this node, not on the layers, so they are not
    // paused here.
    for (engine::Sprite* layer : scrollLayers) {
        if (!layer) continue;
        if (paused)
            layer->pauseSchedulerAndActions();
        else
            layer->resumeSchedulerAndActions();
    }
}

void BackGround::BossEriaChange(bool on) {
    for (ScrollLayer which : {kLayer00, kLayer01, kLayer02, kLayer03})
        if (engine::Sprite* layer = scrollLayers[which])
            layer->setVisible(!on || which == kLayer00 || which == kLayer03);
    engine::Sprite* boss = scrollLayers[kBossLayer];
    if (!boss) return;
    boss->setVisible(on);
    if (!on) return;
    runCycle(kBossLayer);
    // Uses the cycle time at speed 1, so the fade lasts 3 * 0.25 = 0.75 seconds by default,
    // however fast the layer scrolls.
    float fadeSeconds = layerTimes[kBossLayer] * kBossFadeShare;
    boss->setOpacity(0);
    boss->runAction(engine::FadeIn::create(fadeSeconds));
    // The copies get the same fade as the layer, so the whole stack appears together.
    for (engine::Node* copy : boss->getChildren()) {
        copy->setOpacity(0);
        copy->runAction(engine::FadeIn::create(fadeSeconds));
    }
}

void BackGround::BlackMaskChange(bool on, float seconds) {
    if (!blackMask) return;
    // An earlier fade-out ends in Hide; left running, it would hide a mask that has just been
    // switched on.
    blackMask->stopAllActions();
    blackMask->setVisible(true);
    if (on) {
        blackMask->setOpacity(0);
        blackMask->runAction(engine::FadeIn::create(seconds));
    } else {
        // Starts from full black even if the mask was not shown before, and hides the sprite once
        // the fade is over.
        blackMask->setOpacity(255);
        blackMask->runAction(engine::Sequence::create(engine::FadeOut::create(seconds), engine::Hide::create()));
    }
}
