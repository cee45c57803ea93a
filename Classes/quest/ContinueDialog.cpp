// The way out of the game over step: the continue dialog (pay, or buy in the
// host's shop), the return from the shop, and the give-up confirmation with
// its way back and its end of the battle.
#include <string>

#include "combat/CharaSprite.h"
#include "engine/base/FormattedText.h"
#include "engine/scene/Menu.h"
#include "host/HostChannel.h"
#include "host/HostGlobals.h"
#include "presentation/OutlinedLabel.h"
#include "presentation/Sound.h"
#include "presentation/WindowSprite.h"
#include "quest/DialogParts.h"
#include "quest/QuestBattle.h"

namespace {

// Game over steps that the dialogs lead to.
constexpr int kOfferContinueStep = 2;
constexpr int kWaitingForButton = 3;
constexpr int kContinuePaidStep = 10;

constexpr int kDecideEffect = 16;
constexpr int kCancelEffect = 17;
constexpr const char* kGameOverBanner = "GameOver...";
constexpr const char* kContinueTitle = "コンティニュー？";
constexpr const char* kGiveUpTitle = "以下のものが獲得できませんが\n本当に諦めますか？";
const engine::Vec2 kCurrencyIconOffset{-130, -30};

// The continue bodies, filled with the price and then the amount held. With
// a member skill in the party the window shows its blinking "skill max"
// picture in the extra lines.
std::string continueBody(bool canPay, bool memberSkill) {
    const char* format =
        canPay ? (memberSkill ? "  Gメモリを%d個使用して\nコンティニューしますか？\n \n \n \n現在Gメモリは%d個あります。"
                              : "  Gメモリを%d個使用して\nコンティニューしますか？\n \n現在Gメモリは%d個あります。")
               : (memberSkill ? "  Gメモリが足りません。\nコンティニューには%dGメモリ必要です。\n購入しますか？\n \n \n \n"
                                "現在Gメモリは%d個あります。"
                              : "  Gメモリが足りません。\nコンティニューには%dGメモリ必要です。\n購入しますか？\n \n"
                                "現在Gメモリは%d個あります。");
    return engine::formattedText(format, i_Consume_Gmemory, i_Gmemory);
}

bool someMemberHasMemberSkill(const engine::Array* partyMembers) {
    for (engine::Ref* object : *partyMembers)
        if (static_cast<const CharaSprite*>(object)->memberSkill) return true;
    return false;
}

// A dialog whose closing has begun takes no more presses.
bool dialogTakesPresses(const WindowSprite* window) { return window && !window->closingMark; }

}  // namespace

void QuestBattle::offerContinue() {
    if (i_Consume_Gmemory < 0) {
        continueButton_gameover(nullptr);
        return;
    }
    const bool canPay = i_Consume_Gmemory <= i_Gmemory;
    const bool memberSkill = someMemberHasMemberSkill(partyMembers.get());
    if (dialogWindow) {
        dialogWindow->closingMark = false;
        dialogWindow->removeFromParent(true);
        dialogWindow = nullptr;
    }
    engine::Menu* pay = canPay ? dialog::buttonMenu("btn_yes.png", "btn_yes_on.png",
                                                    [this](engine::Ref* s) { continueButton_yes(s); })
                               : dialog::buttonMenu("buy.png", "buy_on.png",
                                                    [this](engine::Ref* s) { continueButton_yes(s); });
    engine::Menu* giveUp =
        dialog::buttonMenu("giveup.png", "giveup_on.png", [this](engine::Ref* s) { continueButton_no(s); });
    dialogWindow = dialog::showDialog(*this, std::string(kContinueTitle), continueBody(canPay, memberSkill), pay,
                                      giveUp, nullptr, memberSkill);
    dialogWindow->addGmemoryIcon(kCurrencyIconOffset);
    phase.gameOverStep = kWaitingForButton;
}

void QuestBattle::continueButton_yes(engine::Ref*) {
    if (!dialogTakesPresses(dialogWindow)) return;
    // A price the host turned negative while the dialog was open would pay
    // the player: no continue is offered then, as at the offer.
    if (i_Consume_Gmemory < 0) {
        continueButton_gameover(nullptr);
        return;
    }
    if (i_Gmemory < i_Consume_Gmemory) {
        if (sound) sound->Effect(kCancelEffect);
        goContinueAddCointPage();
        return;
    }
    if (sound) sound->Effect(kDecideEffect);
    dialogWindow->closeAction();
    dialogWindow->closingMark = true;
    phase.gameOverTimer = 0;
    phase.gameOverStep = kContinuePaidStep;
    setGameOverStepSchedule(true);
    results.continueCount += 1;
}

void QuestBattle::goContinueAddCointPage() { host::send(host::command::kWebviewLoad, host::argument::kShopPage); }

void QuestBattle::continueButton_no(engine::Ref*) {
    if (!dialogTakesPresses(dialogWindow)) return;
    if (sound) sound->Effect(kCancelEffect);
    engine::Menu* yes =
        dialog::buttonMenu("btn_yes.png", "btn_yes_on.png", [this](engine::Ref* s) { continueButton_gameover(s); });
    engine::Menu* no =
        dialog::buttonMenu("btn_no.png", "btn_no_on.png", [this](engine::Ref* s) { continueButton_remind(s); });
    dialogWindow->removeFromParent(true);
    dialogWindow = dialog::showDialog(*this, std::string(kGiveUpTitle), dialog::gainsText(*this), yes, no,
                                      getDropAvatarSpritesNode(drops.get()), false);
}

void QuestBattle::continueButton_remind(engine::Ref*) {
    if (sound) sound->Effect(kCancelEffect);
    phase.gameOverTimer = 0;
    phase.gameOverStep = kOfferContinueStep;
    setGameOverStepSchedule(true);
}

void QuestBattle::continueButton_gameover(engine::Ref*) {
    if (sound) sound->Effect(kDecideEffect);
    if (dialogWindow) dialogWindow->closeAction();
    setGameOverStepSchedule(false);
    if (hud.bannerLabel) hud.bannerLabel->setString(kGameOverBanner);
    gameEnd();
    endMessage(0);
}

void QuestBattle::returnContinueAddCointPage() {
    // The shop is reached only from the continue dialog; a return at any other
    // time must not start a game over.
    if (!phase.gameOverStepSchedule.on || phase.gameOverStep != kWaitingForButton) return;
    if (sound) sound->Effect(kDecideEffect);
    if (dialogWindow) {
        dialogWindow->closeAction();
        dialogWindow->closingMark = true;
    }
    phase.gameOverTimer = 0;
    phase.gameOverStep = kOfferContinueStep;
    setGameOverStepSchedule(true);
}
