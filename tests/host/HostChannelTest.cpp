// The host command channel: command word as title, argument as message.
#include "HostTest.h"
#include "host/HostChannel.h"

namespace host_test {
namespace {

using HostChannelTest = HostTest;

// Flattens the recorded boxes into pairs, in the order sent, so that a test can compare the whole
// list at once. The fixture clears the record before each test.
std::vector<std::pair<std::string, std::string>> sent() {
    std::vector<std::pair<std::string, std::string>> commands;
    for (const auto& entry : engine::MessageBox::recorded()) commands.emplace_back(entry.title, entry.message);
    return commands;
}

TEST_F(HostChannelTest, CommandsReachTheSinkAsTitleAndMessage) {
    std::vector<std::pair<std::string, std::string>> received;
    // The sink captures a local by reference, so it must be removed before the test returns;
    // otherwise a later command would write to a dead vector.
    engine::MessageBox::setSink([&](const std::string& title, const std::string& message) {
        received.emplace_back(title, message);
    });
    host::send(host::command::kSetDispatchFlag, host::argument::kDispatchOff);
    host::appendBattleLog(host::touchesBeganLine(320, 500));
    engine::MessageBox::setSink(nullptr);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"setDispatchFlag", "false"}, {"battleLogAppend", "[TouchesBegan](320,500)"}};
    // The same two commands are expected from the sink and from the record: having a sink does not
    // stop recording.
    EXPECT_EQ(received, expected);
    EXPECT_EQ(sent(), expected);
}

TEST_F(HostChannelTest, WithRecordingOffCommandsReachTheSinkAndAreNotKept) {
    int received = 0;
    engine::MessageBox::setSink([&](const std::string&, const std::string&) { ++received; });
    engine::MessageBox::setRecording(false);
    host::appendBattleLog(host::touchesBeganLine(320, 500));
    // Recording is a shared setting, so it is switched on again before the checks; later tests
    // that read sent() depend on it.
    engine::MessageBox::setRecording(true);
    engine::MessageBox::setSink(nullptr);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(sent().empty());
}

TEST_F(HostChannelTest, ErrorDialogCarriesTheCodeAfterThePrefix) {
    // The code is joined straight to the title's prefix, sign included: 204 ends the title as
    // "204" and -5 as "-5". The message is the same for both.
    host::showErrorCode(204);
    host::showErrorCode(-5);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"エラーコード204", "エラーが発生しました。OKを押下してください。"},
        {"エラーコード-5", "エラーが発生しました。OKを押下してください。"}};
    EXPECT_EQ(sent(), expected);
}

TEST_F(HostChannelTest, LogLinesAndTheAssertMessageAreFilledIn) {
    // Coordinates are written as given, so -1 is neither clamped nor dropped.
    EXPECT_EQ(host::touchesEndedLine(-1, 959), "[TouchesEnded](-1,959)");
    EXPECT_EQ(host::enemyDamageLine("enemy_101.png", 1234), "[EnemyDamage]enemy_101.png << 1234");
    EXPECT_EQ(host::nextStageLine(3), "[NextStage]Memory=[mem] partycount=3");
    // The "%25" must come through unchanged, which shows that the URL is inserted as plain text
    // and not read as a format.
    EXPECT_EQ(host::resultUrlLine("[domain]/battleResult/update?a=%25"), "[ResultURL][domain]/battleResult/update?a=%25");

    host::reportAssertError("WebImage.cpp", "load", 42);
    // The list holds just the assert report, so the line builders called above only return text
    // and send nothing themselves.
    EXPECT_EQ(sent(), (std::vector<std::pair<std::string, std::string>>{
                          {"Assert error", "WebImage.cpp function:load line:42"}}));
}

}  // namespace
}  // namespace host_test
