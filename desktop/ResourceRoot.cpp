/*
 * Looks up a default asset folder; the environment variable wins and is returned without checking
 * that the folder exists.
 */
#include "desktop/ResourceRoot.h"

#include <cstdlib>
#include <filesystem>

namespace desktop {

std::optional<std::string> defaultResourceRoot() {
    if (const char* assets = std::getenv("BATTLE_ASSETS")) return std::string(assets);
    std::error_code error;
    // Linux's link to the running program, so the working directory does not matter.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    std::filesystem::path assets = program.parent_path() / "assets";
    if (!std::filesystem::is_directory(assets, error)) return std::nullopt;
    return assets.string();
}

}  // namespace desktop
