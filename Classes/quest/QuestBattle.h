// The quest battle layer: the whole state of one quest battle and its per-frame update.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "combat/AttackState.h"
#include "combat/EnemyStatusState.h"
#include "combat/SkillModifierStore.h"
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
#include "quest/TutorialScript.h"
#include "tapcombat/BallLauncher.h"
#include "tapcombat/BonusState.h"
#include "tapcombat/TapCombat.h"

namespace engine {
class Scene;
class Sprite;
class String;
class Texture2D;
class Touch;
}  // namespace engine

class BackGround;
class BallSprite;
class CharaSprite;
class ChargPoint;
class CustomActionManager;
class BossSkillData;
class EnemyAttack;
class EnemyStates;
class MyStates;
class ShieldSprites;
class SkillData;
class Sound;
class SpritesNode;
class WindowSprite;

// Battle values that belong to the attack and the party's hit points; each
// later grows into the state of the code that owns it. The tap phase's own
// state (chains, slow time, taps, targets) is TapCombat's.
struct TurnState {
    bool attackActive = false;
    bool attackStopActive = false;
    float attackStopTimer = 0;
    int attackStep = 0;
    float attackTimer = 0;
    float damageCutTimer = 0;
    bool counterAttack = false;
    // Seconds since the enemies' charge display last ran.
    float chargeEffectTimer = 0;
    // A speed change (tutorial or enemy skill): factor and remaining time;
    // a remaining time of -9999 or less never ends.
    bool speedChangeActive = false;
    float speedChangeFactor = 1;
    float speedChangeRemaining = 0;
    float ballSpeedFactor = 1;
    bool ballSpeedActive = false;
    // A finishing attack landed this turn (the music resumes); the boss arrival clears it.
    bool finisherDone = false;
    // Next colour of the chain display's colour cycle.
    int rengekiFlashColour = 0;
    // The 1UP bonus is held: the bonus items set it, a fall uses it up.
    bool oneUp = false;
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

    // The host came back from its shop page (continue after game over); a
    // return while no continue dialog waits changes nothing.
    void returnContinueAddCointPage();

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

    // The result report (ResultHandOver.cpp, ResultUrl.cpp, ResultDropAvatars.cpp).
    // The result hand-over, run by the end screen, the retire confirmation and
    // the debug close button; only its first run acts.
    void menuCloseCallback(engine::Ref* sender);
    // The result URL; `flag` tells whether the quest was cleared.
    engine::String* getResultUrl(bool flag) const;
    // The same URL with the check key's value masked, for the battle log.
    std::string getMaskedResultUrl(bool flag) const;
    // The avatar drops (categories 0 and 8) of a drop list in order, and
    // their picture row (null when there are none).
    static engine::Array* getDropAvatarArray(const engine::Array* drops);
    static SpritesNode* getDropAvatarSpritesNode(const engine::Array* drops);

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

