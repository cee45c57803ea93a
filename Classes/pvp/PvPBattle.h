// The player-versus-player battle: an automatic battle between the ally party
// at the bottom and its mirror copy, the rival party, at the top, both built
// from the friend party. Every character fires at the nearest living
// character of the other side on its own timer; a finger held on a rival
// sends rapid-fire volleys at it from the bottom centre. The fight stops when
// one side has no hit points left; the close button hands the host the fixed
// result URL and ends the activity.
//
// The class is spread over files by concept: PvPBattle.cpp (scene, set-up,
// host commands), PvPParty.cpp (building and placing the sides),
// PvPTargets.cpp (target search and side totals), PvPShots.cpp (attacks,
// volleys, flight and hits), PvPFrame.cpp (the per-frame driver),
// PvPTouch.cpp (the player's finger), PvPOpening.cpp (the opening banner).
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "pvp/PvPChara.h"
#include "tapcombat/BallSprite.h"

namespace engine {
class Array;
class Dictionary;
class Scene;
}  // namespace engine

class BackGround;
class MyStates;
class Sound;

// A shot in flight with the character it flies to and the damage it carries.
struct PvPShot {
    engine::RefPtr<BallSprite> ball;
    engine::RefPtr<PvPChara> target;
    float power = 0;
};

class PvPBattle : public engine::Layer {
public:
    enum BattleState { kOpening = 0, kFighting = 1, kFinished = 2 };

    // A new scene holding a new battle, which becomes the shared instance.
    static engine::Scene* scene();
    static PvPBattle* create();
    // The running battle, or null.
    static PvPBattle* getSharedPvPBattle() { return s_PvPBattle; }
    static PvPBattle* s_PvPBattle;

    ~PvPBattle() override;
    bool init() override;
    // Sends the host "setDispatchFlag" with "false" as the battle comes on stage.
    void onEnter() override;

    // Creates one side from the party records and places it.
    void initCharacters(bool ally, const engine::Array* records);
    static engine::Vec2 getCharaPositionAtNumber(bool ally, int slot);
    static engine::Vec2 getCharaPositionAtNumber_icon(bool ally, int slot);
    // Seconds between two shots of a character, from its attack value.
    static float getLaunchTime(const CharaSprite& character);

    // The first character of the side standing in `slot`, or null.
    PvPChara* _charaArrayIndex(bool ally, int slot) const;
    // The nearest living character of the other side, seen from `slot`;
    // the lower slot wins at equal distance.
    PvPChara* getTargetIndex(bool attackerAlly, int slot, int firstStep) const;
    // Sums of the side's current and maximum hit points.
    int getNowHP(bool ally) const;
    int getMaxHP(bool ally) const;

    void doAutoAttack(bool ally, float dt);
    void launchAttackTarget(bool upward, float damage, engine::Vec2 start, PvPChara* target);
    void launchBalkanTarget(int total, PvPChara* target);
    void characterDmg(PvPChara* character, int damage);
    // Stops the fight when a side has no hit points; true when the rivals fell.
    bool chackBattleFinish();
    static void setBattleStartSprite(engine::Node* layer, engine::Vec2 point);

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Hands the host the fixed result URL and ends the activity, once.
    void menuCloseCallback(engine::Ref* sender);

    // The characters of one side, in record order.
    const std::vector<engine::RefPtr<PvPChara>>& side(bool ally) const { return ally ? allyCharas : rivalCharas; }

    engine::RefPtr<BackGround> background;
    engine::RefPtr<Sound> sound;
    std::vector<engine::RefPtr<PvPChara>> allyCharas;
    engine::RefPtr<MyStates> allyStatus;
    std::vector<engine::RefPtr<PvPChara>> rivalCharas;
    engine::RefPtr<MyStates> rivalStatus;
    std::vector<PvPShot> shots;
    engine::RefPtr<PvPChara> touchTarget;
    float balkanTimer = 0;
    int battleState = kOpening;
    int openingStep = 0;
    float stateClock = 0;
    bool closed = false;  // the result has been handed over

private:
    void buildCloseButton();
    void buildBackground();
    // One side's gauge and the dark band behind it.
    engine::RefPtr<MyStates> buildStatus(bool ally);
    void createSound();
    void createCharacter(bool ally, const engine::Dictionary* record, int index);
    void placeSide(bool ally);
    void reloadRequestedPictures();
    void stepOpening();
    void stepFight(float dt);
    void stepRapidFire(float dt);
    void moveShots(float dt);
    // Whether the shot has reached its target's line.
    static bool reachedTarget(const PvPShot& shot);
    void hitTarget(const PvPShot& shot);
    // The first living rival in the scene whose icon or picture holds the point.
    PvPChara* rivalAt(engine::Vec2 point) const;
    void chooseTarget(engine::Touch* touch);
};
