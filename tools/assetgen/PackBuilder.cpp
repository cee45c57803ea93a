/*
 * Makes the pack folder match a list of assets and remakes only what is stale, judged by comparing
 * modification times. Stale pictures are painted, sounds synthesised and fonts copied, while the
 * names of all assets are gathered in a set. That set is then held against the index of the
 * previous run, which has to be read for the removals before the new one overwrites it. An
 * exception while an asset is being made leaves the old index in place.
 */
#include "tools/assetgen/PackBuilder.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "tools/assetgen/FileOutput.h"
#include "tools/assetgen/GenerationError.h"
#include "tools/assetgen/LabelFont.h"
#include "tools/assetgen/PackIndex.h"
#include "tools/assetgen/PictureFile.h"
#include "tools/assetgen/PicturePainter.h"
#include "tools/assetgen/SoundFile.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// A time that cannot be read counts as the latest possible one, so an asset with a missing input
// is never up to date and is made again.
fs::file_time_type modified(const fs::path& path) {
    std::error_code error;
    fs::file_time_type time = fs::last_write_time(path, error);
    return error ? fs::file_time_type::max() : time;
}

fs::file_time_type newestInput(const PackAsset& asset, const PackSources& sources) {
    fs::file_time_type newest = sources.toolTime;
    for (const SourceLocation& where : asset.declaredAt) newest = std::max(newest, modified(where.file));
    if (asset.kind == AssetKind::Font) newest = std::max(newest, modified(sources.japaneseFont));
    return newest;
}

bool isUpToDate(const fs::path& target, const PackAsset& asset, const PackSources& sources) {
    std::error_code error;
    fs::file_time_type written = fs::last_write_time(target, error);
    // Equal times count as stale, because a file written in the same clock tick as a manifest
    // change may predate that change.
    return !error && written > newestInput(asset, sources);
}

void copyFont(const fs::path& source, const fs::path& target) {
    writeThroughTemporary(target, [&](const fs::path& temporary) {
        std::error_code error;
        fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
        if (error) throw GenerationError("cannot copy the font " + source.string() + " to " + target.string() + ": " +
                                         error.message());
    });
}

// Only plain relative names inside the pack are ever removed, whatever the
// index file holds.
bool isInsidePack(const std::string& name) {
    // Whole path parts are compared, so "a/../b" is refused while "a..b.png" passes. An absolute
    // path has to be refused as well, since joining it with `/` would replace the pack folder
    // altogether.
    fs::path path(name);
    return path.is_relative() && std::none_of(path.begin(), path.end(), [](const fs::path& part) {
               return part == ".." || part == ".";
           });
}

int removeUndeclared(const fs::path& packFolder, const std::set<std::string>& declared) {
    int removed = 0;
    for (const std::string& name : readPackIndex(packFolder)) {
        if (declared.contains(name) || !isInsidePack(name)) continue;
        std::error_code error;
        // The regular-file test keeps folders out, as `remove` would also delete an empty one. A
        // file that is already gone fails the test and is not counted.
        if (fs::is_regular_file(packFolder / name, error) && fs::remove(packFolder / name, error)) ++removed;
    }
    return removed;
}

}  // namespace

PackReport buildPack(const std::vector<PackAsset>& assets, const fs::path& packFolder, const PackSources& sources) {
    PackReport report;
    // Built for the first stale picture and shared by the later ones, so a run that paints nothing
    // never constructs it.
    std::optional<LabelFont> labels;
    std::set<std::string> declared;
    for (const PackAsset& asset : assets) {
        // Recorded before the time check, so that files left as they are also escape the removal
        // and stay in the index.
        declared.insert(asset.name);
        const fs::path target = packFolder / asset.name;
        if (isUpToDate(target, asset, sources)) {
            ++report.upToDate;
            continue;
        }
        switch (asset.kind) {
            case AssetKind::Picture:
                if (!labels) labels.emplace(sources.japaneseFont);
                savePicture(paintPicture(asset.name, asset.picture, *labels), target);
                break;
            case AssetKind::Sound:
                saveSound(asset.tone, target);
                break;
            case AssetKind::Font:
                copyFont(sources.japaneseFont, target);
                break;
            case AssetKind::Remote:
                // This continues the loop over the assets, so a remote one does not reach the
                // count below.
                continue;
        }
        ++report.written;
    }
    report.removed = removeUndeclared(packFolder, declared);
    writePackIndex(packFolder, std::vector<std::string>(declared.begin(), declared.end()));
    return report;
}

}  // namespace assetgen