    // Touches reach the tap combat (one touch per call; cancel is end).
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // Combat: the party attack, the party's power and hit points, enemy
    // status, member skills, the cut-in (Classes/combat/CutIn.cpp) and bonus
    // items; the tutorial script is `tutorial` (Classes/quest/Tutorial*.cpp).
    // The party attack (Classes/combat/AttackPhase.cpp, EnemyDamage.cpp,
    // RapidFire.cpp, EnemyDeath.cpp, EnemyDrops.cpp): runs while slow time
    // or an attack is on.
    void doAttackPhase(float dt);
    // The damage `damage` of `element` comes to against `enemy`: a whole number, 0 or more.
    double atkEnemyDmgCal(EnemyStates* enemy, int element, double damage, bool ignoreDefence, bool noPoisonBonus);
    // Deals damage to `enemy` (a fixed amount when `fixed`) and shows it at
    // label height `labelY`; returns the damage dealt.
    double atkEnemyDmg(EnemyStates* enemy, int element, float damage, float labelY, bool fixed, bool noReaction,
                       bool ignoreDefence);
    // The stage brings a boss: its attacks may end in a finishing blow.
    bool onBossStage() const;
    // A party ball in flight at its target: the finishing blow's slow motion.
    void finishingSlowMotion(BallSprite* ball);
    // The weak-element ring of a hit on `target`, placed around it in turn.
    void showWeakHit(EnemyStates* target, int element);
    // A rapid-fire volley of `power` at `target`.
    void launchBalkan(int power, EnemyStates* target);
    // Whether `enemy` is dead; an enemy whose hit points ran out dies here.
    bool judgeEnemyDeath(EnemyStates* enemy, bool noReaction);
    // True when the enemies' deaths changed the battle state (the stage ended).
    bool judgeEnemyAllDeath();
    // A delayed death effect ended: the enemy hides.
    void offDeathEffectFlag(EnemyStates* enemy);
    // The stage enemies that are no placeholders (and, unless `includeDead`, alive).
    engine::Array* getEnableEnemyArray(bool includeDead) const;
    // Grants a drop once per enemy and shows it falling from `position`.
    void dropEnemyDrop(engine::Vec2 position, int category, int id, EnemyStates* enemy);
    void setDropItem(engine::Vec2 position, int category, int id, EnemyStates* enemy);
    // Chain counts by element and the members' power (ElementCharge.cpp, PartyPower.cpp).
    void addChargeAttrCount(int element);
    int getChargeAttrCount(int element) const;
    void resetChargeAttrCount();
    // The element bits of every element with a chain counted this turn.
    int getNowChargeAttr() const;
    // Marks the members of `element` (first or second) to attack; false when none has it.
    bool ElementAttackAlloc(int element);
    // Queues an attack of the leader for a chain of an element no member carries.
    void queueLeaderElementAttack(int element);
    // The attack power of `member` for `element` at combo `combo`.
    double calcPower(const CharaSprite* member, int element, int combo) const;
    void reLoadAllPower();
    // The party's hit points (Classes/combat/Party*.cpp, DamageCutDisplay.cpp,
    // LowHpMusic.cpp). The party takes `damage` from an attack of `element`;
    // `hpBefore` is the HP when the attack started (-1: the current HP).
    void myStatesDmg(int damage, int element, int hpBefore, bool unused);
    // The party's HP maximum from the members and the hpMaxRate skills; the HP lost stays lost.
    void MyHPMAXRef();
    // The party's recovery power, at least 1; with the combo count unless `noCombo`.
    float getHealPower(bool noCombo) const;
    // The floating number on the gauge line: damage positive, recovery negative.
    void setMyDamageLabel(int element, float amount);
    void setMyHPFlash(engine::Color3B colour);
    // The damage cut line of `element` gains a holder, or loses one (`remove`).
    void setDamageCutEffect(int element, bool remove);
    // The knock-out rule's revival: a held 1UP brings the fallen party back to
    // full HP (true); without one the caller starts the game over (false).
    bool reviveWithOneUp();
    // The boss stage's pinch music once its last enemy is nearly down.
    void LowHPCheck();
    // Enemy status displays: poison smoke and the two delayed death effects.
    void setPoisonEffect(engine::Node* enemy, int puffs, float period);
    void removePoisonEffect(engine::Node* enemy, bool remove);
    void setBigbangEffect(engine::Node* enemy, bool on);
    void setDelayBleakEffect(engine::Node* enemy, bool on);
    // Member skills (Classes/combat/Skill*.cpp) and the skill modifier store.
    // The store back to its initial state, with the displays that show it.
    void initSkillValue();
    // Rebuilds the shield lane display from the store's shield flags.
    void setShieldEnable();
    // A skill from a skill detail record, or from the first detail record of
    // skill `id`; null when there is none or it is unfit.
    SkillData* convartSkillDetail(const engine::Dictionary* record) const;
    SkillData* getSkillDetail(int id) const;
    // Set-up: the member and passive skills of the skill table, then the
    // members' awakening skills; passive and awakening skills apply at once.
    void setCharaSkill();
    void setCharaSkill_Kakusei();
    // Applies a skill's effect; `value` is the value of the event that fired it.
    void skillResult(SkillData* skill, int value);
    // Battle event `event` (timing 1 to 8) of `element` (6 any) with its value fires the skills bound to it.
    void skillcheck_party(int event, int element, int value);
    // Ends a skill and undoes its effect; every skill of an effect (and column, -1 any).
    void skillFinish(SkillData* skill);
    void skillFinishType(int effect, int column);
    // Counts the running member skills down by the tap phase's clock step.
    void skillManagement(float dt);
    // Uses `member`'s member skill unless it is running: the last step of the
    // skill confirmation.
    void skillUseAtChara(CharaSprite* member);
    // The party members a character effect (38, 39) selects by target code and element.
    std::vector<CharaSprite*> getSkillTargetCharaArray(const SkillData* skill) const;
    // The poison tick of the tap phase, with its timer step.
    void poisonStep(float t);
    // The enemies of a new stage get the marks of running defence-down member skills.
    void setSkillDefDownEffects();
    // The member skill confirmation (Classes/quest/SkillConfirm.cpp): the tap
    // on a member's box opens it; confirming blinks the button, plays the
    // cut-in and then uses the skill.
    void start_SkillUseCheck(int memberIndex);
    void enter_SkillUseCheck(engine::Ref* sender);
    void cancel_SkillUseCheck(engine::Ref* sender);
    void enter_skillCheckAnimeEnd(engine::Ref* sender);
    void enter_skillCheckCutInEnd(engine::Ref* sender);
    // Party index of the member whose confirmation is open, and its window
    // (a child of the layer; kept after closing until the next one opens).
    int skillCheckIndex = 0;
    WindowSprite* skillCheckWindow = nullptr;
    float tapEffectBonusSum() const;
    bool attackBoostActive() const;
    bool shieldUp(int element, int lane) const;
    double balkanRateProduct() const;
    // The conditional chain bonus (effect 48) for a chain of `element`.
    float chainCountBonus(int element) const;
    float counterRateMax() const;
    bool skillStopActive() const;
    // The factor by which member skills slow the enemy balls (1 when none does).
    float skillSlowFactor() const;
    // Enemy status (Classes/combat/EnemyStatusStep.cpp): target marks end,
    // and the tap phase's status step with its timer step `t` and clock step
    // `c`: poison, the shield display, the members' skill charge.
    void allEnemyTargetEnd();
    void enemyStatusStep(float t, float c);
    void enemySkillTimeCheck(float dt);
    // Bonus items (Classes/tapcombat/BonusItems.cpp, BonusEffects.cpp,
    // BonusTimers.cpp, BonusIcon.cpp). Set-up: no 1UP, no timed item running.
    void Bonusitem_init();
    // An item may drop: the party drops items, no item with a lasting effect
    // is on the field and no bonus icon shows.
    bool Bonusitem_isDropOk() const;
    // A dying mini-boss may drop a bonus item at `point`, by the drop chance
    // of the party's hit-point ratio.
    void Bonusitem_Drop(engine::Vec2 point);
    // The weighted choice of the item that drops: 0..9 for ids 1..10, 10 (id
    // 11, no effect) when no weight takes the draw.
    int Bonusitem_getDropItemId() const;
    // Puts the item ball of bonus item `id` on the field at `point`; it drifts
    // toward the far side, bobbing.
    void Bonusitem_SetBall(engine::Vec2 point, int id);
    // The skill record of the timed bonus item `id` (6 shield, 7 fever, 8
    // counter up), new and autoreleased; null for any other id.
    SkillData* Bonusitem_getSkillData(int id);
    // The icon of the running item `id` replaces the current one; the icon goes, squashed.
    void Bonusitem_setBonusIcon(int id);
    void Bonusitem_removeBonusIcon();
    // A bonus ball tapped (`firstBreak`: its tap broke nothing before) grants its effect.
    void bonusItemTapped(BallSprite* ball, bool firstBreak);
    // A bonus ball left the field.
    void bonusBallRemoved(BallSprite* ball);
    // The timed items run down by the tap phase's timer step.
    void bonusTimers(float t);
    // A new turn: a held 1UP is dropped, else a held counter up ends.
    void bonusTurnStart();

