// Every effect operation on a quest battle that stands still: the nodes it
// adds to the layer (depth, picture, blending), the sounds it plays, and
// that all of them are gone once their actions end, through real frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "combat/EnemyStates.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "quest/QuestBattle.h"
#include "tapcombat/BallSprite.h"
#include "tests/presentation/EffectFixture.h"

namespace presentation_test {
namespace {

using engine::Vec2;

// What the effects act on, made before the effect starts.
struct Stage {
    QuestBattle& battle;
    BallSprite* ball;
    EnemyStates* boss;
    EnemyStates* partyEnemy;
    EnemyStates* miniBoss;
};

// `count` nodes at depth `z` showing `picture` ("label" for a label, and
// "emitter <picture>" for a particle emitter), drawn additively or not; each
// is still on the layer `shownFor` seconds after the start and gone
// `goneBy` seconds after it.
struct NodeLook {
    int z;
    std::string picture;
    bool additive;
    float shownFor;
    float goneBy;
    int count = 1;
};

struct EffectCase {
    const char* name;
    void (*start)(Stage&);
    std::vector<NodeLook> nodes;
    std::vector<std::string> sounds = {};
    // When the layer is back to its own nodes, counting the nodes that the
    // effect's nodes add later; 0: when the last of its own nodes goes.
    float clearBy = 0;
};

constexpr Vec2 kPoint{320, 600};
constexpr float kMargin = 0.05f;  // three frames

// The single explosion: its smoke lives 1 s, its flash 0.25 s.
NodeLook smoke(int count = 1) { return {400, "kemu.png", false, 1.0f, 1.0f, count}; }
NodeLook flash(int count = 1) { return {400, "baku.png", true, 0.25f, 0.25f, count}; }

const std::vector<EffectCase>& effectCases() {
    static const std::vector<EffectCase> cases = {
        {"TapExplosion", [](Stage& s) { s.battle.setTapExplosion(kPoint); }, {{305, "hit2.jpg", true, 0.3f, 0.3f}}},
        {"BalkanExplosion", [](Stage& s) { s.battle.setBalkanExplosion(&s.battle, kPoint); },
         {{320, "balkan_exp.jpg", true, 0.1f, 0.1f}}},
        // Three frames of 0.033 s.
        {"DamageExplosion", [](Stage& s) { s.battle.setDamageExplosion(kPoint, 3); },
         {{305, "baku_03_01.png", false, 0.099f, 0.099f}}},
        {"ExplosionEvolution", [](Stage& s) { s.battle.setExplosionEvolution(&s.battle, kPoint); }, {smoke(), flash()}},
        // Shard lives vary (0.5 s +- 2 s, at least 0) around an emission of 0.1 s.
        {"BreakExplosion", [](Stage& s) { s.battle.setBreakExplosion(kPoint); },
         {{211, "emitter hahen.png", false, 0.1f, 2.6f}}},
        {"GuardBreakExplosion", [](Stage& s) { s.battle.setGuardBreakExplosion(kPoint, 2); },
         {{211, "emitter hahen.png", true, 0.1f, 2.2f}}},
        {"Explosion", [](Stage& s) { s.battle.setExplosion(kPoint); },
         {{211, "emitter b5_2.png", true, 1.2f, 1.2f}}},
        {"ExplosionTo", [](Stage& s) { s.battle.setExplosionTo(kPoint, {100, 95}); },
         {{211, "emitter b5_2.png", true, 1.2f, 1.2f}}},
        {"ChainBreakEffect", [](Stage& s) { s.battle.setChainBreakEffect(); },
         {{211, "emitter hahen.png", false, 0.1f, 2.6f, 6}}},
        {"SpeedHitEffectOfATap", [](Stage& s) { s.battle.setSpeedHitEffect(kPoint, {400, 800}, 0, -1); },
         {{500, "rensa.jpg", true, 0.5f, 0.5f}}},
        {"SpeedHitEffectOfAnAttack", [](Stage& s) { s.battle.setSpeedHitEffect({320, 85}, kPoint, 2, 3); },
         {{500, "rensa_g.jpg", true, 0.5f, 0.5f}, {501, "hit_we.jpg", true, 0.5f, 0.5f}}},
        // The spark waits and darkens for a random 0 to 0.2 s each.
        {"WeakElementEffect", [](Stage& s) { s.battle.setWeakElementEffect(kPoint, 4); },
         {{402, "ring_wave_we.jpg", true, 0.4f, 0.4f}, {410, "spled.png", true, 0.5f, 0.9f}}},
        {"WeakElementEffect_Label", [](Stage& s) { s.battle.setWeakElementEffect_Label(kPoint, 1); },
         {{425, "crit_label.png", false, 0.7f, 0.7f}}},
        {"ComboSetEffect", [](Stage& s) { s.battle.setComboSetEffect(s.ball, s.ball->getPosition()); },
         {{301, "301001.png", false, 0.5f, 0.5f}}},
        // The light that the copy sets off at once lives 1.2 s.
        {"ComboRemoveEffect", [](Stage& s) { s.battle.setComboRemoveEffect(s.ball, s.ball->getPosition()); },
         {{400, "301001.png", false, 0.5f, 0.5f}}, {}, 1.2f},
        {"DamageLabelEffect", [](Stage& s) { s.battle.setDamageLabelEffect(&s.battle, kPoint, 1234, 2, 45, 1); },
         {{420, "label", false, 1.0f, 1.0f}}},
        {"MissLabelEffect", [](Stage& s) { s.battle.setMissLabelEffect("GUTS!", kPoint, 1, 0); },
         {{400, "label", false, 0.8f, 0.8f}}},
        {"MissSpriteEffect", [](Stage& s) { s.battle.setMissSpriteEffect(2, kPoint, 1.5f, 5); },
         {{400, "excellent.png", false, 0.8f, 0.8f}}},
        {"EnemyCharge2", [](Stage& s) { s.battle.setEnemyCharge2(kPoint, 0.3f, 1); },
         {{155, "line_02.jpg", true, 0.8f, 0.8f}}},
        {"EnemyBeam", [](Stage& s) { s.battle.setEnemyBeam(kPoint); },
         {{410, "cross_half.jpg", true, 0.2f, 0.2f}, {410, "ring_half.jpg", true, 0.2f, 0.2f}}},
        {"EnemyBeam_Flash", [](Stage& s) { s.battle.setEnemyBeam_Flash(); },
         {{400, "black1x1.png", false, 0.1f, 0.1f}, {401, "white1x1.png", false, 0.8f, 0.8f}}},
        {"EnemyDeathExplosionOfAMiniBoss", [](Stage& s) { s.battle.setEnemyDeathExplosion(s.miniBoss); },
         {smoke(), flash()}, {"bossbaku.ogg"}},
        {"BossExplosionOfAPartyEnemy", [](Stage& s) { s.battle.setBossExplosion(s.partyEnemy); },
         {smoke(7), flash(7), {402, "ring_wave.jpg", true, 0.5f, 0.5f}}, {"tm2_bom002.ogg"}},
        // Bursts of eight explosions every 0.1 s until the glow goes at 2 s; the ring goes at 4 s.
        {"BossExplosionOfABoss", [](Stage& s) { s.battle.setBossExplosion(s.boss); },
         {{400, "boke_ring.jpg", true, 2.0f, 2.0f}, {400, "ring_wave.jpg", true, 4.0f, 4.0f}}, {"tm2_bom002.ogg"}},
        {"MiddleBossExplosion", [](Stage& s) { s.battle.setMiddleBossExplosion({320, 235}); },
         {smoke(7), flash(7), {402, "ring_wave.jpg", true, 0.5f, 0.5f}}, {"tm2_bom002.ogg"}},
        {"BigBossExplosion_func", [](Stage& s) { s.battle.setBigBossExplosion_func(kPoint); }, {smoke(8), flash(8)}},
        {"RandomExplosion_func", [](Stage& s) { s.battle.setRandomExplosion_func(s.partyEnemy); }, {smoke(), flash()}},
        // 0.5 s wait, 0.2 s in, 1 s shown, 0.2 s out.
        {"RareEnemySprite", [](Stage& s) { s.battle.setRareEnemySprite({320, 820}, 0.5f); },
         {{500, "rare.png", false, 1.9f, 1.9f}, {500, "wanted.png", false, 1.9f, 1.9f}}},
    };
    return cases;
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    for (const EffectCase& c : effectCases())
        for (const NodeLook& look : c.nodes) {
            const std::string& picture = look.picture;
            if (picture != "label") names.push_back(picture.starts_with("emitter ") ? picture.substr(8) : picture);
        }
    return names;
}

bool isAdditive(engine::BlendFunc blend) { return blend == engine::BlendFunc::additive(); }

std::string lookText(int z, const std::string& picture, bool additive) {
    return std::to_string(z) + " " + picture + (additive ? " additive" : " normal");
}

class EffectCatalogueTest : public EffectTest, public ::testing::WithParamInterface<EffectCase> {
protected:
    // The look of a node an effect added, in the form of the table.
    std::string describe(const engine::Node* node) const {
        if (auto* emitter = dynamic_cast<const engine::ParticleSystem*>(node))
            return lookText(node->getZOrder(), "emitter " + nameOf(emitter->getTexture()),
                                               isAdditive(emitter->getBlendFunc()));
        if (auto* label = dynamic_cast<const engine::Label*>(node))
            return lookText(node->getZOrder(), "label", isAdditive(label->getBlendFunc()));
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(node))
            return lookText(node->getZOrder(), nameOf(sprite->getTexture()),
                                               isAdditive(sprite->getBlendFunc()));
        return lookText(node->getZOrder(), "node", false);
    }
    std::string nameOf(const engine::Texture2D* texture) const {
        for (const std::string& name : pictureNames())
            if (engine::TextureCache::shared().addImage(name) == texture) return name;
        return "an unknown picture";
    }
};

TEST_P(EffectCatalogueTest, BuildsItsNodesPlaysItsSoundAndLeavesNothingBehind) {
    const EffectCase& effect = GetParam();
    Stage stage{*battle, enemyBall({200, 600}), enemy(enemy_type::kBoss, {320, 700}),
                enemy(enemy_type::kPartyEnemy, {160, 640}), enemy(enemy_type::kMiniBoss, {480, 520})};
    frames(1);
    audio->clearRequests();
    const auto before = childrenNow();
    const size_t nodesBefore = nodeCount(*battle);

    effect.start(stage);

    std::vector<std::string> expected, built;
    for (const NodeLook& look : effect.nodes)
        for (int i = 0; i < look.count; ++i) expected.push_back(lookText(look.z, look.picture, look.additive));
    // When each added node is checked: still there, or gone.
    struct Check {
        float seconds;
        engine::RefPtr<engine::Node> node;
        bool shown;
    };
    std::vector<Check> checks;
    float clearBy = effect.clearBy;
    for (engine::Node* node : addedSince(before)) {
        const std::string text = describe(node);
        built.push_back(text);
        for (const NodeLook& look : effect.nodes) {
            if (lookText(look.z, look.picture, look.additive) != text) continue;
            checks.push_back({look.shownFor - kMargin, node, true});
            checks.push_back({look.goneBy + kMargin, node, false});
            clearBy = std::max(clearBy, look.goneBy);
        }
    }
    std::sort(expected.begin(), expected.end());
    std::sort(built.begin(), built.end());
    EXPECT_EQ(built, expected);
    EXPECT_EQ(effectsPlayed(), effect.sounds);

    std::stable_sort(checks.begin(), checks.end(),
                     [](const Check& a, const Check& b) { return a.seconds < b.seconds; });
    int framesRun = 0;
    for (const Check& check : checks) {
        frames(framesFor(check.seconds) - framesRun);
        framesRun = framesFor(check.seconds);
        EXPECT_EQ(check.node->getParent() != nullptr, check.shown)
            << describe(check.node.get()) << (check.shown ? " gone" : " still there") << " at " << check.seconds
            << " s";
    }
    frames(framesFor(clearBy + kMargin) - framesRun);
    EXPECT_EQ(nodeCount(*battle), nodesBefore);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectCatalogueTest, ::testing::ValuesIn(effectCases()),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace presentation_test
