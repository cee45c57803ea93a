/*
 * Passes a touch straight to the entry point for its phase, with id and coordinates unchanged.
 */
#include "desktop/Touches.h"

#include "host/EntryPoints.h"

namespace desktop {

void sendTouch(const Touch& touch) {
    // A new phase needs its own case, or its touches are dropped.
    switch (touch.phase) {
    case Touch::Phase::Began: nativeTouchesBegin(touch.id, touch.x, touch.y); break;
    case Touch::Phase::Moved: nativeTouchesMove(touch.id, touch.x, touch.y); break;
    case Touch::Phase::Ended: nativeTouchesEnd(touch.id, touch.x, touch.y); break;
    case Touch::Phase::Cancelled: nativeTouchesCancel(touch.id, touch.x, touch.y); break;
    }
}

}  // namespace desktop
