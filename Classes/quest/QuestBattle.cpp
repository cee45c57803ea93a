#include "quest/QuestBattle.h"

#include "engine/base/String.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "guard/TamperGuard.h"
#include "presentation/BackGround.h"
#include "presentation/Sound.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"

QuestBattle* QuestBattle::s_QuestBattle = nullptr;
bool QuestBattle::s_MutekiFlag = false;
bool QuestBattle::s_LowSpecFlag = false;

engine::Scene* QuestBattle::scene() {
    engine::Scene* scene = engine::Scene::create();
    QuestBattle* layer = QuestBattle::create();
    ref_nowLayer = layer;
    s_QuestBattle = layer;
    // If no layer could be created, both links are null and the scene is returned empty.
    if (layer) scene->addChild(layer);
    return scene;
}

QuestBattle* QuestBattle::create() {
    // The battle's guarded values, from its first on, take keys of its own
    // stream, and a clean battle reports no alteration of an earlier one.
    guard::TamperGuard::shared().beginBattle(i_ChkKey ? i_ChkKey->getText() : "");
    return engine::createWithInit<QuestBattle>();
}

QuestBattle::~QuestBattle() {
    // Entry points that reach the running battle must never find a destroyed layer.
    if (s_QuestBattle == this) s_QuestBattle = nullptr;
    if (ref_nowLayer == this) ref_nowLayer = nullptr;
}

void QuestBattle::ErrC(int code) { host::showErrorCode(code); }

void QuestBattle::appendBattleLog(const std::string& line) { host::appendBattleLog(line); }
