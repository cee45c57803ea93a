// The screen overlay of a member skill's slow or stop effect: the field's
// colours inverted, opening from the centre line, with the skill's clock
// blinking over the player's status window. Overlapping skills share it.
#include <cmath>

#include "combat/MyStates.h"
#include "engine/actions/Actions.h"
#include "presentation/EquationSprite.h"
#include "presentation/FadeBlink.h"
#include "presentation/RemoveNodeAction.h"
#include "quest/NodeTags.h"
#include "quest/QuestBattle.h"
#include "tapcombat/TapCombat.h"

namespace {

constexpr const char* kOverlayPicture = "white1x1.png";
constexpr engine::Vec2 kScreenCentre{320, 480};
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 960;
constexpr int kOverlayZ = 1;
constexpr float kFadeSeconds = 0.25f;
constexpr float kOpenSeconds = 0.5f;
constexpr float kOpenEaseRate = 5;

constexpr const char* kClockPicture = "clock.png";
constexpr float kClockScale = 2.0f;
constexpr int kClockZ = 300;
constexpr float kBlinksPerSecond = 3;
constexpr float kBlinkEaseRate = 2;

}  // namespace

// The node tag tells whether an overlay is open, and _slowOverlayUses counts the skills sharing
// it, so each start needs its own end. With two overlapping starts the count is 2: the first end
// leaves 1 and the overlay stays, the second leaves 0 and closes it.
void TapCombat::setSlowEffect(bool end, float duration) {
    if (!end) {
        if (_battle.getChildByTag(node_tag::kSlowOverlay)) {
            // A joining skill adds only its use; the clock, if there is one, keeps the duration of
            // the skill that opened the overlay.
            _slowOverlayUses += 1;
            return;
        }
        EquationSprite* overlay = EquationSprite::create(kOverlayPicture);
        // Source minus destination: where the source is white, a field channel of 0.2 becomes 1 -
        // 0.2 = 0.8.
        overlay->blendEquation = engine::gl::FUNC_SUBTRACT;
        overlay->setBlendFunc({engine::gl::SRC_COLOR, engine::gl::ONE});
        overlay->setPosition(kScreenCentre);
        // Zero width at full height, so the ScaleTo below widens it sideways from the centre.
        overlay->setScale(0, kScreenHeight);
        overlay->setOpacity(0);
        overlay->setTag(node_tag::kSlowOverlay);
        _battle.addChild(overlay, kOverlayZ);
        overlay->runAction(engine::FadeIn::create(kFadeSeconds));
        overlay->runAction(
            engine::EaseIn::create(engine::ScaleTo::create(kOpenSeconds, kScreenWidth, kScreenHeight), kOpenEaseRate));
        _slowOverlayUses = 1;
        if (duration > 0) {
            auto* clock = engine::Sprite::create(kClockPicture);
            clock->setAnchorPoint({0, 0});
            clock->setScale(kClockScale);
            if (_battle.playerStatus) clock->setPosition(_battle.playerStatus->getPosition());
            clock->setTag(node_tag::kSlowTimeClock);
            _battle.addChild(clock, kClockZ);
            // Whole seconds only: 2.7 s gives 2 * 3 = 6 blinks spread over the full 2.7 s, and
            // less than 1 s gives 0.
            const auto blinks = static_cast<uint32_t>(std::trunc(duration) * kBlinksPerSecond);
            clock->runAction(engine::EaseIn::create(FadeBlink::create(duration, blinks), kBlinkEaseRate));
        }
        return;
    }

    engine::Node* overlay = _battle.getChildByTag(node_tag::kSlowOverlay);
    if (!overlay) return;
    _slowOverlayUses -= 1;
    if (_slowOverlayUses > 0) return;
    // An opening still under way must stop first, or its fade and scale would work against the
    // closing ones.
    overlay->stopAllActions();
    // The changed tag hides the closing overlay from getChildByTag, so a skill starting during the
    // closing half second opens a new overlay instead of joining one about to be removed.
    overlay->setTag(-node_tag::kSlowOverlay);
    _battle.removeChildByTag(node_tag::kSlowTimeClock);
    overlay->runAction(engine::FadeOut::create(kFadeSeconds));
    overlay->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleTo::create(kOpenSeconds, 0, kScreenHeight), kOpenEaseRate),
        RemoveNodeAction::create(overlay, true)));
}
