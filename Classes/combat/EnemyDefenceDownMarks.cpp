// The defence-down marks on an enemy: a pair of shields beside its target
// mark that pulse and tilt while a defence-down skill lasts.
#include <vector>

#include "combat/EnemyStates.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/scene/Sprite.h"
#include "presentation/RemoveNodeAction.h"

namespace {

// Mark tags on the enemy: the member skills' column (3) and any other column.
constexpr int kDefenceDownMarkTag = 932;
constexpr int kOtherDefenceDownMarkTag = 933;

constexpr int kMemberSkillColumn = 3;

constexpr const char* kShieldA = "shieldA.png";
constexpr const char* kShieldB = "shieldB.png";
constexpr int kShieldATag = 1;
constexpr int kShieldBTag = 2;
// The pair sits left of the target mark, a little lower than its centre.
constexpr float kBelowTargetMark = 8;
// Each shield pulses between opacity 51 and 255.
constexpr uint8_t kPulseOpacity = 51;
constexpr float kPulseSeconds = 0.2f;
// From 0.5 s on the two shields swap a tilt of 5 degrees every 0.5 s.
constexpr float kTiltSeconds = 0.5f;
constexpr float kTiltDegrees = 5;

// The shine burst: a ring and a shine, spinning four quarter turns while they
// grow and fade out in a third of a second.
constexpr const char* kShineRing = "restore_ring.jpg";
constexpr const char* kShine = "restore_shine.jpg";
constexpr float kShineStartScale = 0.1f;
constexpr float kShineSeconds = 1.0f / 3;
constexpr int kShineQuarterTurns = 4;
constexpr float kQuarterTurn = 90;
constexpr float kShineGrowth = 10;

// The cut flash: a slanted slash that stretches and fades.
constexpr const char* kCutFlash = "shieldBreak.jpg";
constexpr float kCutRotation = 42;
constexpr float kCutSeconds = 0.43f;
constexpr float kCutStretchX = 4;
constexpr int kEffectZ = 1;

engine::RepeatForever* pulse() {
    return engine::RepeatForever::create(engine::Sequence::create(engine::FadeTo::create(kPulseSeconds, kPulseOpacity),
                                                                  engine::FadeTo::create(kPulseSeconds, 255)));
}

void tilt(engine::Node* shieldA, engine::Node* shieldB) {
    const float a = shieldA->getRotation() > 0 ? -kTiltDegrees : kTiltDegrees;
    shieldA->setRotation(a);
    shieldB->setRotation(-a);
}

engine::Node* getShineNode() {
    auto* holder = engine::Node::create();
    for (const char* picture : {kShineRing, kShine}) {
        auto* sprite = engine::Sprite::create(picture);
        sprite->setBlendFunc(engine::BlendFunc::additive());
        sprite->setScale(kShineStartScale);
        sprite->runAction(engine::Repeat::create(
            engine::RotateBy::create(kShineSeconds / kShineQuarterTurns, kQuarterTurn), kShineQuarterTurns));
        sprite->runAction(engine::ScaleBy::create(kShineSeconds, kShineGrowth));
        sprite->runAction(engine::FadeOut::create(kShineSeconds));
        holder->addChild(sprite);
    }
    holder->runAction(
        engine::Sequence::create(engine::DelayTime::create(kShineSeconds), RemoveNodeAction::create(holder, true)));
    return holder;
}

engine::Sprite* getCutAnime() {
    auto* cut = engine::Sprite::create(kCutFlash);
    cut->setBlendFunc(engine::BlendFunc::additive());
    cut->setRotation(kCutRotation);
    cut->setAnchorPoint(engine::Vec2(1, 1));
    cut->runAction(engine::ScaleTo::create(kCutSeconds, kCutStretchX, 1));
    cut->runAction(engine::Sequence::create(engine::FadeOut::create(kCutSeconds), RemoveNodeAction::create(cut, true)));
    return cut;
}

}  // namespace

void EnemyStates::setDefDownEffect(int column) {
    const int tag = column == kMemberSkillColumn ? kDefenceDownMarkTag : kOtherDefenceDownMarkTag;
    if (getChildByTag(kDefenceDownMarkTag) || getChildByTag(kOtherDefenceDownMarkTag)) {
        if (engine::Node* mark = getChildByTag(tag)) mark->setVisible(true);
        return;
    }

    auto* mark = engine::Node::create();
    auto* shieldA = engine::Sprite::create(kShieldA);
    auto* shieldB = engine::Sprite::create(kShieldB);
    mark->addChild(shieldA, 0, kShieldATag);
    mark->addChild(shieldB, 0, kShieldBTag);
    shieldA->runAction(pulse());
    shieldB->runAction(pulse());

    engine::Size size = getContentSize();
    engine::Vec2 at(size.width / 2, size.height / 2);
    if (hpMeter && targetMark) {
        const engine::Vec2 markCentre =
            convertToNodeSpace(hpMeter->convertToWorldSpace(targetMark->getPosition()));
        const float besideMark = (shieldA->getContentSize().width + targetMark->getContentSize().width) / 2;
        at = markCentre - engine::Vec2(besideMark, kBelowTargetMark);
    }
    mark->setPosition(at);
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kTiltSeconds),
        engine::CallFunc::create([shieldA, shieldB] { tilt(shieldA, shieldB); }))));
    mark->addChild(getShineNode(), kEffectZ);
    mark->addChild(getCutAnime(), kEffectZ);
    addChild(mark, 0, tag);
}

void EnemyStates::removeDefDownEffect(int column, bool remove) {
    std::vector<int> tags = {kDefenceDownMarkTag};
    if (column != kMemberSkillColumn) tags.push_back(kOtherDefenceDownMarkTag);
    for (int tag : tags) {
        engine::Node* mark = getChildByTag(tag);
        if (!mark) continue;
        if (remove) mark->removeFromParent();
        else mark->setVisible(false);
    }
}
