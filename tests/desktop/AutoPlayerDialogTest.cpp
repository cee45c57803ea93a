// The automatic player and the battle's windows: it uses a member skill once
// its ready mark shows (the tap on the member, then the confirm button), and
// at game over it pays to continue when it can and gives up otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "BattleCommand.h"
#include "combat/MyStates.h"
#include "desktop/AutoPlayer.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/DialogPlay.h"
#include "desktop/DialogSight.h"
#include "desktop/HostScript.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "presentation/WindowSprite.h"
#include "quest/QuestBattle.h"
#include "support/EngineFixture.h"

namespace {

using desktop::OpenWindow;
using desktop::WindowButton;

// Frames enough for the example's party to charge and use a skill, or to
// fall with a start of 50 hit points and to end after giving up.
constexpr int kFrameLimit = 6000;

struct ButtonCase {
    const char* name;
    OpenWindow window;
    std::optional<size_t> pressed;
};

class ChooseButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ChooseButtonTest, ThePlayerPressesTheButtonThatMovesTheBattleOn) {
    EXPECT_EQ(desktop::chooseButton(GetParam().window), GetParam().pressed);
}

const WindowButton kLive{{200, 400}, true};
const WindowButton kDead{{200, 400}, false};

INSTANTIATE_TEST_SUITE_P(
    Windows, ChooseButtonTest,
    ::testing::Values(
        ButtonCase{"PayWhenItCan",
                   {"コンティニュー？", "  Gメモリを5個使用して\nコンティニューしますか？", {}, {kLive, kLive}},
                   0},
        ButtonCase{"GiveUpWhenTheCurrencyIsShort",
                   {"コンティニュー？", "  Gメモリが足りません。\n購入しますか？", {}, {kLive, kLive}},
                   1},
        ButtonCase{"ConfirmGivingUp", {"以下のものが獲得できませんが\n本当に諦めますか？", "", {}, {kLive, kLive}}, 0},
        ButtonCase{"ConfirmAReadySkill", {"", "【Blaze】\nを発動しますか？\n \n充電率 100 %", {}, {kLive, kLive}}, 0},
        ButtonCase{"CancelASkillStillCharging", {"", "充電率 40 %", {}, {kDead, kLive}}, 1},
        ButtonCase{"CloseAMemberThatCannotUseItsSkill", {"", "このキャラはスキルを使えません。", {}, {kLive}}, 0},
        ButtonCase{"NothingWhileTheButtonsAreOff", {"", "充電率 100 %", {}, {kDead, kDead}}, std::nullopt}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// Windows on a running layer, read as the player sees them.
class DialogSightTest : public battle_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    WindowSprite* openWindow(engine::Menu* first) {
        WindowSprite* window = WindowSprite::create();
        window->getWindowSprite(std::string("Title"), "Body", first, nullptr, nullptr, false);
        window->setPosition(320, 480);
        layer->addChild(window, 500);
        window->openAction(false);
        frames(15);
        return window;
    }
    static engine::Menu* menuShowing(const std::string& picture) {
        engine::Menu* menu = engine::Menu::create({engine::MenuItemImage::create(picture, "", [](engine::Ref*) {})});
        menu->setPosition(0, 0);
        return menu;
    }
    engine::Layer* layer = nullptr;
};

TEST_F(DialogSightTest, AWindowWithAButtonAsksAndAMessageDoesNot) {
    openWindow(menuShowing("btn_yes.png"));
    desktop::DialogView asking = desktop::readDialogs();
    ASSERT_TRUE(asking.window);
    EXPECT_EQ(asking.window->title, "Title");
    ASSERT_EQ(asking.window->buttons.size(), 1u);
    EXPECT_TRUE(asking.window->buttons[0].pressable);
    layer->removeAllChildren();

    // A message, and a window whose only button has no picture: nothing to press, the field goes on.
    openWindow(nullptr);
    openWindow(menuShowing("no-such-button.png"));
    desktop::DialogView messages = desktop::readDialogs();
    EXPECT_FALSE(messages.window);
    EXPECT_FALSE(messages.windowShowing);
}

bool drawnWith(const engine::Node& node, const engine::Texture2D* texture) {
    if (!node.isVisible()) return false;
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && sprite->getTexture() == texture) return true;
    for (const engine::Node* child : node.getChildren())
        if (drawnWith(*child, texture)) return true;
    return false;
}

