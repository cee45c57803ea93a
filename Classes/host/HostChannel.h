// The host command channel: a message-box request whose title is a command
// word and whose message is the argument. Fire and forget; the host answers,
// where it answers at all, through entry points.
#pragma once

#include <string>

namespace host {

namespace command {
inline constexpr const char* kSetDispatchFlag = "setDispatchFlag";
inline constexpr const char* kSetResultUrl = "setResultUrl";
inline constexpr const char* kEndActivity = "endActivity";
inline constexpr const char* kBattleLogAppend = "battleLogAppend";
inline constexpr const char* kLoadingViewEnd = "LoadingViewEnd";
inline constexpr const char* kUseGmemory = "useGmemory";
inline constexpr const char* kWebviewLoad = "webview_load";
inline constexpr const char* kAssertError = "Assert error";
}  // namespace command

namespace argument {
inline constexpr const char* kDispatchOn = "true";
inline constexpr const char* kDispatchOff = "false";
inline constexpr const char* kEndActivity = "endActivity";
inline constexpr const char* kLoadingViewEnd = "LoadingViewEnd";
inline constexpr const char* kShopPage = "[domain]shop/index";
}  // namespace argument

// Error dialogs: the title carries the code, the message is always the same.
inline constexpr const char* kErrorCodeTitleFormat = "エラーコード%d";
inline constexpr const char* kEnemyPartyTurnErrorTitle = "エラー203";
inline constexpr const char* kErrorMessage = "エラーが発生しました。OKを押下してください。";
// Message of "Assert error": source file, function, line.
inline constexpr const char* kAssertMessageFormat = "%s function:%s line:%d";

// Battle log line formats (the argument of "battleLogAppend").
namespace logline {
inline constexpr const char* kTouchesBegan = "[TouchesBegan](%d,%d)";
inline constexpr const char* kTouchesEnded = "[TouchesEnded](%d,%d)";
inline constexpr const char* kEnemyDamage = "[EnemyDamage]%s << %d";
inline constexpr const char* kNextStage = "[NextStage]Memory=[mem] partycount=%d";
inline constexpr const char* kResultUrl = "[ResultURL]%s";
}  // namespace logline

// Sends one command to the host.
void send(const std::string& commandWord, const std::string& argument);
// Sends one battle log line.
void appendBattleLog(const std::string& line);
// Shows the error dialog "エラーコード<code>".
void showErrorCode(int code);
// The title of the error dialog for `code`.
std::string errorCodeTitle(int code);
// Sends "Assert error" naming where an argument check failed.
void reportAssertError(const char* file, const char* function, int line);

// The battle log lines, filled in.
std::string touchesBeganLine(int x, int y);
std::string touchesEndedLine(int x, int y);
std::string enemyDamageLine(const std::string& pictureFile, int damage);
std::string nextStageLine(int stageCounter);
std::string resultUrlLine(const std::string& url);

}  // namespace host
