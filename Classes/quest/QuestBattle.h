// The quest battle layer: the whole state of one quest battle and its per-frame update.
#pragma once

#include <array>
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
#include "tapcombat/TapCombat.h"

namespace engine {
class Scene;
class Sprite;
class Texture2D;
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
    // A finishing attack landed this turn (the music resumes); the boss arrival clears it.
    bool finisherDone = false;
    // Next colour of the chain display's colour cycle.
    int rengekiFlashColour = 0;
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
    // Removes the enemy's hit-point meter from the layer.
    void spriteHpRemove(EnemyStates* enemy);

    // Boss skills: `event` (boss_skill_event) starts the gauges of the
    // matching stage enemies' skills; a null enemy matches every enemy.
    void enemySkillCheck(int event, EnemyStates* enemy);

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
    TapCombat tapCombat;

    // Components.
    CustomActionManager* actionManager = nullptr;
    engine::Vec2 homePosition;
    engine::RefPtr<Sound> sound;
    // Held by the layer even when it is not shown (i_noBGFlag).
    engine::RefPtr<BackGround> background;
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
    engine::RefPtr<engine::Array> pendingElementAttacks;
    engine::RefPtr<engine::Array> tapGroups;
    engine::RefPtr<engine::Array> partyMembers;
    engine::RefPtr<engine::Array> hiddenMembers;
    engine::RefPtr<engine::Array> enemies;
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

    // Set-up (QuestBattleInit.cpp, GameInit.cpp, HudLayout.cpp, PartySetup.cpp,
    // PartyPictureReload.cpp, TutorialStageCommands.cpp, ChallengeScore.cpp, GamePause.cpp).
    // Length of one debug step (`frame_time`).
    float frameTime = 0;
    // The host's picture reload list: one pass per frame (doStep step 4).
    void reloadRequestedCharaPictures();
    // The tutorial script's commands for a stage (an empty array when none).
    engine::Array* getStageCommand(int stage) const;
    // Refreshes the score label of a challenge battle.
    void reloadChallengeScore();
    // Pause and continue; the pause button, the debug buttons and the loading
    // view hand-over call these.
    void PauseMenuPush(engine::Ref* sender);
    void gamePause();
    void gameResume();
    void gamePauseAndResume(engine::Ref* sender);
    void debugOneFrame(engine::Ref* sender);
    void retireButton_remind(engine::Ref* sender);
    void retireButton_remind_no(engine::Ref* sender);
    // The window of the pause menu and of the retire confirmation.
    WindowSprite* pauseWindow = nullptr;

private:
    void createCollections();
    void buildDebugMenu();
    void buildPauseAndAvatarHud();
    void buildPlayerStatus();
    void buildTurnTimeHud();
    void buildShieldsAndDangerBeam();
    void buildSeparatorLine();
    void buildChainHud();
    void buildAreaHud();
    void buildBossHud();
    void buildBannerHud();
    void buildRemainingCount();
    void buildTimeLimitLabel();
    void buildScoreLabel();
    void loadEnemyStatusPictures();
    void loadExplosionFrames();
    void createSoundManager();
    void createBackground();

    void createParty();
    void createPartyMember(engine::Dictionary* record, int slot);
    void addMemberToLayer(CharaSprite* member, int slot);
    void placeParty();
    void applyStartHp();

    void copyTuning();
    void copyRaidState();
    void applyGameConfig();
    void applyLeaderAttack();
    void applyStageRecord(engine::Dictionary* stageRecord);
    void startTutorialStage();
    void applyChallengeCategory(engine::Dictionary* stageRecord);
    void loadStageList(engine::Dictionary* stageRecord);

    // Phase machine (FrameUpdate.cpp, PhaseDispatcher.cpp, TurnStart.cpp,
    // NextStageStart.cpp, StageStart.cpp, BossCome.cpp, TapPhase.cpp,
    // EnemySkillTime.cpp, GameOverStep.cpp, ContinueDialog.cpp, ContinuePayment.cpp).
public:
    // The give-up path of the game over step: the battle ends not cleared.
    void continueButton_gameover(engine::Ref* sender);
    // Pays one continue and tells the host ("useGmemory" with the stage query).
    void useGmemory();
    std::string useGmemoryParam() const;
    // The turn time display for `elapsed` seconds of the tap phase; it starts
    // flashing when fewer than 5 whole seconds remain.
    void TapTime_Ref(float elapsed);
    void ChallengeTime_Ref();
    // Whether a delayed death effect of a stage enemy still runs.
    bool isDeathEffectEnable() const;

private:
    void slideStageBannersOut();
    void stageStart();
    void clearQuest();
    void setUpStageParty();
    bool stageBringsBoss() const;
    void bossCheckOrStageBanner();
    // Plays the enemy party's own music; false when it has none.
    bool playEnemyPartyMusic();
    void showStageBanners();
    void leaveStageStart();
    void beginBossArrival();
    std::array<engine::Sprite*, 4> bossArrivalPictures() const;
    engine::Texture2D* bossNameTexture() const;
    void playBossMusic();
    bool tapPhaseTimeIsOver() const;
    // Counts the challenge time down; true when it ran out and ended the battle.
    bool challengeTimeRunsOut(float clockStep);
    void endEnemySkillTime();
    void scheduleEndMessage(float delay);
    void offerContinue();
    void payForContinue();
    void resumeAfterContinue();
};
