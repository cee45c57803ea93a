// What the automatic player sees: the running scene read the way a person
// reads the screen. Only what is drawn counts (a node that is visible with
// every ancestor, not transparent, not scaled to nothing, inside the design
// area), never the game's internal lists.
#pragma once

#include <array>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class BallSprite;

namespace desktop {

// What the player can tap at.
enum class TargetKind { Ball, MiniBoss, BonusItem };

struct Sighting {
    TargetKind kind = TargetKind::Ball;
    int element = 0;
    engine::Vec2 point;  // design points
};

// The chain display while a chain run lasts: the " CHARGE" caption with the
// count of the run's chains and the gauge of the chain time left. The gauge
// wears the colour of the element being chained.
struct ChainDisplay {
    int chains = 0;
    int element = 0;        // 0 when the gauge shows no element's colour (or is hidden)
    float timeShare = 0;    // the gauge's length: the share of chain time left, 0 to 1
};

struct ScreenView {
    // Balls, mini-bosses and bonus items in the field, in drawing order.
    std::vector<Sighting> targets;
    // Broken balls, grey and still, that wait in a chain group for more of
    // their colour.
    std::vector<engine::Vec2> spentBalls;
    // The party's attack balls are flying: the field stands still meanwhile.
    bool partyAttacking = false;
    std::optional<ChainDisplay> chain;
    // Where the end-of-battle prompt ("TOUCH SCREEN") shows, if it does.
    std::optional<engine::Vec2> endPrompt;
};

// The party's status panel fills the screen below this height (design
// points): balls that reach it hit the party, and a touch there is no tap.
constexpr float kFieldBottom = 235;

class ScreenReader {
public:
    // Reads the running scene; empty without one. The view stays valid until
    // the next read.
    const ScreenView& read();

private:
    enum class NodeKind { Other, Ball, Label };

    void readNode(const engine::Node& node);
    void lookAtBall(const BallSprite& ball);
    void lookAtLabel(const engine::Label& label);
    // What the node is; each class is found out once, from its first node,
    // since walking the class tree for every node of every frame is slow.
    NodeKind kindOf(const engine::Node& node);
    // Where the node's anchor shows; siblings share their parent's transform.
    engine::Vec2 worldPosition(const engine::Node& node);

    ScreenView _view;
    engine::Rect _field;
    engine::Rect _screen;
    std::array<std::pair<const std::type_info*, NodeKind>, 256> _kinds{};
    const engine::Node* _lastParent = nullptr;
    engine::AffineTransform _lastParentToWorld;
};

// A design point as surface pixels (origin top left): the inverse of the
// view's conversion of touches.
engine::Vec2 designToSurface(engine::Vec2 design);

}  // namespace desktop
