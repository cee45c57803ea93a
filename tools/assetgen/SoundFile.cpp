/*
 * Renders the tone to samples, then encodes them by the file's extension: Ogg Vorbis for .ogg and
 * WAV data for any other name, both at the same sample rate.
 */
#include "tools/assetgen/SoundFile.h"

#include <array>
#include <string_view>

#include "tools/assetgen/FileNames.h"
#include "tools/assetgen/FileOutput.h"
#include "tools/assetgen/ToneSamples.h"
#include "tools/assetgen/VorbisEncoding.h"
#include "tools/assetgen/WavEncoding.h"

namespace assetgen {

void saveSound(const Tone& tone, const std::filesystem::path& path) {
    constexpr std::array<std::string_view, 1> kVorbis = {".ogg"};
    std::vector<int16_t> samples = toneSamples(tone);
    writeBytes(path, hasExtension(path.string(), kVorbis) ? oggVorbisFile(samples, kSampleRate)
                                                          : wavFile(samples, kSampleRate));
}

}  // namespace assetgen
