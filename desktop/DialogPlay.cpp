#include "desktop/DialogPlay.h"

namespace desktop {

namespace {

// The continue dialog's body when the currency held is short of the price.
constexpr const char* kCurrencyShortText = "Gメモリが足りません";

constexpr size_t kFirstButton = 0;
constexpr size_t kSecondButton = 1;

std::string describe(engine::Vec2 point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

}  // namespace

std::optional<size_t> chooseButton(const OpenWindow& window) {
    const auto pressable = [&window](size_t index) {
        return index < window.buttons.size() && window.buttons[index].pressable;
    };
    if (window.body.find(kCurrencyShortText) != std::string::npos)
        return pressable(kSecondButton) ? std::optional<size_t>(kSecondButton) : std::nullopt;
    if (pressable(kFirstButton)) return kFirstButton;
    if (pressable(kSecondButton)) return kSecondButton;
    return std::nullopt;
}

std::optional<engine::Vec2> DialogPlay::tapBeforeFrame(double elapsed, bool fieldLive,
                                                       const std::function<double()>& reaction) {
    _sincePress += elapsed;
    _sinceWindowPress += elapsed;
    const DialogView view = readDialogs();
    _showing = view.windowShowing;

    std::optional<engine::Vec2> target;
    std::string sight;
    if (view.window) {
        if (std::optional<size_t> button = chooseButton(*view.window)) {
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
    if (sight != _sight) {
        _sight = sight;
        _seenSeconds = 0;
        _reaction = reaction();
    } else {
        _seenSeconds += elapsed;
    }
    if (_seenSeconds < _reaction || _sincePress < kRetrySeconds) return std::nullopt;
    _sincePress = 0;
    if (view.window) _sinceWindowPress = 0;
    return target;
}

}  // namespace desktop
