// The member skill confirmation: the tap on a member's box pauses the battle
// and asks whether to use its skill; confirming blinks the button, plays the
// member's cut-in with the skill's name and text and its voice, and then
// uses the skill.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "combat/CharaSprite.h"
#include "combat/SkillData.h"
#include "engine/actions/Actions.h"
#include "engine/base/FormattedText.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "host/HostGlobals.h"
#include "presentation/Sound.h"
#include "presentation/WindowSprite.h"
#include "quest/DialogParts.h"
#include "quest/GameType.h"
#include "quest/QuestBattle.h"

namespace {

constexpr int kWindowZ = 500;
const engine::Vec2 kWindowPosition{320, 480};
constexpr float kWindowMoveSeconds = 0.2f;

constexpr int kFullCharge = 100;
constexpr int kBlinkCount = 5;
constexpr float kBlinkPeriod = 0.05f;
constexpr int kDecideEffect = 16;
constexpr int kCancelEffect = 17;

// The curtain covers the field, everything above the party's status area.
const engine::Size kFieldCurtain{640, 960 - 235};
constexpr float kSkillMessageSeconds = 1.5f;
const engine::Vec2 kSkillMessagePosition{320, 240};
constexpr int kSkillVoice = 0;

constexpr const char* kCannotUseBody = "このキャラはスキルを使えません。";

// The power as the window writes it, truncated; a power beyond the 64-bit
// range (which a plain conversion leaves undefined) shows the largest value.
long long wholePower(double power) {
    // 2^63 is exact as a double, while the largest 64-bit value is not, so this comparison catches
    // each power too big to convert. For example, 9.3e18 shows 9223372036854775807. The caller
    // passes only powers of at least 1, so negative and not-a-number values do not get here.
    constexpr double kBeyondRange = 0x1p63;
    return power >= kBeyondRange ? std::numeric_limits<long long>::max() : static_cast<long long>(power);
}

// Gives null for a missing party or an index outside it, so callers test the result instead of the
// index.
CharaSprite* memberAt(const engine::Array* party, int index) {
    if (!party || index < 0 || static_cast<size_t>(index) >= party->count()) return nullptr;
    return party->at<CharaSprite>(static_cast<size_t>(index));
}

}  // namespace

void QuestBattle::start_SkillUseCheck(int memberIndex) {
    CharaSprite* member = memberAt(partyMembers.get(), memberIndex);
    if (!member) return;
    // The later steps look the member up again by this index and hold no pointer across the blink
    // and the cut-in.
    skillCheckIndex = memberIndex;

    bool ready = false;
    bool cancellable = false;
    std::string body;
    if (member->skillStopCount == 0 && member->memberSkill) {
        ready = member->skillCount >= 1;
        // A gauge of 73.9 shows 73. A ready skill shows 100 whatever its gauge holds, and a gauge
        // above 100 is capped.
        const int charge =
            ready ? kFullCharge : std::min(static_cast<int>(std::floor(member->skillGauge)), kFullCharge);
        body = engine::formattedText("【%s】\n%s\n \nを発動しますか？\n \n充電率 %d %%",
                                     member->memberSkill->getSkillName().c_str(),
                                     member->memberSkill->getSkillText().c_str(), charge);
        cancellable = true;
    } else {
        // In the tutorial a tap on such a member opens no window and sets no pause.
        if (i_game_Type == game_type::kTutorial) return;
        body = kCannotUseBody;
    }
    // The text so far goes in as an argument, not as the format, because it can already hold a
    // percent sign from the charge line. A power below 1 adds no line.
    if (member->power >= 1)
        body = engine::formattedText("%s \n \n 攻撃力 :: %lld ", body.c_str(), wholePower(member->power));

    // A skill that is still charging shows a disabled confirm button; a member
    // that cannot use its skill gets an enabled one that closes the window.
    auto* confirm = engine::MenuItemImage::create(
        "btn_yes.png", "btn_yes_on.png", ready ? "btn_yes_on.png" : "btn_yes_off.png",
        ready ? engine::MenuItem::Callback([this](engine::Ref* s) { enter_SkillUseCheck(s); })
              : engine::MenuItem::Callback([this](engine::Ref* s) { cancel_SkillUseCheck(s); }));
    if (cancellable && !ready) confirm->setEnabled(false);
    // Stays null for a member that cannot use its skill: that window has one button, and
    // cancel_SkillUseCheck allows for the missing menu.
    engine::Menu* cancelMenu = nullptr;
    if (cancellable)
        cancelMenu =
            dialog::buttonMenu("btn_no.png", "btn_no_on.png", [this](engine::Ref* s) { cancel_SkillUseCheck(s); });

    // A window left from an earlier tap has to go before the pointer is overwritten, or it would
    // stay on the layer with nothing here referring to it.
    if (skillCheckWindow) skillCheckWindow->removeFromParent(true);
    skillCheckWindow = WindowSprite::create();
    skillCheckWindow->getWindowSprite(std::nullopt, body, dialog::buttonMenu(confirm), cancelMenu, nullptr, false);
    addChild(skillCheckWindow, kWindowZ);
    // MoveTo starts from the node's current position, so the window must be placed on the member
    // first to travel from there.
    skillCheckWindow->setPosition(member->getPosition());
    skillCheckWindow->runAction(engine::MoveTo::create(kWindowMoveSeconds, kWindowPosition));
    skillCheckWindow->openAction(false);
    // Both ways out lift this pause: cancel_SkillUseCheck at once, enter_skillCheckCutInEnd after
    // the cut-in.
    setPauseFlag(true);
}

