// The battle background: a tinted backdrop, a far view and picture layers that
// scroll in endless loops, a boss-area layer, a black mask and an overlay.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class EquationSprite;
class ScrollCycle;

class BackGround : public engine::Node {
public:
    // The scrolling layers, also the index of their cycle time in layerTimes.
    enum ScrollLayer { kLayer00, kLayer01, kLayer02, kLayer03, kBossLayer, kScrollLayerCount };

    static BackGround* create();

    void initBackGround(int id);
    void BGSprite_Init(int id);
    void GraphicChange(int id);
    // Restarts the cycles of layers 00 to 03 at the current speed.
    void restart();
    // Pauses (true) or resumes (false) the scrolling layers and the boss layer.
    void pause(bool paused);
    void BossEriaChange(bool on);
    void BlackMaskChange(bool on, float seconds);

    int graphicId = 0;
    float scrollSpeed = 1;
    float layerTimes[kScrollLayerCount] = {3.0f, 1.5f, 1.0f, 0.6f, 3.0f};
    bool remoteGraphic = false;
    bool bossAreaShown = false;
    int laneX = 0;

    // The sprites of the graphic shown; null where the graphic has none. Each
    // scrolling layer holds its stacked copies as children.
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* farView = nullptr;
    engine::Sprite* scrollLayers[kScrollLayerCount] = {};
    engine::Sprite* blackMask = nullptr;
    EquationSprite* overlay = nullptr;

private:
    void SpeedChange(float dt);
    void stretchLayer02(float dt);
    // One scroll cycle of a layer; its end starts the next. The first cycle
    // of a remote layer 00 eases out and starts above the screen. `ending` is
    // the layer's cycle that just ended: it is armed again as the next one.
    void runCycle(ScrollLayer layer, bool firstRemoteCycle = false, ScrollCycle* ending = nullptr);
    void clearSprites();
    void buildBackdrop(int k);
    void buildLocalLayer(ScrollLayer layer, const std::string& picture);
    void buildRemoteLayer00(int k, int g);
    void buildBossLayer();
    void buildBlackMask();
    void buildOverlay(int v);
    // Adds `copy` as a child of `layer`, centred, `heights` layer heights up.
    void stackCopy(engine::Sprite* layer, engine::Sprite* copy, float heights, int z);

    // Layer 01 of this graphic enters at a random lane (g = 2).
    bool laneLayout = false;
};
