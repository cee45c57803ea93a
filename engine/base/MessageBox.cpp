/*
 * Passes each message to one process-wide sink and, while recording is on, also keeps a copy in a
 * process-wide list.
 */
#include "engine/base/MessageBox.h"

namespace engine {

namespace {
MessageBox::Sink& sink() {
    static MessageBox::Sink s;
    return s;
}
std::vector<MessageBox::Entry>& log() {
    static std::vector<MessageBox::Entry> entries;
    return entries;
}
bool recording = false;
}  // namespace

void MessageBox::setSink(Sink s) { sink() = std::move(s); }

void MessageBox::setRecording(bool on) { recording = on; }

void MessageBox::show(const std::string& message, const std::string& title) {
    // Recorded before the sink runs, so a sink that reads the record finds its own message there.
    if (recording) log().push_back({title, message});
    if (sink()) sink()(title, message);
}

const std::vector<MessageBox::Entry>& MessageBox::recorded() { return log(); }

void MessageBox::clearRecorded() { log().clear(); }

}  // namespace engine