    // Battle effects (Classes/presentation/*Effects.cpp, DeathExplosions.cpp):
    // each builds its nodes on the layer (or on the node named), starts their
    // actions and returns; the nodes remove themselves when their actions end,
    // except the game-over banner, the quest-clear banner and the decoration
    // sparkles. The four that take their parent node forward to the shared
    // effects of presentation/SharedEffects.h.
    // Flashes and explosions of hits.
    void setTapExplosion(engine::Vec2 point);
    void setBalkanExplosion(engine::Node* parent, engine::Vec2 point);
    void setDamageExplosion(engine::Vec2 point, int element);
    void setExplosionEvolution(engine::Node* parent, engine::Vec2 point);
    // Particles: chain-break and guard-break shards; the light of a removed
    // ball falling to the party's line, and of a chain flying to a member.
    void setBreakExplosion(engine::Vec2 point);
    void setGuardBreakExplosion(engine::Vec2 point, int element);
    void setExplosion(engine::Vec2 point);
    void setExplosionTo(engine::Vec2 from, engine::Vec2 to);
    // A chain run lost to a hit: the chain display flashes, fades and breaks into shards.
    void setChainBreakEffect();
    // Hits on balls and enemies: a streak from `from` to `to` (kind 2 a
    // member's attack; element -1 untinted), the weak-element spark, and the
    // fading copies of chained and removed balls.
    void setSpeedHitEffect(engine::Vec2 from, engine::Vec2 to, int kind, int element);
    void setWeakElementEffect(engine::Vec2 point, int element);
    void setComboSetEffect(BallSprite* ball, engine::Vec2 point);
    void setComboRemoveEffect(BallSprite* ball, engine::Vec2 point);
    // Labels and praise: a flying damage number, child of `parent`
    // (`direction` in degrees turns its flight); a rising word; the praise
    // picture of kind 1 "great", 2 "excellent", else "nice"; the chain run's
    // miss/accept label; the weak-element caption over the enemy of index
    // `enemyIndex`, one at a time per enemy.
    void setDamageLabelEffect(engine::Node* parent, engine::Vec2 point, int damage, int element, int direction,
                              float scale);
    void setMissLabelEffect(const std::string& text, engine::Vec2 point, float scale, int element);
    void setMissSpriteEffect(int kind, engine::Vec2 point, float scale, int element);
    void setMissOrAcceptLabelEffect(bool accept, bool visible);
    void setWeakElementEffect_Label(engine::Vec2 point, int enemyIndex);
    // Enemy and screen: the charge line (`charge` the share of the turn run),
    // an enemy's beam, the screen flash.
    void setEnemyCharge2(engine::Vec2 point, float charge, float scale);
    void setEnemyBeam(engine::Vec2 point);
    void setEnemyBeam_Flash();
    // Shakes `node` for `duration` seconds; a running shake is not restarted.
    void ShakeSprite(engine::Node* node, float duration);
    // Shakes a hit mini-boss about its home position, always from the start.
    void ShakeSprite_Moveing(EnemyStates* enemy, float duration);
    // Enemy deaths: the explosion by the enemy's kind, with its fade; the ring
    // of seven explosions (also an enemy attack's impact); the boss's two
    // seconds of bursts, eight explosions around `point` each; one explosion
    // at a random point around `node`.
    void setEnemyDeathExplosion(EnemyStates* enemy);
    void setBossExplosion(EnemyStates* enemy);
    void setMiddleBossExplosion(engine::Vec2 point);
    void setBigBossExplosion(engine::Vec2 point);
    void setBigBossExplosion_func(engine::Vec2 point);
    void setRandomExplosion_func(engine::Node* node);
    // Sparkles on a dropped avatar's picture: `count` around it, and the ring of a rare one.
    void setDecorationLight(engine::Node* picture, int count, float step);
    void setDecorationLight2(engine::Node* picture);
    // Banners: game over (the banner is kept and replayed), quest cleared (it
    // stays), a rare enemy (it passes); the two-part ones slide in after `delay`.
    void setGameOverSprite(engine::Vec2 point);
    void setQuestClearSprite(engine::Vec2 point, float delay);
    void setRareEnemySprite(engine::Vec2 point, float delay);
    // The game-over banner, made at the first game over (null until then).
    engine::RefPtr<engine::Sprite> gameOverSprite;
    // The character cut-in with the given pictures, with the counter caption
    // when asked; `onEnd` (may be empty) runs when it ends.
    void setCutIn(const std::vector<std::string>& pictures, bool counterCaption, std::function<void()> onEnd);
    // Starts the cut-in's character pictures; returns the cut-in's length in seconds.
    float setCutInCharas(const std::vector<std::string>& pictures);

