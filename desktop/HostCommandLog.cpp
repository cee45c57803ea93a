/*
 * Turns each message-box command into one JSON line and records what it says about the current
 * battle's end and result URL.
 */
#include "desktop/HostCommandLog.h"

#include "desktop/JsonText.h"
#include "engine/base/MessageBox.h"

namespace desktop {

namespace {

std::string line(int frame, const std::string& title, const std::string& message) {
    return "{\"frame\":" + std::to_string(frame) + ",\"title\":" + jsonQuoted(title) +
           ",\"message\":" + jsonQuoted(message) + "}\n";
}

}  // namespace

HostCommandLog::HostCommandLog(std::ostream& out) : _out(out) {
    engine::MessageBox::setSink([this](const std::string& title, const std::string& message) {
        _out << line(_frame, title, message) << std::flush;
        if (title == "endActivity") _endActivitySent = true;
        if (title == "setResultUrl") _resultUrl = message;
        // The listener runs last, so it already finds the line written and the flags updated.
        if (_listener) _listener(title, _frame);
    });
}

void HostCommandLog::startBattle() {
    _frame = 0;
    _endActivitySent = false;
    _resultUrl.clear();
}

// The sink holds this object's address, so it must be removed before the object is gone.
HostCommandLog::~HostCommandLog() { engine::MessageBox::setSink(nullptr); }

}  // namespace desktop
