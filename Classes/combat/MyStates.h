// The party's hit-point gauge: the HP values, the bar with its loss cover,
// change strip and flash overlay, and the HP label.
#pragma once

#include "engine/base/Ref.h"
// SpriteBatchNode.h defines its texture setter inline and needs the full type.
#include "engine/core/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"
#include "guard/GuardedValue.h"

namespace engine {
class Sprite;
}

class OutlinedLabel;

// The owning scene adds this node, the background, the bar and the HP label to
// itself and places them; the gauge's other parts hang on the bar.
class MyStates : public engine::SpriteBatchNode {
public:
    static MyStates* create();
    ~MyStates() override;

    void getStatusWindow(float hp, float maximum);
    // Every setter keeps hp within 0 and hpMax.
    void setHP(float value);
    // Damage positive, recovery negative; 0 does nothing.
    void changeHP(float change);
    void restoreHP(float amount);
    void setHPMAX(float maximum, bool alsoSetHp);
    void HPBarRef(bool animate);
    void HPBarRefRestore(bool animate);
    // One sparkle on the end of the fill.
    void restoreHPShine();
    // One white flash of the gauge over `seconds`; `flashing` while it runs.
    void HPFlash(float seconds);
    // The post-hit protection counts down by one step of the tap phase's
    // clock; the gauge flashes while it runs, faster as it runs out.
    void protectionStep(float clockStep);

    engine::Sprite* getBackground() const { return background.get(); }
    engine::Sprite* getBar() const { return bar.get(); }
    OutlinedLabel* getHpLabel() const { return hpLabel.get(); }

    // Watched by the tamper guard.
    guard::GuardedValue<float> hp = 0;
    guard::GuardedValue<float> hpMax = 0;
    float shownHp = 0;
    float protectionTime = 0;
    bool flashing = false;

    engine::Sprite* lossCover = nullptr;
    engine::Sprite* flashOverlay = nullptr;
    engine::Sprite* changeStrip = nullptr;

private:
    // Width of the fill: the bar less its margins.
    float innerWidth() const;
    // hp / hpMax, 0 while there is no maximum.
    float fillRatio() const;
    // The strip's x scale after it takes in the change since the last refresh.
    float grownStripScale() const;
    void showHpText();

    engine::RefPtr<engine::Sprite> background;
    engine::RefPtr<engine::Sprite> bar;
    engine::RefPtr<OutlinedLabel> hpLabel;
};
