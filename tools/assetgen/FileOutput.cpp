/*
 * Makes folders and puts finished files in place. writeBytes supplies a callback that fills the
 * temporary file, while writeThroughTemporary owns the order: folder, callback, rename, and
 * removal on failure.
 */
#include "tools/assetgen/FileOutput.h"

#include <fstream>

#include "tools/assetgen/GenerationError.h"

namespace assetgen {

namespace fs = std::filesystem;

void writeThroughTemporary(const fs::path& target, const std::function<void(const fs::path&)>& write) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error)
        throw GenerationError("cannot make the folder " + target.parent_path().string() + ": " + error.message());
    fs::path temporary = target;
    // Appended to the whole name, so the file stays in the target's folder for the rename.
    temporary += ".part";
    try {
        write(temporary);
        fs::rename(temporary, target, error);
        if (error) throw GenerationError("cannot write " + target.string() + ": " + error.message());
    } catch (...) {
        fs::remove(temporary, error);
        throw;
    }
}

void writeBytes(const fs::path& target, const std::vector<uint8_t>& bytes) {
    writeThroughTemporary(target, [&](const fs::path& temporary) {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes, so the check below also sees errors from the last buffered bytes.
        file.close();
        if (!file) throw GenerationError("cannot write " + target.string());
    });
}

}  // namespace assetgen
