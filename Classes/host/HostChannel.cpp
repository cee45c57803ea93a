#include "host/HostChannel.h"

#include <cstdio>

#include "engine/base/MessageBox.h"

namespace host {

namespace {
// printf into a std::string of exactly the needed length.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    int length = std::snprintf(nullptr, 0, pattern, args...);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}
}  // namespace

void send(const std::string& commandWord, const std::string& argument) {
    engine::MessageBox::show(argument, commandWord);
}

void appendBattleLog(const std::string& line) { send(command::kBattleLogAppend, line); }

std::string errorCodeTitle(int code) { return format(kErrorCodeTitleFormat, code); }

void showErrorCode(int code) { send(errorCodeTitle(code), kErrorMessage); }

void reportAssertError(const char* file, const char* function, int line) {
    send(command::kAssertError, format(kAssertMessageFormat, file, function, line));
}

std::string touchesBeganLine(int x, int y) { return format(logline::kTouchesBegan, x, y); }

std::string touchesEndedLine(int x, int y) { return format(logline::kTouchesEnded, x, y); }

std::string enemyDamageLine(const std::string& pictureFile, int damage) {
    return format(logline::kEnemyDamage, pictureFile.c_str(), damage);
}

std::string nextStageLine(int stageCounter) { return format(logline::kNextStage, stageCounter); }

std::string resultUrlLine(const std::string& url) { return format(logline::kResultUrl, url.c_str()); }

}  // namespace host
