// The automatic player and the battle's windows: it uses a member skill once
// its ready mark shows (the tap on the member, then the confirm button), and
// at game over it pays to continue when it can, visits the host's shop once
// when it cannot, and gives up when it still cannot pay.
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
// fall three times (from a start of 50 hit points) and to end after giving up.
constexpr int kFrameLimit = 12000;

struct ButtonCase {
    const char* name;
    OpenWindow window;
    bool shopVisited;
    std::optional<size_t> pressed;
};

class ChooseButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ChooseButtonTest, ThePlayerPressesTheButtonThatMovesTheBattleOn) {
    EXPECT_EQ(desktop::chooseButton(GetParam().window, GetParam().shopVisited), GetParam().pressed);
}

const WindowButton kLive{{200, 400}, true};
const WindowButton kDead{{200, 400}, false};

INSTANTIATE_TEST_SUITE_P(
    Windows, ChooseButtonTest,
    ::testing::Values(
        ButtonCase{"PayWhenItCan",
                   {"コンティニュー？", "  Gメモリを5個使用して\nコンティニューしますか？", {}, {kLive, kLive}},
                   false,
                   0},
        ButtonCase{"PayAfterTheShop",
                   {"コンティニュー？", "  Gメモリを5個使用して\nコンティニューしますか？", {}, {kLive, kLive}},
                   true,
                   0},
        ButtonCase{"BuyWhenTheCurrencyIsShort",
                   {"コンティニュー？", "  Gメモリが足りません。\n購入しますか？", {}, {kLive, kLive}},
                   false,
                   0},
        ButtonCase{"GiveUpWhenStillShortAfterTheShop",
                   {"コンティニュー？", "  Gメモリが足りません。\n購入しますか？", {}, {kLive, kLive}},
                   true,
                   1},
        ButtonCase{"NoOtherButtonWhenBuyIsOff",
                   {"コンティニュー？", "  Gメモリが足りません。\n購入しますか？", {}, {kDead, kLive}},
                   false,
                   std::nullopt},
        ButtonCase{"ConfirmGivingUp",
                   {"以下のものが獲得できませんが\n本当に諦めますか？", "", {}, {kLive, kLive}},
                   true,
                   0},
        ButtonCase{"ConfirmAReadySkill",
                   {"", "【Blaze】\nを発動しますか？\n \n充電率 100 %", {}, {kLive, kLive}},
                   false,
                   0},
        ButtonCase{"CancelASkillStillCharging", {"", "充電率 40 %", {}, {kDead, kLive}}, false, 1},
        ButtonCase{"CloseAMemberThatCannotUseItsSkill",
                   {"", "このキャラはスキルを使えません。", {}, {kLive}},
                   false,
                   0},
        ButtonCase{"NothingWhileTheButtonsAreOff", {"", "充電率 100 %", {}, {kDead, kDead}}, false, std::nullopt}),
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
    // given (as the last calls before nativeInit), no scripted input and
    // the host's replies `replies` (JSON text of the script's member).
    void loadExample(const std::vector<std::pair<std::string, int>>& settings, const std::string& replies = "[]") {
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
        script.replies = desktop::parseHostScript("{\"replies\": " + replies + "}").replies;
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
        return battle().results.memberSkillUsed();
    }));
    EXPECT_TRUE(cutInSeen) << "the skill's cut-in played";
    EXPECT_NE(battle().skillCheckWindow, nullptr) << "the skill went through the confirmation";
    session->finish();
}

// The host's shop page answering "webview_load" after a second and a half:
// with currency bought, or with the player coming back empty-handed.
const std::string kShopSellsFive = R"([{"on": "webview_load", "after": 90, "call": ["nativeSetGMemory", 5]},
                                       {"on": "webview_load", "after": 90, "call": ["nativeReturnContinue"]}])";
const std::string kShopSellsNothing = R"([{"on": "webview_load", "after": 90, "call": ["nativeReturnContinue"]}])";
const std::string kContinueQuery = "world_no=9&stage_no=9&area_category=1.000000&g_memory=5";