class AutoPlayerDialogTest : public battle_test::EngineTest {
protected:
    // The game-over example, with the host's integer settings `settings`
    // given (as the last calls before nativeInit) and no scripted input.
    void loadExample(const std::vector<std::pair<std::string, int>>& settings) {
        script = desktop::readHostScriptFile(desktop_test::example("quest-game-over.json"));
        auto init = std::find_if(script.calls.begin(), script.calls.end(),
                                 [](const desktop::HostCall& call) { return std::string(call.name()) == "nativeInit"; });
        ASSERT_NE(init, script.calls.end());
        for (const auto& [setter, value] : settings) {
            const std::string text = "{\"calls\": [[\"" + setter + "\", " + std::to_string(value) + "]]}";
            init = script.calls.insert(init, desktop::parseHostScript(text).calls.front()) + 1;
        }
        script.settings.imageServer.reset();
        script.settings.resourceRoot = battle_test::assetRoot();
        script.settings.writablePath = ::testing::TempDir() + "autoplay-dialog-" + std::to_string(getpid()) + "/";
        script.input.clear();
    }

    // Plays autoplayed frames until `done` holds or the battle ends; false after the frame limit.
    bool playUntil(const std::function<bool()>& done) {
        while (!session->ended() && session->frame() < kFrameLimit) {
            session->runFrame(player->touchesBeforeFrame());
            if (done()) return true;
        }
        return false;
    }

    void start() {
        session = std::make_unique<desktop::BattleSession>(script, commands);
        player = std::make_unique<desktop::AutoPlayer>(uint64_t(*script.settings.seed), 1.0);
        session->start(desktop::kRunFrameStep);
    }

    // Every message the battle sent with this command word.
    std::vector<std::string> sent(const std::string& title) const {
        std::vector<std::string> messages;
        std::istringstream lines(commands.str());
        const std::string key = "\"title\":\"" + title + "\",\"message\":\"";
        for (std::string line; std::getline(lines, line);)
            if (size_t at = line.find(key); at != std::string::npos)
                messages.push_back(line.substr(at + key.size(), line.size() - at - key.size() - 2));
        return messages;
    }

    static QuestBattle& battle() { return *QuestBattle::getSharedQuestBattle(); }

    desktop::HostScript script;
    std::ostringstream commands;
    std::unique_ptr<desktop::BattleSession> session;
    std::unique_ptr<desktop::AutoPlayer> player;
};

TEST_F(AutoPlayerDialogTest, UsesAChargedMemberSkillThroughTheMemberAndTheConfirmButton) {
    loadExample({});
    start();
    const engine::Texture2D* caption = engine::TextureCache::shared().addImage("skillmoji.png");
    bool cutInSeen = false;
    ASSERT_TRUE(playUntil([&] {
        cutInSeen = cutInSeen || drawnWith(*engine::Director::getInstance()->getRunningScene(), caption);
        return battle().results.memberSkillUsed;
    }));
    EXPECT_TRUE(cutInSeen) << "the skill's cut-in played";
    EXPECT_NE(battle().skillCheckWindow, nullptr) << "the skill went through the confirmation";
    session->finish();
}

TEST_F(AutoPlayerDialogTest, PaysToContinueWhileItCanAndThenGivesUp) {
    loadExample({{"nativeSetGMemory", 5}, {"nativeSetConsumeGmemory", 5}, {"nativeSetStartHP", 50}});
    start();
    ASSERT_TRUE(playUntil([&] { return !sent("useGmemory").empty(); })) << "the party never fell";
    EXPECT_EQ(sent("useGmemory"), std::vector<std::string>{"world_no=9&stage_no=9&area_category=1.000000&g_memory=5"});
    ASSERT_TRUE(playUntil([&] { return !battle().phase.gameOverStepSchedule.on; }));
    EXPECT_EQ(battle().playerStatus->hp, battle().playerStatus->hpMax) << "the party is restored";

    // The party falls again; with nothing left to pay the player gives up.
    ASSERT_TRUE(playUntil([&] { return battle().phase.battlePhase == phase::kEnemySkillTime; }));
    battle().playerStatus->setHP(0);
    playUntil([] { return false; });
    ASSERT_TRUE(session->ended());
    const std::vector<std::string> urls = sent("setResultUrl");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("battle_result=0"), std::string::npos) << urls[0];
    EXPECT_NE(urls[0].find("&count_continue=1"), std::string::npos) << urls[0];
    EXPECT_EQ(sent("useGmemory").size(), 1u);
    EXPECT_TRUE(sent("webview_load").empty()) << "the player never goes shopping";
    session->finish();
}

TEST_F(AutoPlayerDialogTest, GivesUpAtOnceWhenItCannotPay) {
    loadExample({{"nativeSetGMemory", 0}, {"nativeSetConsumeGmemory", 5}, {"nativeSetStartHP", 50}});
    start();
    playUntil([] { return false; });
    ASSERT_TRUE(session->ended());
    const std::vector<std::string> urls = sent("setResultUrl");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("&count_continue=0"), std::string::npos) << urls[0];
    EXPECT_TRUE(sent("useGmemory").empty());
    EXPECT_TRUE(sent("webview_load").empty());
    session->finish();
}

}  // namespace
