/*
 * Drives a player-versus-player battle through the host's own entry points, so tests take the same
 * path as the running application. The order matters: SetUp installs the recording audio backend,
 * add() pushes party records, and startBattle() then builds the battle from them and keeps the
 * pointer that runToFinish() reads. Touches are given in design points and turned into surface
 * pixels on the way in.
 */
#include "PvPFixture.h"

#include <memory>
#include <stdexcept>

#include "engine/core/AudioPlayer.h"
#include "pvp/PvPBattle.h"

namespace pvp_test {

namespace {
// Has to equal the height startBattle() gives nativeInit, or touches land at the wrong height. The
// close button at (30, 30) becomes surface pixel (30, 930).
constexpr float kSurfaceHeight = 960;
// The element of the friend party array that carries "p_id".
constexpr size_t kPIdElement = 9;
const engine::Vec2 kCloseButton(30, 30);

// Surface pixels of a design point on the 640 x 960 surface.
engine::Vec2 surface(engine::Vec2 design) { return {design.x, kSurfaceHeight - design.y}; }
}  // namespace

void PvPTest::SetUp() {
    QuestTest::SetUp();
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // The plain pointer is taken before the move, because the player owns the backend from the
    // next line on. It must not be used once TearDown has replaced the backend.
    audio = backend.get();
    engine::AudioPlayer::shared().setBackend(std::move(backend));
}

void PvPTest::TearDown() {
    QuestTest::TearDown();
    engine::AudioPlayer::shared().setBackend(nullptr);
}

void PvPTest::add(const Member& m) {
    HostStringArray record =
        quest_test::friendRecord(m.cardId, m.element, m.hitPoints, m.attackValue, m.recoveryValue, m.memberKind);
    if (m.pId) record[kPIdElement] = std::to_string(*m.pId);
    nativeAddMFriendParty(record);
}

PvPBattle& PvPTest::startBattle() {
    // The mode is set first because nativeInit builds the battle for it. If there is none, the
    // throw ends the test here rather than at a null reference.
    GDSetGameMode(1);
    nativeInit(640, 960);
    battle = PvPBattle::getSharedPvPBattle();
    if (!battle) throw std::runtime_error("nativeInit built no player-versus-player battle");
    return *battle;
}

void PvPTest::runOpening() { frames(kOpeningFrames); }

bool PvPTest::runToFinish(int limit) {
    // The state is looked at before each frame, so no frame runs after the one that ends the
    // fight. Tests can then check that very frame, such as a state clock of one step.
    for (int i = 0; i < limit && battle->battleState != PvPBattle::kFinished; ++i) frames(1);
    return battle->battleState == PvPBattle::kFinished;
}

void PvPTest::touchBegan(engine::Vec2 point, int id) {
    engine::Vec2 p = surface(point);
    nativeTouchesBegin(id, p.x, p.y);
}

void PvPTest::touchMoved(engine::Vec2 point, int id) {
    engine::Vec2 p = surface(point);
    nativeTouchesMove(id, p.x, p.y);
}

void PvPTest::touchEnded(engine::Vec2 point, int id) {
    engine::Vec2 p = surface(point);
    nativeTouchesEnd(id, p.x, p.y);
}

engine::Vec2 PvPTest::centreOf(const PvPChara& character) {
    engine::Size size = character.getContentSize();
    return character.convertToWorldSpace({size.width / 2, size.height / 2});
}

void PvPTest::tapCloseButton() {
    touchBegan(kCloseButton);
    frames(1);
    touchEnded(kCloseButton);
}

// Splits the recorded requests by kind and skips the other kinds. Order and repeats are kept
// within each list, but not the order between effects and music.
PlayedSounds PvPTest::played() const {
    PlayedSounds sounds;
    for (const engine::AudioRequest& request : audio->requests()) {
        if (request.kind == engine::AudioRequest::Kind::PlayEffect) sounds.effects.push_back(request.path);
        if (request.kind == engine::AudioRequest::Kind::PlayMusic) sounds.music.push_back(request.path);
    }
    return sounds;
}

}  // namespace pvp_test
