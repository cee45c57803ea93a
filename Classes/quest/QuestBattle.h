// The quest battle layer: the whole state of one quest battle and its per-frame update.
#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "quest/BattleResults.h"
#include "quest/BattleTuning.h"
#include "quest/HudNodes.h"
#include "quest/PhaseState.h"
#include "quest/StageState.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class BackGround;
class CharaSprite;
class ChargPoint;
class CustomActionManager;
class EnemyStates;
class MyStates;
class ShieldSprites;
class Sound;
class WindowSprite;

// Battle values that belong to the tap phase, the attack and the party's hit
// points; each later grows into the state of the code that owns it.
struct TurnState {
    int hitCount = 0;
    int rengekiCount = 0;
    bool attackActive = false;
    bool attackStopActive = false;
    float attackStopTimer = 0;
    int attackStep = 0;
    float attackTimer = 0;
    float missPenaltyTimer = 0;
    float damageCutTimer = 0;
    bool counterAttack = false;
    bool holdTargetActive = false;
    EnemyStates* holdTarget = nullptr;
    // A speed change (tutorial or enemy skill): factor and remaining time;
    // a remaining time of -9999 or less never ends.
    bool speedChangeActive = false;
    float speedChangeFactor = 1;
    float speedChangeRemaining = 0;
    bool slowTimeActive = false;
    float slowTimeFactor = 1;
    float ballSpeedFactor = 1;
    bool ballSpeedActive = false;
    bool tutorialCountdownOn = false;
    float tutorialCountdown = 0;
};

class QuestBattle : public engine::Layer {
public:
    // A scene holding a new quest battle layer, registered as the running battle.
    static engine::Scene* scene();
    static QuestBattle* create();
    static QuestBattle* getSharedQuestBattle() { return s_QuestBattle; }

    // Shows the host's error dialog "エラーコード<code>".
    static void ErrC(int code);
    // Sends one battle log line to the host.
    static void appendBattleLog(const std::string& line);

    ~QuestBattle() override;
    bool init() override;
    void gameInit();

    // The host came back from its shop page (continue after game over).
    void returnFromShop();

    // Per-frame update and phase dispatcher.
    void doStep(float dt);
    void setSchedullTimer(float dt);

    // Schedule setters: on sets the flag and adds the schedule's step.
    void setTurnStartSchedule(bool on);
    void setTapPhaseSchedule(bool on);
    void setNextStageStartSchedule(bool on);
    void setEnemySkillTimeSchedule(bool on);
    void setBossComeSchedule(bool on);
    void setRengekiEffectSchedule(bool on);
    void setMessageStepSchedule(bool on);
    void setGameOverStepSchedule(bool on);
    void setTimeFlashSchedule(bool on);
    void setTutorialCommandSchedule(bool on, float seconds);

    // Phase routines and entries.
    void Start_TurnStart();
    void doTurnStart(float dt);
    void doTapPhase(float dt);
    void doNextStageStart(float dt);
    void doBossCome(float dt);
    void doEnemySkillTime(float dt);
    void doGameOver(float dt);
    void doMessageStep(float dt);
    void End_TapPhase();
    void Start_EnemySkillTime();
    // The hand-over when every enemy of the stage is dead.
    void allEnemiesDead();
    void RengekiEffect_Flash();

    // End of the battle.
    void gameEnd();
    void endMessage(float delay);
    void setGameEndPosInit(engine::Ref* sender);
    // The player tapped the end screen: the result hand-over.
    void resultHandOver();

    // Message queue. A position equal to the origin puts the message in the central stack.
    void setMessage(const std::string& text, float seconds, engine::Vec2 position);

    // Time and remaining-count display.
    void labelShowJudge();
    void setMiniBossLabel(int count);
    void hiddenTimeLabel();
    void hiddenMiniBossLabel();
    void timeFlash(bool flag);
    void showTurnTime(float seconds);

    // Area colour and curtain.
    void myEriaStateChange(float speed, bool flash);
    void blackOutEnabled(bool on, engine::Size size);
    void checkPauseAction();

    // Enemy party and stage scaling.
    int MakeTurn_EnemyParty(int partyId, bool skipEnemies);
    void setPartyEnemy(engine::Dictionary* party);
    engine::Dictionary* getEnemyDict(int enemyId) const;
    EnemyStates* LoadEnemyformParam(int resourceId, int positionIndex, int partySize, int type, int number,
                                    int element, int hp, int hpMax, int turnAp, int def);
    double getBattleUp_Hp() const;
    double getBattleUp_TurnAp() const;
    double getTurnUp_TurnAp() const;
    double getTurnUp_BulletAp() const;
    double getTurnUp_mBossHp() const;
    double getTurnUp_mBossAtk() const;
    int enemyTypeCount(int partyId, int type) const;
    void setStageBGM();
    EnemyStates* randomEnemy() const;
    // Whether every enemy of the stage is dead (a mini-boss stage with mini-bosses left never is).
    bool isAllEnemyDead() const;

    static QuestBattle* s_QuestBattle;
    static bool s_MutekiFlag;
    static bool s_LowSpecFlag;

    // The pause menu is open (or about to open for the host's loading view);
    // the frame update stops early while it is set.
    bool pauseMenuOpen = false;

    PhaseState phase;
    StageState stage;
    BattleTuning tuning;
    BattleResults results;
    TurnState turn;
    HudNodes hud;

    // Components.
    CustomActionManager* actionManager = nullptr;
    engine::Vec2 homePosition;
    engine::RefPtr<Sound> sound;
    BackGround* background = nullptr;
    MyStates* playerStatus = nullptr;
    ShieldSprites* shields = nullptr;
    ChargPoint* chargeLamps = nullptr;
    WindowSprite* dialogWindow = nullptr;
    engine::RefPtr<engine::Sprite> fingerPointer;

    // Master-data copies: the same record objects as the host tables.
    engine::RefPtr<engine::Array> friendParty;
    engine::RefPtr<engine::Array> bullets;
    engine::RefPtr<engine::Array> firedBullets;
    engine::RefPtr<engine::Array> enemyParties;
    engine::RefPtr<engine::Array> enemyRecords;
    engine::RefPtr<engine::Array> enemyMoves;
    engine::RefPtr<engine::Array> enemyPartyGroups;
    engine::RefPtr<engine::Array> stages;
    engine::RefPtr<engine::Array> gameConfig;
    engine::RefPtr<engine::Array> tutorialScript;

    // Entity collections.
    engine::RefPtr<engine::Array> balls;
    engine::RefPtr<engine::Array> taps;
    engine::RefPtr<engine::Array> pendingElementAttacks;
    engine::RefPtr<engine::Array> tapGroups;
    engine::RefPtr<engine::Array> partyMembers;
    engine::RefPtr<engine::Array> hiddenMembers;
    engine::RefPtr<engine::Array> enemies;
    engine::RefPtr<engine::Array> miniBosses;
    engine::RefPtr<engine::Array> activeSkills;
    engine::RefPtr<engine::Array> passiveSkills;
    engine::RefPtr<engine::Array> messageQueue;
    engine::RefPtr<engine::Array> damageLabels;
    engine::RefPtr<engine::Array> drops;
    engine::RefPtr<engine::Array> frameScratch;
    engine::RefPtr<engine::Dictionary> chargeAttrCounts;

    // The party.
    CharaSprite* leader = nullptr;
    int areaElement = 0;
    // Total of the shown members' hit points: the party's maximum.
    double partyHpTotal = 0;
};