void QuestBattle::enter_SkillUseCheck(engine::Ref* sender) {
    if (!skillCheckWindow || !skillCheckWindow->firstMenu || !skillCheckWindow->firstMenu->isEnabled() ||
        turn.attackActive)
        return;
    // Blocks a second confirmation during the blink and the cut-in, and makes doTapPhase hold its
    // clock at zero. enter_skillCheckCutInEnd clears it.
    turn.attackActive = true;
    skillCheckWindow->btnAllEnabled(false);
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender)) {
        // The next step hangs on the end of the blink sequence; a sender that is no menu item
        // cannot blink and goes on at once.
        button->runAction(engine::Sequence::create(
            engine::Repeat::create(WindowSprite::btnOnOffAction(button, kBlinkPeriod), kBlinkCount),
            engine::CallFunc::create([this, button] { enter_skillCheckAnimeEnd(button); })));
    } else {
        enter_skillCheckAnimeEnd(sender);
    }
    if (sound) sound->Effect(kDecideEffect);
}

void QuestBattle::cancel_SkillUseCheck(engine::Ref*) {
    if (!skillCheckWindow) return;
    // Only a cancel menu that exists and is disabled stops the tap. The one-button window has none
    // and closes through here from its confirm button.
    if (skillCheckWindow->secondMenu && !skillCheckWindow->secondMenu->isEnabled()) return;
    if (sound) sound->Effect(kCancelEffect);
    skillCheckWindow->closeAction();
    setPauseFlag(false);
}

void QuestBattle::enter_skillCheckAnimeEnd(engine::Ref*) {
    CharaSprite* member = memberAt(partyMembers.get(), skillCheckIndex);
    if (skillCheckWindow) skillCheckWindow->closeAction();
    blackOutEnabled(true, kFieldCurtain);
    // With no member there is no cut-in to call the last step, so it is called directly; otherwise
    // the curtain, the pause and attackActive would stay on.
    if (!member) {
        enter_skillCheckCutInEnd(nullptr);
        return;
    }
    setCutIn({CharaSprite::getEnemyFileName(member->element, member->cardId, false)}, false,
             [this] { enter_skillCheckCutInEnd(nullptr); });
    SkillData* skill = member->memberSkill;
    // The text appears only for a skill listed in memberSkills and not yet active. The cut-in and
    // the call to skillUseAtChara do not depend on this test.
    if (skill && memberSkills->containsObject(skill) && !skill->active)
        setMessage(engine::formattedText("【発動】%s\n%s", skill->getSkillName().c_str(), skill->getSkillText().c_str()),
                   kSkillMessageSeconds, kSkillMessagePosition);
    if (member->voiceId >= 0 && sound) sound->Effect_DL(Sound::_voiceUrl(member->voiceId, kSkillVoice));
}

// Undoes the pause, the curtain and attackActive before looking at the member, so the battle
// resumes even when there is no skill to use. The skill itself comes last, when the battle is no
// longer held.
void QuestBattle::enter_skillCheckCutInEnd(engine::Ref*) {
    setPauseFlag(false);
    blackOutEnabled(false, kFieldCurtain);
    turn.attackActive = false;
    CharaSprite* member = memberAt(partyMembers.get(), skillCheckIndex);
    if (member && member->memberSkill) skillUseAtChara(member);
}
