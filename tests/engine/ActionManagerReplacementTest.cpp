// Replacing the director's action manager: nodes made before the replacement
// run their new actions on the new manager, and the actions already running
// carry on there, in the same order and pause state.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/actions/ActionManager.h"
#include "tests/engine/ActionProbe.h"

namespace battle_test {
namespace {

using namespace engine;

// An action manager that shows its table.
class TableManager : public ActionManager {
public:
    static RefPtr<TableManager> make() {
        RefPtr<TableManager> manager(new TableManager());
        manager->release();
        return manager;
    }
    using ActionManager::targetsInOrder;
};

class ActionManagerReplacementTest : public ActionSceneTest {
protected:
    static void install(ActionManager* manager) { Director::getInstance()->setActionManager(manager); }
};

TEST_F(ActionManagerReplacementTest, ANodeMadeBeforeTheReplacementRunsItsNewActionsOnTheNewManager) {
    Node* node = addNode();
    RefPtr<TableManager> replacement = TableManager::make();
    install(replacement.get());
    EXPECT_EQ(node->getActionManager(), replacement.get());
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    EXPECT_EQ(replacement->getNumberOfRunningActionsInTarget(node), 1u);
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4f);
}

TEST_F(ActionManagerReplacementTest, RunningActionsCarryOnInTheNewManagerInOrderAndPauseState) {
    RefPtr<TableManager> first = TableManager::make();
    install(first.get());
    RefPtr<Node> waiting = Node::create();  // outside the scene: its actions wait
    waiting->setTag(1);
    Node* moving = addNode();
    moving->setTag(2);
    waiting->runAction(MoveBy::create(1, Vec2(60, 0)));
    moving->runAction(MoveBy::create(1, Vec2(60, 0)));
    frames(2);
    EXPECT_NEAR(moving->getPositionX(), 1, 1e-4f);

    RefPtr<TableManager> second = TableManager::make();
    install(second.get());
    EXPECT_TRUE(first->targetsInOrder().empty());
    EXPECT_EQ(second->targetsInOrder(), (std::vector<Node*>{waiting.get(), moving}));
    frames(1);
    EXPECT_NEAR(moving->getPositionX(), 2, 1e-4f);
    EXPECT_EQ(waiting->getPositionX(), 0);
    scene->addChild(waiting.get());
    frames(1);
    EXPECT_NEAR(waiting->getPositionX(), 0, 1e-4f);  // its first step has dt 0 of elapsed time
    frames(1);
    EXPECT_NEAR(waiting->getPositionX(), 1, 1e-4f);
}

}  // namespace
}  // namespace battle_test