    // Boss skills and the enemy turn (Classes/combat/BossSkill*.cpp,
    // EnemyTurnAttacks.cpp). `event` (boss_skill_event) kicks the gauges of
    // the matching stage enemies' skills and fires those running skills whose
    // start timing it is; a null enemy matches every enemy.
    void enemySkillCheck(int event, EnemyStates* enemy);
    // A firing skill's effect.
    void enemySkillResult(BossSkillData* skill);
    // The end of a skill's run: one use fewer, and what it changed undone.
    void enemySkillFinish(BossSkillData* skill);
    // The enemies a skill's target type selects (before the element and life checks).
    std::vector<EnemyStates*> getEnemySkillTargetEnemyArray(const BossSkillData* skill) const;
    // The party characters the seal of member skills selects, by target type
    // and element; only those with a member skill when `needMemberSkill`.
    std::vector<CharaSprite*> getEnemySkillTargetCharaArray(const BossSkillData* skill, bool needMemberSkill) const;
    // An enemy turn attack lands on the party.
    void setEnemyAttackDamage_func(EnemyAttack* attack);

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
    TapCombat tapCombat{*this};
    TutorialScript tutorial{*this};
    BallLauncher ballLauncher{*this};
    SkillModifierStore skillStore;
    AttackState attack;
    EnemyStatusState enemyStatus;
    BonusState bonus;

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
    engine::RefPtr<engine::Array> enemyParties;
    engine::RefPtr<engine::Array> enemyRecords;
    engine::RefPtr<engine::Array> enemyPartyGroups;
    engine::RefPtr<engine::Array> stages;
    engine::RefPtr<engine::Array> gameConfig;
    engine::RefPtr<engine::Array> tutorialScript;

