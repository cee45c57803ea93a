// The battle background: a tinted backdrop, a far view and picture layers that
// scroll in endless loops, a boss-area layer, a black mask and an overlay.
#pragma once

#include "engine/scene/Node.h"

class EquationSprite;

class BackGround : public engine::Node {
public:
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
    float layerTimes[5] = {3.0f, 1.5f, 1.0f, 0.6f, 3.0f};
    bool remoteGraphic = false;
    bool bossAreaShown = false;
    int laneX = 0;
};
