/*
 * Fills the header's patterns and passes commands, log lines and error dialogs to the engine's
 * message box through send(), the one way out of this code. The functions ending in Line just
 * return text, which the caller still has to send.
 */
#include "host/HostChannel.h"

#include "engine/base/FormattedText.h"
#include "engine/base/MessageBox.h"

namespace host {

using engine::formattedText;

void send(const std::string& commandWord, const std::string& argument) {
    // The message comes first and the title second, the reverse of send()'s own order; swapped,
    // the host would find the argument where it expects the command word.
    engine::MessageBox::show(argument, commandWord);
}

void appendBattleLog(const std::string& line) { send(command::kBattleLogAppend, line); }

std::string errorCodeTitle(int code) { return formattedText(kErrorCodeTitleFormat, code); }

// The filled title takes the command word's place: code 12 gives the title "エラーコード12".
void showErrorCode(int code) { send(errorCodeTitle(code), kErrorMessage); }

void reportAssertError(const char* file, const char* function, int line) {
    send(command::kAssertError, formattedText(kAssertMessageFormat, file, function, line));
}

std::string touchesBeganLine(int x, int y) { return formattedText(logline::kTouchesBegan, x, y); }

std::string touchesEndedLine(int x, int y) { return formattedText(logline::kTouchesEnded, x, y); }

std::string enemyDamageLine(const std::string& pictureFile, int damage) {
    return formattedText(logline::kEnemyDamage, pictureFile.c_str(), damage);
}

std::string nextStageLine(int stageCounter) { return formattedText(logline::kNextStage, stageCounter); }

std::string resultUrlLine(const std::string& url) { return formattedText(logline::kResultUrl, url.c_str()); }

}  // namespace host
