// The drawing backends and the desktop window, behind an interface free of SDL.
#pragma once

#include <memory>
#include <string>

#include "engine/core/RenderBackend.h"

namespace engine {

// Draws nothing; textures are accepted and never read.
std::unique_ptr<RenderBackend> createNullBackend(int width = 640, int height = 960);

// Whether a GL context is current on the calling thread (the host's, when
// it calls nativeInit from its renderer).
bool isGlContextCurrent();
// Draws with GL ES 2 into the context current on the calling thread, which
// the caller keeps current for every frame (see GlesRenderBackend.h); the
// surface is width x height pixels when the context has no surface to ask.
// Null, with a warning, when no context is current.
std::unique_ptr<RenderBackend> createGlesBackend(int width, int height);
// Whether `backend` is one that createGlesBackend made: it draws into the
// host's context, not into one of its own.
bool drawsIntoHostContext(const RenderBackend& backend);

// Draws into an offscreen picture of width x height pixels that readPixels
// returns: the GL ES 2 backend on an EGL pbuffer of its own where GL ES 2 is
// available (Mesa's software rasteriser works headless), else SDL's software
// renderer. Null, with a warning, when neither starts. The pbuffer's context
// is current on the calling thread whenever the backend draws.
//
// The software renderer has no subtract or reverse-subtract blending and no
// arbitrary blend factors: such draws use the nearest fixed SDL mode of the
// same blend function with the add equation (see SdlRenderBackend.cpp).
std::unique_ptr<RenderBackend> createOffscreenBackend(int width, int height);
// Always SDL's software renderer (hosts without GL, and tests of its fallbacks).
std::unique_ptr<RenderBackend> createSoftwareOffscreenBackend(int width, int height);
// An offscreen picture for headless runs that draw few frames: each frame is
// drawn by SDL's software renderer when its fixed modes draw every blend of
// the frame exactly (normal, additive, multiply with the add equation), else
// by the GL ES 2 backend on a pbuffer, started on first need (about 90 MiB);
// without GL such a frame is drawn approximately by the software renderer,
// with one warning. Null, with a warning, when the software renderer cannot start.
std::unique_ptr<RenderBackend> createSoftwareFirstOffscreenBackend(int width, int height);

// An event of a desktop window, in window pixels (origin top left).
struct DesktopEvent {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, Resized, Quit };
    Type type = Type::Quit;
    int touchId = 0;  // the mouse is touch 0
    float x = 0, y = 0;
    int width = 0, height = 0;  // the new size after Resized
};

// A resizable desktop window that the director draws into through the
// backend it hands out; the mouse's left button is touch 0. The backend is
// the GL ES 2 one on a GL ES 2 context of the window, current on the calling
// thread while it draws, or SDL's software renderer when no such context can
// be made. The GL ES 2 window presents each frame as it ends: reading its
// pixels back afterwards gives the frame only where the window keeps its
// back buffer (SDL's offscreen video driver does).
class DesktopWindow {
public:
    // Null, with a warning, when no window can be opened.
    static std::unique_ptr<DesktopWindow> open(const std::string& title, int width, int height);
    virtual ~DesktopWindow() = default;

    // The backend drawing into this window, handed out once (to
    // Director::setRenderBackend); later calls return null. The window stays
    // open while the backend lives.
    virtual std::unique_ptr<RenderBackend> takeBackend() = 0;
    // The next pending event; false when there is none.
    virtual bool pollEvent(DesktopEvent& event) = 0;
};

}  // namespace engine
