// The heads-up display nodes of the quest battle; all are children of the
// battle layer (or of another HUD node), so these links do not own them.
#pragma once

namespace engine {
// Forward declarations are enough here because the struct holds pointers only, so including this
// header does not pull in the engine's scene headers.
class Menu;
class Node;
class Sprite;
}  // namespace engine

class OutlinedLabel;

// Each link starts null, and PauseMenuPush tests the ones it uses before touching them. These are
// plain pointers: one does not turn null by itself when its node is destroyed, so code that
// removes a node early must also clear its link.
struct HudNodes {
    engine::Menu* debugMenu = nullptr;
    engine::Menu* pauseButtonMenu = nullptr;
    // Visibility follows pauseMenuOpen: PauseMenuPush shows it on opening and hides it on closing.
    engine::Sprite* pauseDimmer = nullptr;
    engine::Sprite* avatarIcon = nullptr;
    OutlinedLabel* avatarCount = nullptr;
    OutlinedLabel* turnSeconds = nullptr;
    OutlinedLabel* turnTenths = nullptr;
    engine::Sprite* enemyAttackSign = nullptr;
    engine::Sprite* enemyAttackSignRed = nullptr;
    engine::Sprite* dangerBeam = nullptr;
    engine::Sprite* separatorLine = nullptr;
    OutlinedLabel* tapToEnd = nullptr;
    OutlinedLabel* chargeLabel = nullptr;
    OutlinedLabel* comboCount = nullptr;
    engine::Sprite* chainGaugeBack = nullptr;
    engine::Sprite* chainGaugeBar = nullptr;
    OutlinedLabel* missLabel = nullptr;
    // The two frames and both swirls are paused and resumed as one group with the pause menu.
    engine::Sprite* leftAreaFrame = nullptr;
    engine::Sprite* rightAreaFrame = nullptr;
    engine::Sprite* areaSwirls[2] = {};
    engine::Sprite* bottomBand = nullptr;
    engine::Sprite* bossCover = nullptr;
    engine::Sprite* bossWarning = nullptr;   // "war.png"
    engine::Sprite* bossWarning2 = nullptr;  // "is.png"
    engine::Sprite* bossWarning3 = nullptr;  // "ahu.png"
    engine::Sprite* bossName = nullptr;
    engine::Sprite* startCover = nullptr;
    engine::Sprite* targetLock = nullptr;
    OutlinedLabel* bannerLabel = nullptr;
    engine::Sprite* battleBanner = nullptr;
    engine::Sprite* startBanner = nullptr;
    OutlinedLabel* remainingCount = nullptr;
    engine::Sprite* nokori = nullptr;
    engine::Node* timeLimitHolder = nullptr;
    OutlinedLabel* timeLimitLabel = nullptr;
    OutlinedLabel* scoreLabel = nullptr;
    engine::Menu* endMenu = nullptr;
};
