// Writes pack files through a temporary file beside the target that is renamed
// into place once complete, so an interrupted run never leaves a half-written
// file that looks up to date.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace assetgen {

// Makes the target's folder, calls `write` with the temporary path and moves
// the result into place. Throws GenerationError (or what `write` throws) and
// then leaves no temporary behind.
void writeThroughTemporary(const std::filesystem::path& target,
                           const std::function<void(const std::filesystem::path&)>& write);

void writeBytes(const std::filesystem::path& target, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
