// Battles for the dialog tests (pause menu, continue, skill confirmation):
// the phase battle with member skills from host records, and a finger that
// presses the dialogs' buttons through the real touch entry points.
#pragma once

#include <string>

#include "PhaseFixture.h"
#include "engine/base/Geometry.h"

namespace engine {
class Menu;
class Node;
}  // namespace engine

class WindowSprite;

namespace quest_test {

// The screen point (design points) at the centre of the menu's first item.
engine::Vec2 buttonCentre(const engine::Menu& menu);
// Whether the menu's first item shows `picture` as its normal picture, and as its disabled one.
bool buttonShows(const engine::Menu& menu, const std::string& picture);
bool buttonShowsWhenDisabled(const engine::Menu& menu, const std::string& picture);
// Whether `node` is a sprite drawn with `picture`.
bool showsPicture(const engine::Node* node, const std::string& picture);
// A finger goes down and up at a design point, as the host delivers it.
void fingerTap(engine::Vec2 point);
// A finger taps the menu's first item.
void pressButton(const engine::Menu& menu);
// The window's title and body texts ("" for none).
std::string titleOf(const WindowSprite& window);
std::string bodyOf(const WindowSprite& window);
// The last result URL the battle handed over ("" before any).
std::string handedOverUrl();

class DialogTest : public PhaseTest {
protected:
    // A member skill record for party member `member` with its detail:
    // effect, value and running time; charged in `recastSeconds`.
    void addMemberSkill(int member, int skillId, int effect, float value, float seconds, float recastSeconds,
                        const std::string& name = "Blaze", const std::string& text = "Burns all");
    // The standard parties on a battle of one stage.
    void addOneStageBattle();
    // Runs the battle until the party falls in the enemy skill time and the
    // continue dialog has opened.
    void fallAndWaitForTheContinueDialog(QuestBattle& battle);
    // Runs the frames a window takes to open.
    void letTheWindowOpen();
};

}  // namespace quest_test
