/*
 * Redraws one terminal line in place, with the rate averaged since construction and the time left
 * worked out from it.
 */
#include "desktop/ProgressBar.h"

#include <cstdio>
#include <string>

namespace desktop {

namespace {

constexpr int kBarWidth = 30;
// Redrawing more often than this would only flicker.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

ProgressBar::ProgressBar(std::ostream& err, size_t total, bool shown) : _err(err), _total(total), _shown(shown) {}

void ProgressBar::update(size_t done) {
    if (!_shown || _total == 0) return;
    const auto now = std::chrono::steady_clock::now();
    // The final update skips the throttle, so the full bar is drawn.
    if (done < _total && now - _drawn < kRedrawInterval) return;
    _drawn = now;
    const double seconds = std::chrono::duration<double>(now - _start).count();
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    // Multiplying first keeps the whole-number division useful: 7 of 20 gives 210 / 20 = 10 marks.
    // `done` must not exceed the total, or the dot count below turns negative.
    const int filled = static_cast<int>(kBarWidth * done / _total);
    char text[160];
    // The trailing erase removes what a longer previous line left.
    std::snprintf(text, sizeof text, "\r[%s%s] %zu/%zu battles, %.1f per second, %.0f s left\033[K",
                  std::string(static_cast<size_t>(filled), '#').c_str(),
                  std::string(static_cast<size_t>(kBarWidth - filled), '.').c_str(), done, _total, rate,
                  rate > 0 ? double(_total - done) / rate : 0.0);
    _err << text << std::flush;
}

void ProgressBar::finish() {
    if (_shown) _err << "\r\033[K" << std::flush;
}

}  // namespace desktop