TEST_F(AutoPlayerDialogTest, PaysWhileItCanThenVisitsTheShopOnceAndPaysWithWhatItBought) {
    loadExample({{"nativeSetGMemory", 5}, {"nativeSetConsumeGmemory", 5}, {"nativeSetStartHP", 50}}, kShopSellsFive);
    start();
    ASSERT_TRUE(playUntil([&] { return !sent("useGmemory").empty(); })) << "the party never fell";
    EXPECT_TRUE(sent("webview_load").empty()) << "no shop while the player can pay";
    ASSERT_TRUE(playUntil([&] { return !battle().phase.gameOverStepSchedule.on; }));
    EXPECT_EQ(battle().playerStatus->hp, battle().playerStatus->hpMax) << "the party is restored";

    // The second fall: nothing left, so the player buys in the shop and pays with it.
    ASSERT_TRUE(playUntil([&] { return battle().phase.battlePhase == phase::kEnemySkillTime; }));
    battle().playerStatus->setHP(0);
    ASSERT_TRUE(playUntil([&] { return sent("useGmemory").size() == 2; }));
    EXPECT_EQ(sent("webview_load"), std::vector<std::string>{"[domain]shop/index"});
    EXPECT_EQ(sent("useGmemory"), (std::vector<std::string>{kContinueQuery, kContinueQuery}));
    ASSERT_TRUE(playUntil([&] { return !battle().phase.gameOverStepSchedule.on; }));

    // The third fall (by the enemies' hand or ours): the shop was tried once
    // in this battle, so the player gives up.
    playUntil([&] {
        if (battle().phase.battlePhase == phase::kEnemySkillTime && battle().playerStatus->hp > 0)
            battle().playerStatus->setHP(0);
        return false;
    });
    ASSERT_TRUE(session->ended()) << "stopped at frame " << session->frame();
    const std::vector<std::string> urls = sent("setResultUrl");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("battle_result=0"), std::string::npos) << urls[0];
    EXPECT_NE(urls[0].find("&count_continue=2"), std::string::npos) << urls[0];
    EXPECT_EQ(sent("webview_load").size(), 1u);
    session->finish();
}

// The frame of the first line sent with this command word, -1 for none.
int frameOf(const std::string& stream, const std::string& title) {
    const size_t at = stream.find("\"title\":\"" + title + "\"");
    if (at == std::string::npos) return -1;
    const size_t line = stream.rfind("{\"frame\":", at);
    return std::stoi(stream.substr(line + 9));
}

struct ShopCase {
    const char* name;
    std::string replies;
    // The player gives up once it is back and still short, not after waiting for a shop that never opened.
    bool backBeforeItsPatienceEnds;
};

class ShortOfCurrencyTest : public AutoPlayerDialogTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShortOfCurrencyTest, VisitsTheShopOnceAndGivesUpWhenStillShort) {
    loadExample({{"nativeSetGMemory", 0}, {"nativeSetConsumeGmemory", 5}, {"nativeSetStartHP", 50}},
                GetParam().replies);
    start();
    playUntil([] { return false; });
    ASSERT_TRUE(session->ended());
    const std::vector<std::string> urls = sent("setResultUrl");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("&count_continue=0"), std::string::npos) << urls[0];
    EXPECT_TRUE(sent("useGmemory").empty());
    EXPECT_EQ(sent("webview_load"), std::vector<std::string>{"[domain]shop/index"});
    const int patienceFrames = int(desktop::DialogPlay::kShopPatienceSeconds / desktop::kRunFrameStep);
    const int shopToEnd = frameOf(commands.str(), "setResultUrl") - frameOf(commands.str(), "webview_load");
    EXPECT_EQ(shopToEnd < patienceFrames, GetParam().backBeforeItsPatienceEnds) << shopToEnd << " frames";
    session->finish();
}

INSTANTIATE_TEST_SUITE_P(Host, ShortOfCurrencyTest,
                         ::testing::Values(ShopCase{"ComesBackEmptyHanded", kShopSellsNothing, true},
                                           ShopCase{"NoShopEverAnswers", "[]", false}),
                         [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

}  // namespace