    // Entity collections.
    engine::RefPtr<engine::Array> pendingElementAttacks;
    engine::RefPtr<engine::Array> partyMembers;
    engine::RefPtr<engine::Array> hiddenMembers;
    engine::RefPtr<engine::Array> enemies;
    // The party's member skills in skill table order; passive and awakening skills in the order attached.
    engine::RefPtr<engine::Array> memberSkills;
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
    // The pause flag alone: the director runs on, so do the pause-proof schedules.
    bool isPauseFlag() const { return phase.pauseFlag; }
    void setPauseFlag(bool flag);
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
    // The continue dialog's buttons (ContinueDialog.cpp): pay (or buy), give
    // up; the give-up confirmation's way back, and its yes (also the path
    // when no continue can be had): the battle ends not cleared.
    void continueButton_yes(engine::Ref* sender);
    void continueButton_no(engine::Ref* sender);
    void continueButton_remind(engine::Ref* sender);
    void continueButton_gameover(engine::Ref* sender);
    // Opens the host's shop page.
    void goContinueAddCointPage();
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
    // Ends the tap phase when its end has come; true when it did (or a
    // counter attack started in its place).
    bool tapPhaseEnds();
    // Every 0.4 s of the tap phase the enemies show how far the turn has run.
    void enemyChargeDisplay(float dt);
    // Counts the challenge time down; true when it ran out and ended the battle.
    bool challengeTimeRunsOut(float clockStep);
    void endEnemySkillTime();
    void scheduleEndMessage(float delay);
    void offerContinue();
    void payForContinue();
    void resumeAfterContinue();
};
