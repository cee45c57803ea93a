// The progress bar of a long run on standard error: battles done, battles
// per second and the time left, redrawn in place. It shows only when
// standard error is a terminal, so that logs and pipes get none of it.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

namespace desktop {

class ProgressBar {
public:
    ProgressBar(std::ostream& err, size_t total, bool shown);
    // `done` of the total are done.
    void update(size_t done);
    // Clears the bar.
    void finish();

private:
    std::ostream& _err;
    size_t _total;
    bool _shown;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point _drawn{};
};

}  // namespace desktop
