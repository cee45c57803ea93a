/*
 * Expands each manifest entry into names and collects them in a map, so that repeated declarations
 * of a name meet at one record. The first declaration supplies the content that is kept; a later
 * one is compared with it and either adds its source location or raises a problem. Flattening the
 * map at the end gives the list its order by name.
 */
#include "tools/assetgen/PackAssets.h"

#include <map>

namespace assetgen {

namespace {

// Calls `use` with every combination of the field values, the last field
// changing fastest.
template <typename Use>
void forEachCombination(const std::vector<std::vector<int>>& fieldValues, Use use) {
    std::vector<size_t> at(fieldValues.size(), 0);
    std::vector<int> values(fieldValues.size());
    // An empty list leaves nothing to combine, and the loop below would read its element 0. With
    // no lists at all, the loop still calls `use` once with no values, so a name without fields is
    // expanded once.
    for (const auto& list : fieldValues)
        if (list.empty()) return;
    while (true) {
        for (size_t i = 0; i < fieldValues.size(); ++i) values[i] = fieldValues[i][at[i]];
        use(values);
        // Counts up like an odometer: lists of 2 and 3 values give positions 00, 01, 02, 10, 11,
        // 12. After 12 both wrap to 0, `field` reaches 0 and the walk ends.
        size_t field = fieldValues.size();
        while (field > 0 && ++at[field - 1] == fieldValues[field - 1].size()) at[--field] = 0;
        if (field == 0) return;
    }
}

bool sameContent(const PackAsset& a, const PackAsset& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == AssetKind::Picture) return a.picture == b.picture;
    if (a.kind == AssetKind::Sound) return a.tone == b.tone;
    return true;
}

}  // namespace

std::vector<PackAsset> listPackAssets(const std::vector<ManifestEntry>& entries, Diagnostics& problems) {
    std::map<std::string, PackAsset> byName;
    for (const ManifestEntry& entry : entries) {
        if (entry.kind == AssetKind::Remote) continue;
        bool reported = false;  // one problem per line, not one per name it expands to
        forEachCombination(entry.fieldValues, [&](const std::vector<int>& values) {
            PackAsset asset{entry.name.format(values), entry.kind, entry.picture, entry.tone, {entry.where}};
            auto [found, added] = byName.try_emplace(asset.name, asset);
            if (added) return;
            if (sameContent(found->second, asset)) {
                found->second.declaredAt.push_back(entry.where);
                return;
            }
            if (reported) return;
            reported = true;
            problems.push_back({entry.where, "\"" + asset.name + "\" is declared differently at " +
                                                 found->second.declaredAt.front().text()});
        });
    }
    std::vector<PackAsset> assets;
    assets.reserve(byName.size());
    for (auto& [name, asset] : byName) assets.push_back(std::move(asset));
    return assets;
}

}  // namespace assetgen
