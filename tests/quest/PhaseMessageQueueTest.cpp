// The message queue: messages at the origin stack around the centre of the
// screen, one above the other; a message with its own position stays there.
#include "engine/scene/Sprite.h"
#include "quest/MessageData.h"
#include "quest/QuestBattle.h"
#include "PhaseFixture.h"

namespace quest_test {
namespace {

// Queues messages with setMessage on a started battle, steps frames, then reads the MessageData
// nodes back from battle.messageQueue by index, in the order they were queued. An empty position,
// {}, puts a message on the stack; any other position in these tests is kept as given. The nodes
// are looked at after at least one frame, because the queue's own frame step has to start and
// place them first.
class PhaseMessageQueueTest : public PhaseTest {
protected:
    QuestBattle& battle() {
        addStandardParties();
        addStage({kFirstPartyId, kSecondPartyId});
        return startBattle();
    }
    static MessageData* message(const QuestBattle& battle, size_t i) {
        return battle.messageQueue->at<MessageData>(i);
    }
    static float halfHeight(const MessageData* message) { return message->getContentSize().height * 0.5f; }
};

TEST_F(PhaseMessageQueueTest, TwoMessagesAtTheOriginStandOneAboveTheOtherAroundTheCentre) {
    QuestBattle& quest = battle();
    quest.setMessage("first", 2, {});
    quest.setMessage("second", 2, {});
    frames(1);

    MessageData* first = message(quest, 0);
    MessageData* second = message(quest, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(quest.phase.shownMessageCount, 2);
    EXPECT_EQ(first->getFontSize(), 30);
    // Each shown message lowers the base of the stack by 15, half a line of 30. Two messages give
    // 480 - 30 = 450, and the second stands one line higher, at 480.
    EXPECT_EQ(first->getPosition(), engine::Vec2(320, 480 - 30 + halfHeight(first)));
    EXPECT_EQ(second->getPosition(), engine::Vec2(320, 480 - 30 + 30 + halfHeight(second)));
    EXPECT_EQ(first->getScaleY(), 0) << "it opens from a flat line";

    frames(7);
    EXPECT_EQ(first->getScaleY(), 1);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    auto* backing = static_cast<engine::Sprite*>(first->getChildren()[0]);
    EXPECT_EQ(backing->getOpacity(), 200);
    EXPECT_EQ(backing->getScaleX(), 640 / backing->getContentSize().width);
}

TEST_F(PhaseMessageQueueTest, AMessageWithItsOwnPositionIsLeftWhereItIs) {
    QuestBattle& quest = battle();
    quest.setMessage("stacked", 2, {});
    quest.setMessage("placed", 2, {100, 700});
    frames(1);

    MessageData* stacked = message(quest, 0);
    MessageData* placed = message(quest, 1);
    EXPECT_FALSE(placed->stacked);
    EXPECT_EQ(placed->getPosition(), engine::Vec2(100, 700));
    // The placed message counts as well: the base is 450, not the 465 of a single message.
    EXPECT_EQ(stacked->getPosition(), engine::Vec2(320, 480 - 15 * 2 + halfHeight(stacked)))
        << "every shown message lowers the stack";
}

TEST_F(PhaseMessageQueueTest, AMessageLeavesAfterItsTimeAndTheStackCloses) {
    QuestBattle& quest = battle();
    quest.setMessage("short", 0.5f, {});
    quest.setMessage("long", 3, {});
    frames(1);
    MessageData* shortOne = message(quest, 0);
    MessageData* longOne = message(quest, 1);
    // Holds a reference, so the node can still be read after the queue and the battle have let go
    // of it.
    const engine::RefPtr<MessageData> keptShort(shortOne);

    // 0.5 s and the opening's 0.2 s.
    EXPECT_GT(framesUntil([&] { return quest.messageQueue->count() == 1; }), 40);
    EXPECT_EQ(quest.phase.shownMessageCount, 1);
    // With one message left, the base rises from 450 to 465.
    EXPECT_EQ(longOne->getPositionY(), 480 - 15 + halfHeight(longOne));
    frames(8);
    EXPECT_EQ(keptShort->getParent(), nullptr) << "closed and removed";
    EXPECT_EQ(keptShort->getScaleY(), 0);
}

TEST_F(PhaseMessageQueueTest, HeldMessagesStayAsTheyAre) {
    QuestBattle& quest = battle();
    quest.setMessage("held", 0.1f, {});
    frames(1);
    quest.phase.messagesHeld = true;
    // 60 frames are ten times the 0.1 s the message has, so it would be gone by now if its time
    // ran on.
    frames(60);
    ASSERT_EQ(quest.messageQueue->count(), 1u);
    EXPECT_EQ(message(quest, 0)->getParent(), &quest);
    quest.phase.messagesHeld = false;
    // 0.1 s of showing and 0.2 s of opening come to about 18 frames, so 20 are enough.
    frames(20);
    EXPECT_EQ(quest.messageQueue->count(), 0u);
}

}  // namespace
}  // namespace quest_test
