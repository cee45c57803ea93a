// Small sound files written by the tests: a sine as WAV and Ogg Vorbis, silence as MP3.
#pragma once

#include <string>

namespace services_test {

// Each returns false when the file cannot be written.
bool writeWavSine(const std::string& path);
bool writeOggSine(const std::string& path);
bool writeSilentMp3(const std::string& path);

}  // namespace services_test
