// Audio backends that need SDL, made without including SDL.
#pragma once

#include <memory>
#include <string>

#include "engine/core/AudioBackend.h"

namespace engine {

// SDL2_mixer: effects decoded once and cached by path, music streamed. The
// audio device is opened on the first request that needs it; when it cannot
// be opened (a machine without a sound device needs SDL_AUDIODRIVER=dummy)
// the failure is logged once and nothing plays.
std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend();

// Whether SDL2_mixer on this machine decodes the format (its decoder name:
// "WAVE", "OGG" or "MP3", the formats the backend starts) both as an effect
// and as music. False when no audio device can be opened.
bool sdlMixerCanDecode(const std::string& decoder);

}  // namespace engine
