// The damage cut display: a glowing line on the gauge line for each element
// whose damage a skill cuts, the lines sharing the screen width side by
// side, with one glow sweeping over them. A line lives while skills hold it.
#include <vector>

#include "combat/StatusDisplayTags.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tapcombat/Element_Number.h"

namespace {

constexpr float kScreenWidth = 640;
constexpr float kGaugeLineY = 235;
constexpr float kLineHeight = 20;
constexpr int kLineZ = 300;
constexpr int kGlowZ = 301;
constexpr const char* kLinePicture = "light_line.png";
constexpr float kLineCoreScaleY = 0.25f;
constexpr const char* kGlowPicture = "light_ball.jpg";
constexpr float kGlowSweepSeconds = 1;
constexpr float kGlowFadeSeconds = 0.5f;
constexpr float kGlowRestSeconds = 0.5f;
// Lines exist for elements 1 to 5; the layout looks at tags up to element 5.
constexpr int kLastLineElement = Element_Last;

// Gives the scale that stretches a picture of `size` to `length`. A picture with no size gets
// scale 0 instead of a division by zero.
float ratioOrZero(float length, float size) { return size > 0 ? length / size : 0; }

// One line of the display and the number of skills that hold it.
class DamageCutLine : public engine::Sprite {
public:
    // The line is auto-released, so it must be added to a parent soon after. Height and colour are
    // final here, while the x scale and x position are placeholders that setDamageCutEffect sets
    // once it knows how many lines share the width.
    static DamageCutLine* create(int element) {
        auto* line = new DamageCutLine();
        line->initWithFile(kLinePicture);
        line->autorelease();
        line->setScaleX(1);
        line->setScaleY(ratioOrZero(kLineHeight, line->getContentSize().height));
        line->setAnchorPoint({0, 0});
        line->setColor(BallSprite::getElementColor2(element));
        line->setBlendFunc(engine::BlendFunc::additive());
        line->setPosition(0, kGaugeLineY);
        auto* core = engine::Sprite::create(kLinePicture);
        // The core is a child, so its position is in the line's unscaled size and it inherits the
        // line's scale: 20 units of line height times 0.25 give a bright core 5 units high.
        core->setPosition(line->getContentSize().width / 2, line->getContentSize().height / 2);
        core->setScale(1, kLineCoreScaleY);
        core->setBlendFunc(engine::BlendFunc::additive());
        line->addChild(core);
        return line;
    }

    // Starts at 1 for the skill whose call created the line.
    int holders = 1;
};

engine::Sprite* makeGlow() {
    auto* glow = engine::Sprite::create(kGlowPicture);
    const float fullScaleX = ratioOrZero(kScreenWidth, glow->getContentSize().width);
    const float fullScaleY = ratioOrZero(kLineHeight, glow->getContentSize().height);
    glow->setScale(fullScaleX, fullScaleY);
    glow->setPosition(kScreenWidth / 2, kGaugeLineY);
    // Anchored at the middle of its bottom edge, the glow widens and narrows about the screen's
    // centre and stays standing on the gauge line.
    glow->setAnchorPoint({0.5f, 0});
    glow->setBlendFunc(engine::BlendFunc::additive());
    // One round takes 3 s: 1 s of growing with the fade-in in its first half, 0.5 s of fading out,
    // 1 s of shrinking at zero opacity, then 0.5 s hidden. The shrink only prepares the next
    // growth.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Show::create(),
        engine::Spawn::create(engine::ScaleTo::create(kGlowSweepSeconds, fullScaleX, fullScaleY),
                              engine::FadeIn::create(kGlowFadeSeconds)),
        engine::FadeOut::create(kGlowFadeSeconds), engine::ScaleTo::create(kGlowSweepSeconds, 0, 1),
        engine::Hide::create(), engine::DelayTime::create(kGlowRestSeconds))));
    return glow;
}

}  // namespace

// Every adding call needs its own removing call. Two skills that cut the same element bring
// `holders` to 2; the first removal leaves the line at 1, the second takes it away. Removing an
// element that has no line only repeats the layout.
void QuestBattle::setDamageCutEffect(int element, bool remove) {
    auto* line = dynamic_cast<DamageCutLine*>(getChildByTag(status_tag::kDamageCutLine + element));
    if (!remove && element >= Element_First && element <= Element_Last) {
        if (line) line->holders += 1;
        else addChild(DamageCutLine::create(element), kLineZ, status_tag::kDamageCutLine + element);
    } else if (remove && line && --line->holders <= 0) {
        removeChild(line);
    }

    // The layout is rebuilt from the children on each call. Tags are searched in ascending order,
    // so lines stand left to right by element, whatever order they were added in.
    std::vector<engine::Node*> lines;
    for (int shown = Element_None; shown <= kLastLineElement; ++shown)
        if (engine::Node* found = getChildByTag(status_tag::kDamageCutLine + shown)) lines.push_back(found);
    engine::Node* glow = getChildByTag(status_tag::kDamageCutGlow);
    if (lines.empty()) {
        if (glow) removeChild(glow);
        return;
    }
    // A glow already running is kept, so adding or removing a line doesn't restart its sweep.
    if (!glow) addChild(makeGlow(), kGlowZ, status_tag::kDamageCutGlow);

    // The share is cut to whole units: three lines get 213 each, at x 0, 213 and 426, which leaves
    // one unit free at the right edge.
    const int share = static_cast<int>(kScreenWidth / static_cast<float>(lines.size()));
    for (size_t index = 0; index < lines.size(); ++index) {
        engine::Node* shown = lines[index];
        shown->setScaleX(ratioOrZero(static_cast<float>(share), shown->getContentSize().width));
        shown->setAnchorPoint({0, 0});
        shown->setPosition(static_cast<float>(static_cast<int>(index) * share), kGaugeLineY);
    }
}
