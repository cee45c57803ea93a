#include "desktop/PvPSight.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "combat/CharaSprite.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "pvp/PvPBattle.h"

namespace desktop {

namespace {

// The rivals stand, and their gauge shows, in the upper half of the screen.
constexpr float kScreenMiddle = 480;
// A side's gauge: its bar, and beside it a label reading "HP" and the side's
// hit points.
const std::string kGaugeBarPicture = "hp.png";
const std::string kGaugePrefix = "HP";
constexpr float kGaugeLabelReach = 40;
const std::string kCloseButtonPicture = "CloseNormal.png";

struct GaugeLabel {
    float y;
    int number;
};

bool isFlat(float scale) { return scale == 0 || std::isnan(scale); }

bool showsItself(const engine::Node& node) {
    return node.isVisible() && node.getOpacity() > 0 && !isFlat(node.getScaleX()) && !isFlat(node.getScaleY());
}

// Whether the node shows with every ancestor up to the scene.
bool isShown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible() || isFlat(node->getScaleX()) || isFlat(node->getScaleY())) return false;
    return true;
}

engine::Vec2 centreOnScreen(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// The hit points a gauge label shows ("HP  123"), if it is one.
std::optional<int> gaugeNumber(const std::string& text) {
    if (text.compare(0, kGaugePrefix.size(), kGaugePrefix) != 0) return std::nullopt;
    size_t start = text.find_first_not_of(' ', kGaugePrefix.size());
    if (start == std::string::npos) return std::nullopt;
    int number = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), number);
    if (error != std::errc() || end == text.data() + start) return std::nullopt;
    return number;
}

// How full a character's meter shows: its bar against the meter's inside.
std::optional<float> meterShare(const CharaSprite& character) {
    const engine::Sprite* meter = character.pvpMeter;
    const engine::Sprite* bar = character.pvpBar;
    if (!meter || !bar || !isShown(meter) || !showsItself(*meter)) return std::nullopt;
    const float inside = meter->getContentSize().width - 2 * bar->getPositionX();
    if (!(inside > 0)) return std::nullopt;
    const float share = bar->isVisible() ? bar->getScaleX() / inside : 0;
    return std::fmin(1.0f, std::fmax(0.0f, std::isnan(share) ? 0.0f : share));
}

class PvPScreenWalk {
public:
    explicit PvPScreenWalk(PvPView& view)
        : _view(view),
          _barPicture(engine::TextureCache::shared().textureForKey(kGaugeBarPicture)),
          _closePicture(engine::TextureCache::shared().textureForKey(kCloseButtonPicture)) {}

    void visit(const engine::Node& node) {
        if (!node.isVisible()) return;
        if (showsItself(node)) look(node);
        for (const engine::Node* child : node.getChildren()) visit(*child);
    }

private:
    void look(const engine::Node& node) {
        if (auto* character = dynamic_cast<const CharaSprite*>(&node)) {
            lookAtCharacter(*character);
        } else if (auto* label = dynamic_cast<const engine::Label*>(&node)) {
            lookAtLabel(*label);
        } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
            lookAtSprite(*sprite);
        }
    }

    void lookAtSprite(const engine::Sprite& sprite) {
        const engine::Texture2D* picture = sprite.getTexture();
        if (!picture) return;
        if (picture == _barPicture) _gaugeBars.push_back(sprite.convertToWorldSpace({}).y);
        else if (picture == _closePicture && !_view.closeButton) _view.closeButton = centreOnScreen(sprite);
    }

    void lookAtCharacter(const CharaSprite& character) {
        const engine::Vec2 point = centreOnScreen(character);
        if (point.y < kScreenMiddle) return;
        if (std::optional<float> share = meterShare(character))
            _view.rivals.push_back({point, *share, &character});
    }

    void lookAtLabel(const engine::Label& label) {
        if (std::optional<int> number = gaugeNumber(label.getString()))
            _gaugeLabels.push_back({label.convertToWorldSpace({}).y, *number});
    }

public:
    // Reads each gauge's number off the label beside its bar; false without
    // a gauge at the top.
    bool readGauges() {
        for (float barY : _gaugeBars) {
            std::optional<int>& gauge = barY >= kScreenMiddle ? _view.rivalHp : _view.allyHp;
            for (const GaugeLabel& label : _gaugeLabels)
                if (!gauge && std::fabs(label.y - barY) <= kGaugeLabelReach) gauge = label.number;
        }
        return std::any_of(_gaugeBars.begin(), _gaugeBars.end(), [](float y) { return y >= kScreenMiddle; });
    }

private:
    PvPView& _view;
    const engine::Texture2D* _barPicture;
    const engine::Texture2D* _closePicture;
    std::vector<float> _gaugeBars;  // screen heights of the gauges' bars
    std::vector<GaugeLabel> _gaugeLabels;
};

}  // namespace

std::optional<PvPView> readPvPScreen() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The player knows which kind of battle it started; the walk below costs
    // every frame of a quest battle otherwise.
    if (!scene || std::none_of(scene->getChildren().begin(), scene->getChildren().end(), [](const engine::Node* child) {
            return dynamic_cast<const PvPBattle*>(child) != nullptr;
        }))
        return std::nullopt;
    PvPView view;
    PvPScreenWalk walk(view);
    walk.visit(*scene);
    if (!walk.readGauges()) return std::nullopt;
    return view;
}

}  // namespace desktop
