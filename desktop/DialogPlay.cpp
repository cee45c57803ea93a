/*
 * Decides before each frame whether to tap a dialog button or a member with a ready skill, and
 * holds the tap back until the same sight has been in view for a drawn reaction time. A wait for
 * the shop comes first, then an open window, then a skill. All waiting is summed from the elapsed
 * times passed in.
 */
#include "desktop/DialogPlay.h"

namespace desktop {

namespace {

// The continue dialog's body when the currency held is short of the price.
constexpr const char* kCurrencyShortText = "Gメモリが足りません";

constexpr size_t kFirstButton = 0;
constexpr size_t kSecondButton = 1;

std::string describe(engine::Vec2 point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

// The continue dialog that offers the shop (its first button, buy) in place of paying.
bool currencyShort(const OpenWindow& window) { return window.body.find(kCurrencyShortText) != std::string::npos; }

}  // namespace

std::optional<size_t> chooseButton(const OpenWindow& window, bool shopVisited) {
    const auto pressable = [&window](size_t index) {
        return index < window.buttons.size() && window.buttons[index].pressable;
    };
    if (currencyShort(window)) {
        // If the wanted button cannot be pressed the answer is none, not the other button.
        const size_t button = shopVisited ? kSecondButton : kFirstButton;
        return pressable(button) ? std::optional<size_t>(button) : std::nullopt;
    }
    if (pressable(kFirstButton)) return kFirstButton;
    if (pressable(kSecondButton)) return kSecondButton;
    return std::nullopt;
}

bool DialogPlay::awayInShop(const DialogView& view, double elapsed) {
    if (!_inShop) return false;
    // Coming back from the shop closes the dialog, and the battle builds it afresh.
    if (!view.window) {
        _inShop.reset();
        return false;
    }
    *_inShop += elapsed;
    if (*_inShop < kShopPatienceSeconds) return true;
    // The wait is over but the dialog still stands; with _shopVisited set, chooseButton now picks
    // the second button.
    _inShop.reset();
    return false;
}

std::optional<engine::Vec2> DialogPlay::tapBeforeFrame(double elapsed, bool fieldLive,
                                                       const std::function<double()>& reaction) {
    _sincePress += elapsed;
    _sinceWindowPress += elapsed;
    const DialogView view = readDialogs();
    _showing = view.windowShowing;
    if (awayInShop(view, elapsed)) {
        // Forgetting the sight makes the player react afresh to what it finds afterwards.
        _sight.clear();
        return std::nullopt;
    }

    std::optional<engine::Vec2> target;
    std::optional<size_t> button;
    std::string sight;
    if (view.window) {
        button = chooseButton(*view.window, _shopVisited);
        if (button) {
            target = view.window->buttons[*button].point;
            sight = "window " + view.window->title + "\n" + view.window->body + "\n" + describe(view.window->position);
        }
    } else if (!view.windowShowing && fieldLive && !view.readySkills.empty() &&
               _sinceWindowPress >= kWatchAfterWindowSeconds) {
        target = view.readySkills.front();
        sight = "skill " + describe(*target);
    }
    if (!target) {
        _sight.clear();
        return std::nullopt;
    }
    // The reaction is drawn once per sight. Texts and position are part of it, so a changed or
    // moved window starts the wait again.
    if (sight != _sight) {
        _sight = sight;
        _seenSeconds = 0;
        _reaction = reaction();
    } else {
        _seenSeconds += elapsed;
    }
    // After a press without effect the reaction time is already spent, so only kRetrySeconds
    // delays the next try.
    if (_seenSeconds < _reaction || _sincePress < kRetrySeconds) return std::nullopt;
    _sincePress = 0;
    if (view.window) {
        _sinceWindowPress = 0;
        if (currencyShort(*view.window) && *button == kFirstButton) {
            // Never set back, so one DialogPlay presses buy once.
            _shopVisited = true;
            _inShop = 0.0;
        }
    }
    return target;
}

}  // namespace desktop
